#pragma once
// Builds a part's loops from its patterns, and polygon loops equivalent to loops of the other
// kinds. Stateless: every result is new (new loops, nodes and polylines), while the patterns,
// nodes and elements they hold are shared with the inputs.
//
// Chaining is greedy and nearest first (see PatternConnectType.h for how ends meet). Each step
// looks only at the patterns with an end near the loop's ends (a hash grid of the ends,
// PatternEndIndex), in list order, so the result is that of a scan over every pattern not yet
// placed. Copies of one pattern (the same ends in the same direction, bit for bit) meet every
// loop alike, so a step looks at each set of copies once, through the copy first in the list:
// thousands of lines on top of each other cost no more than one.
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/DrawingEntities.h"
#include "geometryfeature/PatternConnectType.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/StdPatternLoop.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class PartCadData;
class LinePattern;
class ArcPattern;

class PatternLoopBuilder {
public:
    PatternLoopBuilder() = delete;

    // --- Loop building by end-point connection.

    // One loop per standard shape (StdPatternLoop) and per array (ArrayPatternLoop), each on a
    // node of flag 1, in list order; an array's control pattern gets none. Then the polygon
    // loops of all other patterns (BuildPolygonPatternLoops), after them. The list given is
    // left as it was.
    static PatternLoopListPtr BuildPatternLoops(PatternListPtr const& patterns, double tol);
    // The patterns BuildPatternLoops chains, in list order: all but control patterns, shapes
    // and arrays; each shape is handed to shape and each array to array instead, in list order.
    template <typename Shape, typename Array>
    static PatternListPtr PatternsToChain(PatternList const& patterns, Shape&& shape, Array&& array)
    {
        PatternListPtr working = boost::make_shared<PatternList>();
        for (IPatternPtr const& p : patterns) {
            if (p->IsControlPat())
                continue;
            if (p->IsStdPat())
                shape(p);
            else if (p->IsArrayPat())
                array(p);
            else
                working->push_back(p);
        }
        return working;
    }
    // Chains the patterns end to end into polygon loops, every pattern into exactly one loop;
    // a loop closes as soon as its ends meet within 0.0001 (|dx| + |dy|). A candidate at most
    // 1e-9 away is taken at once; a duplicate of a loop's end pattern is chained onto it only
    // when nothing else fits. Loops come in the order they were finished. The list's own
    // order changes (the placed patterns move to the front); an empty list gives no loop.
    static PatternLoopListPtr BuildPolygonPatternLoops(PatternListPtr const& patterns, double tol);
    // The loops BuildPolygonPatternLoops makes, as flat arrays instead of loop objects: chain k
    // is patterns[begin[k] .. begin[k + 1]) in node order, follow[i] the flag of the node of
    // patterns[i]; begin holds one entry more than there are chains.
    struct PatternChains {
        std::vector<IPatternPtr> patterns;
        std::vector<int> follow;
        std::vector<std::size_t> begin;
    };
    static PatternChains BuildPolygonPatternChains(PatternListPtr const& patterns, double tol);
    // The same chains, the patterns moved out of the list (left with empty pointers).
    static PatternChains BuildPolygonPatternChains(PatternList&& patterns, double tol);
    // The same chains of a drawing's lines and arcs (entities: their places in the drawing, in
    // the order a list of their patterns would hold them), by those places: no pattern is made.
    struct EntityChains {
        std::vector<std::uint32_t> entities;
        std::vector<int> follow;
        std::vector<std::size_t> begin;
    };
    static EntityChains BuildEntityChains(DrawingEntities const& drawing, std::vector<std::uint32_t> entities,
                                          double tol);
    // Joins open polylines end to end, first fit: the first candidate that meets either end
    // of the chain joins it. A chain is not tested for closure, and keeps growing until
    // nothing meets its ends. The new polylines share the elements of the given ones; a
    // candidate joining against its direction has its own element list reversed in place.
    // Colour and layer are those of the polyline that began the chain.
    static std::vector<PolygonPatternPtr> BuildClosedPolygonPats_byOpenPolygonPats(
        std::vector<PolygonPatternPtr> polylines, double tol);
    // The same on polygon loops: candidates joining against their direction are reversed in
    // place (ReverseDirection), and their nodes are shared. Loops of other kinds, and empty
    // loops, pass through as they are. The list's own order changes.
    static PatternLoopListPtr BuildClosedPolyLoops_byOpenPolyLoops(PatternLoopListPtr const& loops, double tol);

