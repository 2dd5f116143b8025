#pragma once
// Array recognition: finds, among a part's closed standard patterns, sets of one shape whose
// base points lie evenly spaced in an upright grid, along a line, along an arc or round a
// circle, and replaces each set by one array of the shape and the set's loops by one array
// loop. Stateless; the tolerances are constants.
//
// Positions are compared by base point; directions are atan2 values compared by plain
// difference, without wrapping at +-pi (so a line seed pointing near +-pi is not found).
// Every array made takes the layer and colour of its control pattern.
#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/PatArraySeedList.h"
#include "geometryfeature/PatLineData.h"
#include "geometryfeature/PatProcessNodeList.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

namespace Quorvant {

class ArrayPatternBuilder {
public:
    ArrayPatternBuilder() = delete;

    // How the passes find the members of a seed: through an index of the base points (and
    // for grids a bound on the x of the later nodes), or by trying every later pattern. Both
    // find the same arrays in the same order; the scan is kept as the plain form to compare
    // against.
    enum class SeedSearch { Indexed, Scan };

    // Takes the candidates (GetClosedPatList(1)) set by set: a set is the first candidate and
    // every later one of its type and shape, taken out by RemovePatternsEx (whose reordering
    // decides the next set); sets of more than two are searched for grids, then line arrays,
    // then arc and circle arrays on what is left, depth by depth where the set's loops lie at
    // different containment depths (an array's copies are cut on one side and in one place
    // of the inside-out order). The patterns taken leave `patterns` in one
    // RemovePatternsEx and their loops leave `loops` by DeleteLoopList; then the arrays, their
    // control patterns (in the same order) and the array loops (one node of flag 1, caches
    // filled) are appended. The control pattern of a line or grid array is the set's first
    // instance itself; that of an arc or circle array a copy moved onto the centre.
    static void BuildArrayPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops,
                                   SeedSearch search = SeedSearch::Indexed);
    // The same where some shapes have no loop yet (as PatternGrouper::BuildStdPatterns leaves
    // the shapes decided before their polygon loops): an empty loop in `loops` stands for the
    // next shape of `decided`, whose cache is filled. Such a shape counts as its loop would
    // (its containment depth, whether it holds another); only the shapes no array takes get
    // their loops, in their places, and the places of those taken leave with the replaced
    // loops. The lists come out as they would had every such shape had its loop; the shapes
    // taken are let go with the patterns and loops they replace.
    static void BuildArrayPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops,
                                   std::vector<IPatternPtr> decided, SeedSearch search = SeedSearch::Indexed);

private:
    // A candidate of the same-shape sets, with its id and type read once: the search of each
    // set passes over the candidates of other types, and the removal of the set over the
    // others, without reading the patterns themselves (thousands, anywhere in memory).
    struct ShapeCandidate {
        IPatternPtr pattern;
        int64_t id = 0;
        int type = 0;
    };
    // The first candidate and those of its type of the same shape, in their order; they leave
    // the candidates (any candidate with the id of one of them, by moving the last into its
    // place). Nothing once fewer than three candidates are left.
    static PatternListPtr GetSameShapePat(std::vector<ShapeCandidate>& candidates);
    // By ascending x, then ascending y where x agrees within 1e-9 (an insertion sort: equal
    // base points keep their set order).
    static PatternListPtr SortSameShpPat(PatternListPtr const& set);
    static void ProcessSameShpPat(PatternListPtr const& set, PatternListPtr const& usedPats,
                                  PatternListPtr const& arrays, SeedSearch search);
    static void BuildPatProcessNodes(PatProcessNodeListPtr const& nodes, PatternListPtr const& set);
    // Removes the processed nodes, each place filled by the last node, and answers their
    // patterns in the order met.
    static PatternListPtr TakeProcessedPats(PatProcessNodeListPtr const& nodes);

    // Grids: for every node i and a node j straight above it (within 1e-4 rad of pi/2), the
    // rest of the list is cut into columns at the nodes level with i (|u . w| <= 1e-9); two
    // columns or more go to BuildGridArrayPat. Indexed: the search of i stops where no later
    // node can be upright of it.
    static PatternListPtr ProcessGridArrayPat(PatProcessNodeListPtr const& nodes, SeedSearch search);
    // A grid of the first column and every later column of its count at the spacing of the
    // first two (AddPatternLine), or empty; a column whose patterns do not lie on the grid's
    // places (LiesOn; the grid stands upright, a leaning column does not) is passed over.
    // Marks the columns taken.
    static GridArrayPatternPtr BuildGridArrayPat(PatArraySeedListPtr const& seeds);
    // One column: its first pattern, the first later one exactly (1e-9) rowSpace away in the
    // direction rowAngle, and every later one the line array takes that lies on its next
    // instance (LiesOn). Marks nothing.
    static PatLineDataPtr BuildGridRowPat(PatArraySeedPtr const& seed, double rowSpace, double rowAngle);

    // Whether a pattern based at `at` lies on the place an array gives its instance: within
    // the geometric tolerance (1e-4). The direction and step tests of the seeds and of the
    // growth hold for many places farther off (an angle of 1e-4 rad is 0.1 a thousand units
    // out, and equal chords put the middle of an arc array anywhere on a wide band); an array
    // replaces its patterns by its instances, so every instance must lie on its pattern.
    static bool LiesOn(Point2D const& at, Point2D const& place);

    // The index of equal distances of one set's base points, made by the line pass and read
    // by the arc pass too (through the nodes, which keep their patterns as they move).
    class SharedSeeds;

    // Line arrays from seeds of three, grown at the far end; the members move to the front.
    static PatternListPtr ProcessLineArrayPat(PatProcessNodeListPtr const& nodes, SeedSearch search,
                                              SharedSeeds* shared = nullptr);
    // b and c in one direction from a (1e-4 rad) at equal steps (1e-4), c on the third
    // instance (LiesOn).
    static LineArrayPatternPtr BuildLineArrayPat(IPatternPtr const& a, IPatternPtr const& b, IPatternPtr const& c);
    // Arc arrays from seeds of three, grown at either end; one that closes becomes a circle
    // array at once. A seed whose two chords differ by more than 1e-9 stands only when it
    // grows to four instances or more (three holes at random hold such triples by chance);
    // otherwise the next triple is tried.
    static PatternListPtr ProcessArcArrayPat(PatProcessNodeListPtr const& nodes, SeedSearch search,
                                             SharedSeeds* shared = nullptr);
    // The arc through the three base points, the one equidistant from the other two (1e-4) in
    // the middle; empty when none is, the points are exactly collinear or the middle one is
    // not on the second instance (LiesOn: half the sweep puts it there only where the chords
    // are equal).
    static ArcArrayPatternPtr BuildArcArrayPat(IPatternPtr const& a, IPatternPtr const& b, IPatternPtr const& c);

    // The walk shared by the line and arc passes over one kind of growing array (Walk: Seed,
    // Grow, Result).
    struct LineWalk;
    struct ArcWalk;
    template <typename Walk>
    static PatternListPtr ProcessSeeds(PatProcessNodeListPtr const& nodes, SeedSearch search, SharedSeeds* shared);
};

} // namespace Quorvant