    // --- The connection tests.

    // How candidate meets the chain from start to end, by squared distances against the
    // squared tolerance; distance receives the distance of the nearest pair, also for -1.
    // With checkOverlap, a candidate that duplicates the chain's pattern at the end it would
    // join (the last node for kinds 1 and 3, the first for 0 and 2) gives -1.
    static PAT_CONNECT_TYPE GetPatConnectInfo(Point2D const& start, Point2D const& end, IPatternPtr const& candidate,
                                              double tol, double& distance, PolygonPatternLoop const& loop,
                                              bool checkOverlap);
    // By plain distances against the tolerance; an empty candidate loop gives -1.
    static tagLoopConnectType GetLoopConnectInfo(Point2D const& start, Point2D const& end,
                                                 PolygonPatternLoopPtr const& candidate, double tol, double& distance);
    // By the polyline's first element start and last element end, squared distances against
    // the squared tolerance; an empty polyline gives -1.
    static tagLoopConnectType GetLoopConnectInfo(Point2D const& start, Point2D const& end,
                                                 PolygonPattern const& candidate, double tol);
    // Two lines with the same ends, either way; two arcs with also the same centre, radius
    // (within 1e-9) and middle point. Points are equal at |dx| + |dy| < 1e-9. Other kinds and
    // pairs of different kinds: false.
    static bool TwoPatternsOverlapped(IPattern const& a, IPattern const& b);

    // --- Polygon loops equivalent to other loop kinds.

    // A loop over new line and arc patterns (caches filled) made from the pattern's cached
    // expansion (PatternDecomposer::DecomposeStdPat), each with flag 1; its cache refreshed.
    static PolygonPatternLoopPtr BuildPolygonPatternLoopByStdPattern(IPattern const& pattern);
    // The shape's loop, reversed when the node runs against the shape (flag 0).
    static PolygonPatternLoopPtr BuildPolygonPatternLoop_byStdPatternLoop(StdPatternLoop const& loop);
    // The loop of the array's first instance only, reversed for flag 0.
    static PolygonPatternLoopPtr BuildPolygonPatternLoop_byArrayPatternLoop(ArrayPatternLoop const& loop);
    // By kind: a polygon loop gives a copy (new loop and nodes, the same patterns), the other
    // kinds the loops above.
    static PolygonPatternLoopPtr BuildPolygonPatternLoop_byPatternLoop(IPatternLoop const& loop);
    // For reading only: a polygon loop itself (no copy of its nodes), the other kinds as above;
    // empty for an empty pointer. A caller that changes the loop it gets must build a copy.
    static boost::shared_ptr<const PolygonPatternLoop> PolygonPatternLoopToRead(IPatternLoopPtr const& loop);
    // One new line or arc pattern per element of the polyline, with its colour and layer,
    // each on a node of flag 1; no cache is computed.
    static PolygonPatternLoopPtr BuildPolygonPatternLoop_byPolygonPattern(PolygonPatternPtr const& polyline);
    // The new patterns of that loop, in element order, made as it makes them.
    static std::vector<IPatternPtr> NewPatternsOfPolygonPattern(PolygonPattern const& polyline);
    // The same patterns' geometry (no colour or layer) on patterns used again from one
    // polyline to the next, for a caller that reads them and keeps none: Of answers them in
    // element order, valid until the next call.
    class ReusedPatterns {
    public:
        std::vector<IPatternPtr> const& Of(PolygonPattern const& polyline);

    private:
        std::vector<boost::shared_ptr<LinePattern>> m_lines;
        std::vector<boost::shared_ptr<ArcPattern>> m_arcs;
        std::vector<IPatternPtr> m_patterns;
    };
    // The given patterns (shared) joined nearest end first with no tolerance: each one goes to
    // the end it is nearest to, however far; one equally near both ends is left out. Two
    // patterns that double back on each other (a line and its reverse, two arcs over the same
    // stretch) give an empty pointer. No cache is computed.
    static PolygonPatternLoopPtr BuildPolygonPatternLoop_byPolygon(PatternListPtr const& patterns);

    // --- Part geometry from a drawing.

    // The geometry half of a part from a drawing's single patterns (lines, arcs, shapes) and
    // its polylines (PolygonPatterns only): debris removed, duplicates merged (only while
    // both lists together hold fewer patterns than the merge limit), lines and arcs chained
    // into loops, polylines fitted (when they hold more elements than the optimise limit),
    // standard shapes and arrays recognised when asked, the boundary loop decided, the
    // geometry scaled from the import unit into the product unit and moved so that its box
    // starts at (0, 0). The options are read from the program-wide QVOptionInfo. Both lists
    // are changed in place; the caches of their patterns must be current. Every polygon loop
    // of the result is made of new line and arc patterns; no loop of the result is empty,
    // and an array in the first list is reported and left out.
    // A closed loop that crosses or touches itself is left out, and one warning box names the
    // drawing (when given) and the points, in the drawing's coordinates. Open contours stay
    // in the part, and one warning box (OpenContoursText) names how many and their layers.
    static boost::shared_ptr<PartCadData> BuildPartCadData(PatternListPtr const& patterns,
                                                           PatternListPtr const& polylinePatterns,
                                                           int recogniseStdShapes, int recogniseArrays);
    static boost::shared_ptr<PartCadData> BuildPartCadData(PatternListPtr const& patterns,
                                                           PatternListPtr const& polylinePatterns,
                                                           int recogniseStdShapes, int recogniseArrays,
                                                           std::string const& drawing);
    // The same on a worker thread: the boxes are appended to notices, for the UI thread to
    // show once the work is done, instead of being shown. The road lets go of each list once
    // it has read it (the polylines' when they are taken out, the single patterns' when they
    // are chained): lists moved in with the last hold on them are freed there, not at the end.
    static boost::shared_ptr<PartCadData> BuildPartCadData(PatternListPtr patterns,
                                                           PatternListPtr polylinePatterns,
                                                           int recogniseStdShapes, int recogniseArrays,
                                                           std::string const& drawing,
                                                           std::vector<MessageRequest>* notices);
    // The same road from a drawing's single entities as the reader gives them, freed there as
    // the patterns' list would be: a pattern is made only for an entity an open chain holds
    // (and for every entity of a drawing below the merge limit); the result is the same.
    static boost::shared_ptr<PartCadData> BuildPartCadData(DrawingEntities entities, PatternListPtr polylinePatterns,
                                                           int recogniseStdShapes, int recogniseArrays,
                                                           std::string const& drawing,
                                                           std::vector<MessageRequest>* notices);
    // True when the polylines hold more elements together than limit.
    static bool NeedOptimization(std::vector<PolygonPatternPtr> const& polylines, unsigned limit);

    // The box that names a drawing's open contours, which the part keeps and the NC cuts as
    // open paths (on their line, no kerf compensation, no lead): the drawing, their count, and
    // the layers with the count on each.
    static constexpr int OpenContoursText = 21171;
    static constexpr char const* OpenContoursEnglish =
        "The drawing %s holds %s open contours: they are not closed, and a part that keeps them cuts them as open paths, on their line with no kerf side. Layers: %s.";
    // The same box for a drawing that has no name yet (read from another document's parts).
    static constexpr int OpenContoursUnnamedText = 21174;
    static constexpr char const* OpenContoursUnnamedEnglish =
        "The drawing being imported holds %s open contours: they are not closed, and a part that keeps them cuts them as open paths, on their line with no kerf side. Layers: %s.";
    // The box that names the loops a drawing loses because each crosses itself: the drawing and
    // the crossing points; and the same for a drawing that has no name yet.
    static constexpr int SelfCrossingText = 21175;
    static constexpr char const* SelfCrossingEnglish =
        "A loop of the drawing %s crosses itself at %s; it is left out of the part.";
    static constexpr int SelfCrossingUnnamedText = 21176;
    static constexpr char const* SelfCrossingUnnamedEnglish =
        "A loop of the drawing being imported crosses itself at %s; it is left out of the part.";
    // The box that names where closed loops of a drawing cross or touch one another (the first
    // few points): the part keeps them, but cutting one cuts into another; and the same for a
    // drawing that has no name yet.
    static constexpr int LoopsCrossText = 21182;
    static constexpr char const* LoopsCrossEnglish =
        "Loops of the drawing %s cross or touch one another at %s; cutting one of them cuts into another.";
    static constexpr int LoopsCrossUnnamedText = 21183;
    static constexpr char const* LoopsCrossUnnamedEnglish =
        "Loops of the drawing being imported cross or touch one another at %s; cutting one of them cuts into another.";
    // The text of the warning for an array loop among the loops of a drawing.
    static constexpr char const* ArrayLoopWarning = "An array loop was imported in BuildPartCadData function!";
};

} // namespace Quorvant
