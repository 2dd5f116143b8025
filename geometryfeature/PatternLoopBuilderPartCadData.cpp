#include "geometryfeature/PatternLoopBuilder.h"
#include "utility/CancelPoint.h"

#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/DrawingEntities.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternGrouper.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PatternProcessor.h"
#include "geometryfeature/ShapeRules.h"
#include "options/QVOptionInfo.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/ILineArc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2DList.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/XRangeSweep.h"
#include "utility/DebugWarner.h"
#include "utility/MessageSink.h"
#include "utility/NumberText.h"
#include "utility/TextOr.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>

namespace Quorvant {

namespace {

// Tiny patterns of the first list, the closed-polyline test and the node filter when no
// fitting ran.
constexpr double kFixedSize = 0.0001;
constexpr double kMmToInch = 0.03937007874015748;
constexpr double kInchToMm = 25.4;

bool HasElements(PolygonPattern const& p)
{
    return p.GetConnectedLineArc2Ds() && !p.GetConnectedLineArc2Ds()->empty();
}

void DropDoubledBack(PolygonPattern& p)
{
    if (p.IsTwoOverlappedLineArc2Ds())
        p.GetConnectedLineArc2Ds()->pop_back();
}

void DropEmpty(std::vector<PolygonPatternPtr>& polylines)
{
    polylines.erase(std::remove_if(polylines.begin(), polylines.end(),
                                   [](PolygonPatternPtr const& p) { return !HasElements(*p); }),
                    polylines.end());
}

void RefreshCaches(PatternLoopListPtr const& stdLoops, std::vector<PolygonPatternPtr> const& polylines)
{
    PatternLoopProcessor::UpdateCacheEx(stdLoops);
    for (PolygonPatternPtr const& p : polylines)
        p->UpdateCache();
}

// Where the closed polygon loop crosses or touches itself: a point that two of its elements
// share which are not neighbours along the loop; nothing for a simple loop. The elements are
// pointers to curves, or shared pointers; boxes, where given, are theirs.
template <typename Curves>
std::optional<Point2D> SelfCrossingOf(Curves const& elements);
template <typename Curves>
std::optional<Point2D> SelfCrossingOf(Curves const& elements, std::vector<Rect2D> const& boxes);

std::optional<Point2D> SelfCrossing(IPatternLoop const& loop)
{
    if (loop.GetLoopType() != LOOP_POLYGON || loop.IsOpenPath(kFixedSize) || !loop.GetCacheData())
        return std::nullopt;
    LineArc2DListPtr const elements = loop.GetCacheData()->GetLoopLineArc2Ds();
    return elements ? SelfCrossingOf(*elements) : std::nullopt;
}

// The crossing of a closed loop's elements, listed as its cache lists them.
template <typename Curves>
std::optional<Point2D> SelfCrossingOf(Curves const& elements)
{
    if (elements.size() < 3)
        return std::nullopt;
    std::vector<Rect2D> boxes;
    boxes.reserve(elements.size());
    for (auto const& e : elements)
        boxes.push_back(e->GetRectBox());
    return SelfCrossingOf(elements, boxes);
}

template <typename Curves>
std::optional<Point2D> SelfCrossingOf(Curves const& elements, std::vector<Rect2D> const& boxes)
{
    size_t const n = elements.size();
    if (n < 3)
        return std::nullopt;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue; // neighbours across the loop's start
            Rect2D const& a = boxes[i];
            Rect2D const& b = boxes[j];
            if (a.GetXMax() < b.GetXMin() || b.GetXMax() < a.GetXMin() || a.GetYMax() < b.GetYMin() ||
                b.GetYMax() < a.GetYMin())
                continue;
            boost::shared_ptr<Point2DList> const points = elements[i]->GetCrossPt(&*elements[j], 1e-6);
            if (points && !points->empty())
                return points->front();
        }
    return std::nullopt;
}

std::string CrossingPointText(Point2D const& p)
{
    return "(" + NumberText::Format("%.3f", p.X()) + ", " + NumberText::Format("%.3f", p.Y()) + ")";
}

// The points named in the box of loops that cross or touch one another, and the element pairs
// looked at before the search gives up (a drawing of thousands of copies of one circle).
constexpr size_t kCrossingsNamed = 5;
constexpr size_t kCrossingProbes = 1000000;

// Where closed loops of the part cross or touch one another: a point of each pair of loops
// that does (each point named once), found by a sweep along x over the boxes of their elements; at most
// kCrossingsNamed pairs. The copies of an array loop count as loops of their own (its cache
// lists them one after another: a copy begins where an element does not start at the end of
// the one before). A part of such loops has no plain region of material: cutting one of the
// loops cuts into the other.
std::vector<Point2D> CrossingsBetweenLoops(PatternLoopList const& loops)
{
    // The elements and their boxes, in the sweep's order (by x min): the part is held whole
    // meanwhile, and an array loop lists every copy's elements.
    struct Element {
        ILineArc2D const* curve;
        size_t loop; // the loop, or the copy of an array loop
    };
    auto const closedCurves = [](IPatternLoop const& loop) -> LineArc2DList const* {
        PatternLoopCachePtr const cache = loop.GetCacheData();
        if (loop.IsOpenPath(kFixedSize) || !cache || !cache->GetLoopLineArc2Ds())
            return nullptr;
        return cache->GetLoopLineArc2Ds().get();
    };
    size_t count = 0;
    for (IPatternLoopPtr const& loop : loops)
        if (LineArc2DList const* const curves = closedCurves(*loop))
            count += static_cast<size_t>(std::count_if(curves->begin(), curves->end(), [](auto const& c) { return c != nullptr; }));
    std::vector<Element> elements;
    std::vector<BoxBounds> boxes;
    elements.reserve(count);
    boxes.reserve(count);
    size_t ring = 0;
    for (IPatternLoopPtr const& loop : loops) {
        LineArc2DList const* const listed = closedCurves(*loop);
        if (!listed)
            continue;
        bool const copies = loop->GetLoopType() == LOOP_ARRAY;
        LineArc2DList const& curves = *listed;
        ++ring;
        for (size_t k = 0; k < curves.size(); ++k) {
            if (!curves[k])
                continue;
            if (copies && StartsArrayCopy(curves, k))
                ++ring;
            elements.push_back({curves[k].get(), ring});
            Rect2D const box = curves[k]->GetRectBox();
            boxes.push_back({box.GetXMin(), box.GetXMax(), box.GetYMin(), box.GetYMax()});
        }
    }
    // Sorted through their places, then each put in its place along the permutation's cycles.
    std::vector<size_t> order(elements.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&boxes](size_t a, size_t b) { return boxes[a][0] < boxes[b][0]; });
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == i)
            continue;
        Element const held = elements[i];
        BoxBounds const heldBox = boxes[i];
        for (size_t j = i;;) {
            size_t const k = order[j];
            order[j] = j;
            if (k == i) {
                elements[j] = held;
                boxes[j] = heldBox;
                break;
            }
            elements[j] = elements[k];
            boxes[j] = boxes[k];
            j = k;
        }
    }
    order = std::vector<size_t>();
    std::vector<Point2D> found;
    std::set<std::pair<size_t, size_t>> pairs;
    size_t probes = 0;
    ForMeetingPairsInXOrder(boxes, kFixedSize, [&](size_t i, size_t j) {
        Element const& a = elements[i];
        Element const& b = elements[j];
        if (b.loop == a.loop)
            return true;
        std::pair<size_t, size_t> const pair = std::minmax(a.loop, b.loop);
        if (pairs.count(pair))
            return true;
        if (++probes > kCrossingProbes)
            return false; // no pair is looked at after this one
        boost::shared_ptr<Point2DList> const points = a.curve->GetCrossPt(b.curve, kFixedSize);
        if (points && !points->empty()) {
            pairs.insert(pair);
            Point2D const at = points->front();
            if (std::any_of(found.begin(), found.end(), [&](Point2D const& p) { return p.IsEqual(at, kFixedSize); }))
                return true; // a point where more than two loops meet is named once
            found.push_back(at);
        }
        return found.size() < kCrossingsNamed;
    });
    return found;
}

// A box of the import: shown, or kept for the caller to show later.
void Tell(MessageRequest const& box, std::vector<MessageRequest>* notices)
{
    if (notices)
        notices->push_back(box);
    else
        MessageSink::Post(box);
}

// The open contours of a drawing stay in the part and are cut as open paths, on their line
// with no kerf side: one box tells the user how many there are and on which layers (each
// with its count, in the order first met).
void ReportOpenContours(PatternLoopList const& loops, double tol, std::string const& drawing,
                        std::vector<MessageRequest>* notices)
{
    std::vector<std::pair<std::string, int>> layers;
    int open = 0;
    for (IPatternLoopPtr const& loop : loops) {
        if (loop->GetLoopNodes()->empty() || !loop->IsOpenPath(tol))
            continue;
        ++open;
        IPatternPtr const first = loop->GetLoopNodes()->front()->GetPattern();
        std::string const layer = first ? first->GetLayerName() : std::string();
        auto const at = std::find_if(layers.begin(), layers.end(), [&](auto const& l) { return l.first == layer; });
        if (at == layers.end())
            layers.emplace_back(layer, 1);
        else
            ++at->second;
    }
    if (open == 0)
        return;
    std::string list;
    for (auto const& [layer, count] : layers)
        list += (list.empty() ? "" : ", ") + (layer.empty() ? std::string("0") : layer) + " (" + std::to_string(count) + ")";
    MessageRequest box;
    // A sentence of its own where the drawing has no name: the language words it as a whole.
    box.text = drawing.empty()
                   ? FillIn(TextOr(PatternLoopBuilder::OpenContoursUnnamedText, PatternLoopBuilder::OpenContoursUnnamedEnglish),
                            {std::to_string(open), list})
                   : FillIn(TextOr(PatternLoopBuilder::OpenContoursText, PatternLoopBuilder::OpenContoursEnglish),
                            {"\"" + drawing + "\"", std::to_string(open), list});
    box.icon = MessageIcon::Warning;
    Tell(box, notices);
}

// The curves of a polyline's new patterns (each a line or an arc) as their caches would list
// them (LinePattern::Curve, ArcPattern::Curve), made by value in buffers kept from one
// polyline to the next: only their boxes and crossings are read.
class StandInCurves {
public:
    // The curves of made, the last pattern's first (as the loop's cache lists them); none
    // once a curve's box lies within nodeFilter (false).
    bool Make(std::vector<IPatternPtr> const& made, double nodeFilter)
    {
        size_t const n = made.size();
        Clear(n);
        m_curves.assign(n, nullptr);
        m_boxes.resize(n);
        for (size_t i = 0; i < n; ++i) {
            ILineArc2D const* const curve = Add(*made[i]);
            Rect2D const box = curve->GetRectBox();
            if (box.InRange(nodeFilter, nodeFilter))
                return false;
            m_curves[n - 1 - i] = curve;
            m_boxes[n - 1 - i] = box;
        }
        return true;
    }
    std::vector<ILineArc2D const*> const& Curves() const { return m_curves; }
    // The curves' boxes, in the same order.
    std::vector<Rect2D> const& Boxes() const { return m_boxes; }
    // Whether the curve of a line or an arc lies within size, as the pattern's cache would
    // tell it (PatternProcessor::IsTinyPattern) without the cache filled.
    bool Tiny(IPattern const& pattern, double size)
    {
        Clear(1);
        return Add(pattern)->GetRectBox().InRange(size, size);
    }

private:
    void Clear(size_t n)
    {
        m_lines.clear();
        m_arcs.clear();
        m_lines.reserve(n); // no curve moves once its address is taken
        m_arcs.reserve(n);
    }
    // The pattern as its own kind: where it is an object of that very class, found from the
    // whole object's address (the search of the classes that a cast through the virtual base
    // makes was more than a third of the instructions of each curve made here).
    template <typename Kind>
    static Kind const& As(IPattern const& pattern)
    {
        if (typeid(pattern) == typeid(Kind))
            return *static_cast<Kind const*>(dynamic_cast<void const*>(&pattern));
        return dynamic_cast<Kind const&>(pattern);
    }
    // The curve of a line or an arc pattern.
    ILineArc2D const* Add(IPattern const& pattern)
    {
        if (pattern.GetPatternType() == PATTERN_LINE) {
            LinePattern const& line = As<LinePattern>(pattern);
            return &m_lines.emplace_back(line.GetBasePoint(), line.GetBaseVector());
        }
        ArcPattern const& arc = As<ArcPattern>(pattern);
        Point2D const centre = arc.GetBasePoint();
        double const radius = arc.GetRadius();
        Arc2D const& a = m_arcs.emplace_back(centre, radius, arc.GetStartAngle(), arc.GetMoveAngle());
        if (ShapeRules::IsDrawnArc(a, radius))
            return &a;
        m_arcs.pop_back();
        Point2D const at = ShapeRules::UndrawnArcPoint(centre);
        return &m_lines.emplace_back(at, at);
    }

    std::vector<Line2D> m_lines;
    std::vector<Arc2D> m_arcs;
    std::vector<ILineArc2D const*> m_curves;
    std::vector<Rect2D> m_boxes;
};

// The shape (its cache filled; its loop is made later, if no array takes it) that the
// polyline's new patterns make, when recognition would find it
// on their polygon loop with nothing changed before: no pattern small enough for the node
// filter to drop, the loop closed and not crossing itself; empty otherwise, and the patterns
// are then made for that loop. made holds stand-ins of those patterns (the same geometry on
// patterns used again, PatternLoopBuilder::ReusedPatterns): a shape decided here needs none of
// its own, and takes the layer and colour of the polyline, as its patterns would give it. The
// curves and boxes read here are those the patterns' caches would hold.
// Four lines are decided as recognition's rectangle row decides them, on a polygon loop of
// the stand-ins (quad, the caller's, used again): a loop that is no rectangle is made and
// turned there as before.
IPatternPtr ShapeAtOnce(std::vector<IPatternPtr> const& made, PolygonPattern const& polyline, double nodeFilter,
                        StandInCurves& curves, PolygonPatternLoopPtr& quad)
{
    if (made.empty())
        return {};
    if (!curves.Make(made, nodeFilter))
        return {};
    if (made.front()->GetStartPoint().DistanceTo(made.back()->GetEndPoint()) > kFixedSize + 1e-9)
        return {};
    if (SelfCrossingOf(curves.Curves(), curves.Boxes()))
        return {};
    bool const fourLines = made.size() == 4 && std::all_of(made.begin(), made.end(), [](IPatternPtr const& p) {
                               return p->GetPatternType() == PATTERN_LINE;
                           });
    IPatternPtr shape;
    if (fourLines) {
        if (!quad)
            quad = boost::make_shared<PolygonPatternLoop>();
        PatternLoopNodeList& nodes = *quad->GetLoopNodes();
        nodes.clear();
        for (IPatternPtr const& p : made)
            quad->AppendPattern(p, 1);
        shape = PatternGrouper::GroupRectLoop(quad);
        nodes.clear();
    } else {
        shape = PatternGrouper::ShapeOfChain(made);
    }
    if (shape)
        PatternGrouper::ReadyShape(shape, polyline);
    return shape;
}

// The scaling from the drawing's unit to the product's; none where they agree.
std::optional<Matrix2D> UnitMatrix(int productUnit, int importUnit)
{
    Matrix2D m;
    if (productUnit == 0 && importUnit == 1)
        m.Scale(kMmToInch);
    else if (productUnit == 1 && importUnit == 0)
        m.Scale(kInchToMm);
    else
        return std::nullopt;
    return m;
}

// The road's steps below are numbered as in BuildPartCadData.

boost::shared_ptr<PartCadData> PartOfPolylines(boost::shared_ptr<PartCadData> result, PatternLoopListPtr const& stdLoops,
                                               std::vector<PolygonPatternPtr> polylines, int recogniseStdShapes,
                                               int recogniseArrays, std::string const& drawing,
                                               std::vector<MessageRequest>* notices);

// 4. The polylines of the second list, those that double back on themselves kept to one
// element.
std::vector<PolygonPatternPtr> PolylinesOf(PatternList const& polylinePatterns)
{
    CancelPoint::Check();
    std::vector<PolygonPatternPtr> polylines;
    for (IPatternPtr const& p : polylinePatterns) {
        PolygonPatternPtr const polyline = boost::dynamic_pointer_cast<PolygonPattern>(p);
        if (!polyline)
            continue;
        DropDoubledBack(*polyline);
        polylines.push_back(polyline);
    }
    return polylines;
}

// 2. Debris of the first list; 3. merging, below the merge limit only; 4. the polylines of the
// second list, those that double back on themselves kept to one element.
std::vector<PolygonPatternPtr> ReadyPatterns(PatternListPtr const& patterns, PatternListPtr const& polylinePatterns,
                                             ImpExpConfig const& config)
{
    CancelPoint::Check();
    PatternProcessor::RemoveTinyPatterns(patterns, kFixedSize);

    CancelPoint::Check();
    if (patterns->size() + polylinePatterns->size() < static_cast<size_t>(config.GetMergeLimit())) {
        PatternListPtr const all = boost::make_shared<PatternList>();
        all->insert(all->end(), patterns->begin(), patterns->end());
        all->insert(all->end(), polylinePatterns->begin(), polylinePatterns->end());
        std::vector<int64_t> removed;
        PatternProcessor::MergePattern(all, config.GetMergeDistance(), removed);
        for (int64_t id : removed) {
            patterns->RemovePattern(id);
            polylinePatterns->RemovePattern(id);
        }
    }

    return PolylinesOf(*polylinePatterns);
}

// 6. and 7. for chains of any kind: open chains that run back onto themselves are split, and
// every chain is clamped; the chains become polylines, added to polylines. The closed chains and
// the chains of one pattern never become loop objects: they are clamped and turned into
// polylines as their polygon loops would be, in the same order. chains gives Count(), Size(k),
// Ends(k) (the chain's start and end as its nodes run), Loop(k) (a polygon loop of the chain's
// patterns) and Polyline(k, tol) (the chain clamped and made a polyline).
template <typename Chains>
void ChainsIntoPolylines(Chains& chains, double tol, std::vector<PolygonPatternPtr>& polylines)
{
    size_t const chainCount = chains.Count();
    // The open chains as loops (in chain order, the loops their split adds after them).
    PatternLoopListPtr const openLoops = boost::make_shared<PatternLoopList>();
    std::vector<size_t> openAt(chainCount, chainCount);
    for (size_t k = 0; k < chainCount; ++k) {
        CancelPoint::Check();
        // A chain of one pattern has nothing to split or clamp: it becomes its polyline as a
        // closed chain does, with no loop made for it (a drawing of many short lines).
        if (chains.Size(k) < 2)
            continue;
        std::pair<Point2D, Point2D> const ends = chains.Ends(k);
        if (!(ends.first.DistanceTo(ends.second) > tol + 1e-9))
            continue;
        openAt[k] = openLoops->size();
        openLoops->push_back(chains.Loop(k));
    }
    size_t const openChains = openLoops->size();
    PatternLoopProcessor::FindCloseInOpenLoop(openLoops, tol);
    std::vector<PolygonPatternLoopPtr> openPolygons;
    openPolygons.reserve(openLoops->size());
    for (IPatternLoopPtr const& loop : *openLoops)
        openPolygons.push_back(boost::dynamic_pointer_cast<PolygonPatternLoop>(loop));
    // The open loops are clamped first, in the order of before. A closed chain shares no
    // pattern with any other chain or loop: it is clamped just before it becomes a polyline,
    // while its patterns (anywhere in memory when the drawing's entities are shuffled) are
    // still in the cache.
    for (size_t k = 0; k < chainCount; ++k)
        if (openAt[k] < chainCount)
            PatternLoopProcessor::ClampPolygonLoop(openPolygons[openAt[k]], tol);
    for (size_t j = openChains; j < openPolygons.size(); ++j)
        PatternLoopProcessor::ClampPolygonLoop(openPolygons[j], tol);
    polylines.reserve(polylines.size() + openPolygons.size() - openChains + chainCount);
    for (size_t k = 0; k < chainCount; ++k) {
        CancelPoint::Check();
        if (openAt[k] < chainCount)
            polylines.push_back(openPolygons[openAt[k]]->Convert2PolygonPattern());
        else
            polylines.push_back(chains.Polyline(k, tol));
    }
    for (size_t j = openChains; j < openPolygons.size(); ++j)
        polylines.push_back(openPolygons[j]->Convert2PolygonPattern());
}

// 5. Loops of the first list: a shape's loop for each shape, and the other patterns chained
// (arrays are reported); 6. and 7. the chains made polylines (ChainsIntoPolylines). Gives the
// shapes' loops.
PatternLoopListPtr ChainsToPolylines(PatternList const& patterns, double tol, std::vector<PolygonPatternPtr>& polylines)
{
    CancelPoint::Check();
    PatternLoopListPtr const stdLoops = boost::make_shared<PatternLoopList>();
    struct Chains {
        PatternLoopBuilder::PatternChains c;
        size_t Count() const { return c.begin.size() - 1; }
        size_t Size(size_t k) const { return c.begin[k + 1] - c.begin[k]; }
        IPatternPtr* Patterns(size_t k) { return c.patterns.data() + c.begin[k]; }
        int const* Follow(size_t k) const { return c.follow.data() + c.begin[k]; }
        std::pair<Point2D, Point2D> Ends(size_t k)
        {
            size_t const n = Size(k);
            IPatternPtr const* const p = Patterns(k);
            int const* const f = Follow(k);
            return {f[0] ? p[0]->GetStartPoint() : p[0]->GetEndPoint(),
                    f[n - 1] ? p[n - 1]->GetEndPoint() : p[n - 1]->GetStartPoint()};
        }
        PolygonPatternLoopPtr Loop(size_t k)
        {
            size_t const n = Size(k);
            PolygonPatternLoopPtr const loop = boost::make_shared<PolygonPatternLoop>();
            loop->GetLoopNodes()->reserve(n);
            for (size_t i = 0; i < n; ++i)
                loop->AppendPattern(Patterns(k)[i], Follow(k)[i]);
            return loop;
        }
        PolygonPatternPtr Polyline(size_t k, double tol)
        {
            PatternLoopProcessor::ClampPatternChain(Patterns(k), Follow(k), Size(k), tol);
            PolygonPatternPtr polyline = PolygonPatternLoop::PolygonPatternOfChain(Patterns(k), Follow(k), Size(k));
            // The chain's own hold on its patterns goes while they are in the cache (the
            // drawing's list still holds them).
            std::fill_n(Patterns(k), Size(k), IPatternPtr());
            return polyline;
        }
    } chains{PatternLoopBuilder::BuildPolygonPatternChains(
        std::move(*PatternLoopBuilder::PatternsToChain(
            patterns,
            [&](IPatternPtr const& p) {
                stdLoops->push_back(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(p, 1)));
            },
            [](IPatternPtr const&) { DebugWarner::Warn(std::string(PatternLoopBuilder::ArrayLoopWarning)); })),
        tol)};
    ChainsIntoPolylines(chains, tol, polylines);
    return stdLoops;
}

// The same on a drawing's lines and arcs (entities: their places, debris left out), with the
// drawing's shapes given in their order: the same polylines in the same order, with patterns
// made only for the open chains, which become loops. The other chains are clamped and turned
// into polylines on patterns used again.
PatternLoopListPtr EntityChainsToPolylines(DrawingEntities const& drawing, std::vector<std::uint32_t> entities,
                                           PatternList const& shapes, double tol,
                                           std::vector<PolygonPatternPtr>& polylines)
{
    CancelPoint::Check();
    PatternLoopListPtr const stdLoops = boost::make_shared<PatternLoopList>();
    for (IPatternPtr const& p : shapes)
        stdLoops->push_back(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(p, 1)));
    struct Chains {
        DrawingEntities const& drawing;
        PatternLoopBuilder::EntityChains c;
        // Patterns used again: as many of each kind as the longest chain holds, one of each
        // for reading a chain's ends, and the chain's run of them.
        std::vector<boost::shared_ptr<LinePattern>> lines;
        std::vector<boost::shared_ptr<ArcPattern>> arcs;
        LinePattern spareLine;
        ArcPattern spareArc;
        std::vector<IPatternPtr> run;
        size_t Count() const { return c.begin.size() - 1; }
        size_t Size(size_t k) const { return c.begin[k + 1] - c.begin[k]; }
        DrawingEntities::Entity const& At(size_t k, size_t i) const
        {
            return drawing.Entities()[c.entities[c.begin[k] + i]];
        }
        int const* Follow(size_t k) const { return c.follow.data() + c.begin[k]; }
        // The chain's patterns as run, the first with the entity's colour and layer (which the
        // polyline takes).
        void StandIns(size_t k)
        {
            size_t const n = Size(k);
            run.clear();
            size_t usedLines = 0, usedArcs = 0;
            for (size_t i = 0; i < n; ++i) {
                DrawingEntities::Entity const& e = At(k, i);
                if (e.kind == DrawingEntities::Entity::Line) {
                    if (usedLines == lines.size())
                        lines.push_back(boost::make_shared<LinePattern>());
                    drawing.Reset(e, *lines[usedLines], spareArc);
                    run.push_back(lines[usedLines++]);
                } else {
                    if (usedArcs == arcs.size())
                        arcs.push_back(boost::make_shared<ArcPattern>());
                    drawing.Reset(e, spareLine, *arcs[usedArcs]);
                    run.push_back(arcs[usedArcs++]);
                }
            }
            run[0]->SetLayerName(drawing.Layer(At(k, 0).layer));
            run[0]->SetColorIndex(At(k, 0).color);
        }
        std::pair<Point2D, Point2D> Ends(size_t k)
        {
            IPattern& first = drawing.Reset(At(k, 0), spareLine, spareArc);
            Point2D const start = Follow(k)[0] ? first.GetStartPoint() : first.GetEndPoint();
            size_t const last = Size(k) - 1;
            IPattern& end = drawing.Reset(At(k, last), spareLine, spareArc);
            return {start, Follow(k)[last] ? end.GetEndPoint() : end.GetStartPoint()};
        }
        PolygonPatternLoopPtr Loop(size_t k)
        {
            size_t const n = Size(k);
            PolygonPatternLoopPtr const loop = boost::make_shared<PolygonPatternLoop>();
            loop->GetLoopNodes()->reserve(n);
            for (size_t i = 0; i < n; ++i)
                loop->AppendPattern(drawing.PatternOf(At(k, i)), Follow(k)[i]);
            return loop;
        }
        PolygonPatternPtr Polyline(size_t k, double tol)
        {
            StandIns(k);
            PatternLoopProcessor::ClampPatternChain(run.data(), Follow(k), Size(k), tol);
            return PolygonPatternLoop::PolygonPatternOfChain(run.data(), Follow(k), Size(k));
        }
    } chains{drawing, PatternLoopBuilder::BuildEntityChains(drawing, std::move(entities), tol), {}, {}, {}, {}, {}};
    ChainsIntoPolylines(chains, tol, polylines);
    return stdLoops;
}

// 8. Closed and open polylines; the open ones are joined. A polyline without elements (nothing
// a drawing needs) is no polyline at all.
void JoinOpenPolylines(std::vector<PolygonPatternPtr>& polylines, double tol)
{
    CancelPoint::Check();
    DropEmpty(polylines);
    std::vector<PolygonPatternPtr> closed, open;
    for (PolygonPatternPtr const& p : polylines) {
        if (p->GetStartPoint().DistanceTo(p->GetEndPoint()) < kFixedSize)
            closed.push_back(p);
        else
            open.push_back(p);
    }
    polylines = std::move(closed);
    if (!open.empty()) {
        for (PolygonPatternPtr const& joined : PatternLoopBuilder::BuildClosedPolygonPats_byOpenPolygonPats(open, tol)) {
            joined->ClampPolygonPattern(tol);
            DropDoubledBack(*joined);
            polylines.push_back(joined);
        }
        // The joined polylines hold the open ones' elements, not the open ones: those go now,
        // all together (with thousands of open contours, a third of the road's peak memory).
        open.clear();
        open.shrink_to_fit();
        DropEmpty(polylines);
    }
}

// 9. Caches; 10. debris and duplicates; 11. and 12. fitting, or only collinear merging;
// 13. caches again, and polylines lying on others go. Gives whether the polylines were fitted.
bool CleanAndFit(PatternLoopListPtr const& stdLoops, std::vector<PolygonPatternPtr>& polylines, ImpExpConfig const& config)
{
    CancelPoint::Check();
    RefreshCaches(stdLoops, polylines);
    stdLoops->RemoveTinyLoops(config.GetLoopFilterSize());
    PatternLoopProcessor::DeleteOverlappedLoops(stdLoops);
    PatternProcessor::RemoveTinyPatterns(polylines, config.GetLoopFilterSize());
    PatternProcessor::DeleteOverlappedPolygonPats(polylines);

    CancelPoint::Check();
    bool const fitting = PatternLoopBuilder::NeedOptimization(polylines, config.GetOptimizeLimit());
    for (PolygonPatternPtr const& p : polylines) {
        CancelPoint::Check();
        if (fitting) {
            if (config.IsMoreArc()) {
                PatternLoopProcessor::OptimizeToArc_2(p, config.GetAllowOffset());
                PatternLoopProcessor::OptimizeToLine_3(p, config.GetAllowOffset());
            } else {
                PatternLoopProcessor::OptimizeToLine_3(p, config.GetAllowOffset());
                PatternLoopProcessor::OptimizeToArc_2(p, config.GetAllowOffset());
            }
        }
        PatternLoopProcessor::MergeCoLineNode_2(p);
        if (fitting)
            DropDoubledBack(*p);
    }
    DropEmpty(polylines);

    CancelPoint::Check();
    RefreshCaches(stdLoops, polylines);
    PatternProcessor::DeleteOverlappedPolygonPatsEx(polylines, config.GetMergeLineDis());
    return fitting;
}

// A polyline's shape decided at once (step 14): the place its polygon loop would take, the
// shape's loop and the number of patterns that polygon loop would have had.
struct DecidedShape {
    size_t place;
    IPatternPtr shape;
    size_t patterns;
};

// The loops of step 14, before the shapes decided at once take their places among them.
struct FirstLoops {
    PatternLoopListPtr loops;
    std::vector<DecidedShape> decided;
    // The place of each polygon loop made here, by the loop's address (sorted).
    std::vector<std::pair<IPatternLoop const*, size_t>> placeOf;
};

// 14. The final loop list: the shapes, then a loop of new patterns per polyline. The shapes'
// caches are those of step 13 (nothing has changed them since), each new loop's are filled as
// it is made: none is computed twice. With shapes recognised, a polyline whose new patterns
// make a shape that nothing before recognition would change gets its shape's loop at once, in
// the place its polygon loop would take: its patterns are never put on the nodes of a loop
// that recognition would only replace. Such a shape is decided on stand-ins of the polyline's
// new patterns (reused, standInCurves: the caller's, kept to the road's end): they are made
// only for the polylines that keep a polygon loop.
FirstLoops LoopsOfPolylines(PatternLoopList const& stdLoops, std::vector<PolygonPatternPtr>& polylines,
                            bool recogniseStdShapes, double nodeFilter, PatternLoopBuilder::ReusedPatterns& reused,
                            StandInCurves& standInCurves)
{
    CancelPoint::Check();
    PolygonPatternLoopPtr quad;
    FirstLoops first;
    first.loops = boost::make_shared<PatternLoopList>();
    first.loops->insert(first.loops->end(), stdLoops.begin(), stdLoops.end());
    first.placeOf.reserve(polylines.size());
    for (size_t k = 0; k < polylines.size(); ++k) {
        CancelPoint::Check();
        // Each polyline goes as soon as its loop is made: the loops and what is left of the
        // polylines are never held together whole.
        size_t const place = stdLoops.size() + k;
        PolygonPatternPtr const polyline = std::move(polylines[k]);
        if (recogniseStdShapes) {
            std::vector<IPatternPtr> const& standIns = reused.Of(*polyline);
            if (IPatternPtr shape = ShapeAtOnce(standIns, *polyline, nodeFilter, standInCurves, quad)) {
                first.decided.push_back({place, std::move(shape), standIns.size()});
                continue;
            }
        }
        std::vector<IPatternPtr> made = PatternLoopBuilder::NewPatternsOfPolygonPattern(*polyline);
        PolygonPatternLoopPtr const loop = boost::make_shared<PolygonPatternLoop>();
        loop->GetLoopNodes()->reserve(made.size());
        for (IPatternPtr& p : made)
            loop->AppendPattern(std::move(p), 1);
        PatternLoopProcessor::UpdateCacheEx(loop);
        first.loops->push_back(loop);
        first.placeOf.emplace_back(loop.get(), place);
    }
    std::sort(first.placeOf.begin(), first.placeOf.end());
    return first;
}

// 15. to 18. Tiny nodes leave the polygon loops, which are then closed or clamped again. A
// loop that lost every node is no contour: it leaves the list rather than reach the part, its
// cutting features and its file.
void DropTinyLoopNodes(PatternLoopListPtr const& loops, double nodeFilter, double tol)
{
    CancelPoint::Check();
    std::set<int64_t> closedIDs;
    for (IPatternLoopPtr const& loop : *loops) {
        if (loop->GetLoopType() == LOOP_POLYGON && !loop->IsOpenPath(tol))
            closedIDs.insert(loop->GetID());
    }
    std::set<int64_t> changedIDs;
    PatternLoopProcessor::RemoveTinyLoopNode(loops, nodeFilter, changedIDs);
    for (IPatternLoopPtr const& loop : *loops) {
        if (!changedIDs.count(loop->GetID()))
            continue;
        PolygonPatternLoopPtr const poly = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
        if (!poly || poly->GetLoopNodes()->empty())
            continue;
        if (closedIDs.count(loop->GetID()))
            PatternLoopProcessor::ClampClosePolyLoop(poly);
        else
            PatternLoopProcessor::ClampPolygonLoop(poly, tol);
        if (poly->IsTwoOverlappedLineArc2Ds())
            poly->GetLoopNodes()->pop_back();
    }
    loops->erase(std::remove_if(loops->begin(), loops->end(),
                                [](IPatternLoopPtr const& loop) { return loop->GetLoopNodes()->empty(); }),
                 loops->end());
}

// A loop that crosses itself (a bow tie) encloses no region a part could be cut along, and a
// start cut could land on its crossing: it is refused, with a message naming the drawing and
// the point in the drawing's coordinates.
void RefuseSelfCrossing(PatternLoopList& loops, std::string const& drawing, std::vector<MessageRequest>* notices)
{
    std::string refused;
    loops.erase(std::remove_if(loops.begin(), loops.end(),
                               [&](IPatternLoopPtr const& loop) {
                                   std::optional<Point2D> const at = SelfCrossing(*loop);
                                   if (at)
                                       refused += (refused.empty() ? "" : ", ") + CrossingPointText(*at);
                                   return at.has_value();
                               }),
                loops.end());
    if (!refused.empty()) {
        MessageRequest box;
        box.text = drawing.empty()
                       ? FillIn(TextOr(PatternLoopBuilder::SelfCrossingUnnamedText, PatternLoopBuilder::SelfCrossingUnnamedEnglish),
                                {refused})
                       : FillIn(TextOr(PatternLoopBuilder::SelfCrossingText, PatternLoopBuilder::SelfCrossingEnglish),
                                {"\"" + drawing + "\"", refused});
        box.icon = MessageIcon::Warning;
        Tell(box, notices);
    }
}

// The shapes decided at once take the places of their polygon loops among the loops left (the
// drawing's shapes first, then the polylines' loops by their polylines' order), each as an
// empty loop: its loop is made only if array recognition leaves the shape. decidedPatterns:
// for each loop of the merged list, the patterns of the polygon loop a shape decided at once
// stands for, 0 for every other loop; decidedShapes: those shapes, in the merged list's order.
void PlaceDecidedShapes(FirstLoops& first, std::vector<size_t>& decidedPatterns,
                        std::vector<IPatternPtr>& decidedShapes)
{
    if (first.decided.empty())
        return;
    PatternLoopList& loops = *first.loops;
    std::vector<IPatternLoopPtr> merged;
    merged.reserve(loops.size() + first.decided.size());
    decidedPatterns.reserve(loops.size() + first.decided.size());
    decidedShapes.reserve(first.decided.size());
    auto const take = [&](DecidedShape& x) {
        decidedPatterns.push_back(x.patterns);
        decidedShapes.push_back(std::move(x.shape));
        merged.emplace_back();
    };
    size_t d = 0;
    for (IPatternLoopPtr const& loop : loops) {
        auto const at = std::lower_bound(first.placeOf.begin(), first.placeOf.end(), loop.get(),
                                         [](auto const& e, IPatternLoop const* v) { return e.first < v; });
        size_t const place = at == first.placeOf.end() || at->first != loop.get() ? 0 : at->second;
        for (; d < first.decided.size() && first.decided[d].place < place; ++d)
            take(first.decided[d]);
        decidedPatterns.push_back(0);
        merged.push_back(loop);
    }
    for (; d < first.decided.size(); ++d)
        take(first.decided[d]);
    loops.assign(std::make_move_iterator(merged.begin()), std::make_move_iterator(merged.end()));
}

// 19. The part's patterns, loop by loop in node order; a shape decided at once holds an empty
// place for each pattern its polygon loop would have had.
PatternListPtr PartPatterns(PatternLoopList const& loops, std::vector<size_t> const& decidedPatterns)
{
    CancelPoint::Check();
    PatternListPtr const partPatterns = boost::make_shared<PatternList>();
    auto const decidedCount = [&](size_t k) { return k < decidedPatterns.size() ? decidedPatterns[k] : 0; };
    size_t nodeCount = 0;
    for (size_t k = 0; k < loops.size(); ++k)
        nodeCount += decidedCount(k) ? decidedCount(k) : loops[k]->GetLoopNodes()->size();
    partPatterns->reserve(nodeCount);
    for (size_t k = 0; k < loops.size(); ++k) {
        if (size_t const held = decidedCount(k)) {
            partPatterns->insert(partPatterns->end(), held, IPatternPtr());
            continue;
        }
        for (PatternLoopNodePtr const& node : *loops[k]->GetLoopNodes())
            partPatterns->push_back(node->GetPattern());
    }
    return partPatterns;
}

// 20. Recognition and the boundary loop.
// The shapes decided at once get their loops only where no array takes them.
void RecogniseShapes(PatternListPtr const& partPatterns, PatternLoopListPtr const& loops,
                     std::vector<IPatternPtr> decidedShapes, int recogniseStdShapes, int recogniseArrays)
{
    CancelPoint::Check();
    if (recogniseStdShapes)
        PatternGrouper::BuildStdPatterns(partPatterns, loops, decidedShapes);
    if (recogniseArrays)
        ArrayPatternBuilder::BuildArrayPatterns(partPatterns, loops, std::move(decidedShapes));
    else
        PatternGrouper::LoopsOfDecidedShapes(*loops, decidedShapes);
    decidedShapes = std::vector<IPatternPtr>();
    // The arrays' loops come with their caches and those of their arrays and control patterns,
    // filled as recognition made them (the drawing's own arrays made no loop); nothing has
    // changed them since, and no other loop holds their patterns.
    for (IPatternLoopPtr const& loop : *loops)
        if (loop->GetLoopType() != LOOP_ARRAY)
            PatternLoopProcessor::UpdateCacheEx(loop);
    loops->UpdateBoundaryLoop();
}

// Loops that cross or touch one another stay in the part (the user may mean them), but the user
// is told where, in the drawing's coordinates: no cut of such a part keeps the material whole.
void ReportLoopsCrossing(PatternLoopList const& loops, std::string const& drawing, std::vector<MessageRequest>* notices)
{
    std::vector<Point2D> const crossings = CrossingsBetweenLoops(loops);
    if (crossings.empty())
        return;
    std::string at;
    for (Point2D const& p : crossings)
        at += (at.empty() ? "" : ", ") + CrossingPointText(p);
    MessageRequest box;
    box.text = drawing.empty()
                   ? FillIn(TextOr(PatternLoopBuilder::LoopsCrossUnnamedText, PatternLoopBuilder::LoopsCrossUnnamedEnglish),
                            {at})
                   : FillIn(TextOr(PatternLoopBuilder::LoopsCrossText, PatternLoopBuilder::LoopsCrossEnglish),
                            {"\"" + drawing + "\"", at});
    box.icon = MessageIcon::Warning;
    Tell(box, notices);
}

} // namespace

bool PatternLoopBuilder::NeedOptimization(std::vector<PolygonPatternPtr> const& polylines, unsigned limit)
{
    size_t total = 0;
    for (PolygonPatternPtr const& p : polylines)
        total += p->GetConnectedLineArc2Ds() ? p->GetConnectedLineArc2Ds()->size() : 0;
    return total > limit;
}

boost::shared_ptr<PartCadData> PatternLoopBuilder::BuildPartCadData(PatternListPtr const& patterns,
                                                                    PatternListPtr const& polylinePatterns,
                                                                    int recogniseStdShapes, int recogniseArrays)
{
    return BuildPartCadData(patterns, polylinePatterns, recogniseStdShapes, recogniseArrays, std::string());
}

boost::shared_ptr<PartCadData> PatternLoopBuilder::BuildPartCadData(PatternListPtr const& patterns,
                                                                    PatternListPtr const& polylinePatterns,
                                                                    int recogniseStdShapes, int recogniseArrays,
                                                                    std::string const& drawing)
{
    return BuildPartCadData(patterns, polylinePatterns, recogniseStdShapes, recogniseArrays, drawing, nullptr);
}

boost::shared_ptr<PartCadData> PatternLoopBuilder::BuildPartCadData(PatternListPtr patterns,
                                                                    PatternListPtr polylinePatterns,
                                                                    int recogniseStdShapes, int recogniseArrays,
                                                                    std::string const& drawing,
                                                                    std::vector<MessageRequest>* notices)
{
    // 1. The result, and the options.
    boost::shared_ptr<PartCadData> result = boost::make_shared<PartCadData>();
    boost::shared_ptr<ImpExpConfig> const config = QVOptionInfo::GetInstance()->GetImpExpConfig();
    double const tol = config->GetConnectTolerance();

    // 2. to 7. The drawing's patterns cleaned and chained into polylines.
    std::vector<PolygonPatternPtr> polylines = ReadyPatterns(patterns, polylinePatterns, *config);
    polylinePatterns.reset();
    PatternLoopListPtr const stdLoops = ChainsToPolylines(*patterns, tol, polylines);
    // The chained patterns are the polylines' now (the shapes' loops hold their own).
    patterns.reset();
    return PartOfPolylines(std::move(result), stdLoops, std::move(polylines), recogniseStdShapes, recogniseArrays,
                           drawing, notices);
}

boost::shared_ptr<PartCadData> PatternLoopBuilder::BuildPartCadData(DrawingEntities entities,
                                                                    PatternListPtr polylinePatterns,
                                                                    int recogniseStdShapes, int recogniseArrays,
                                                                    std::string const& drawing,
                                                                    std::vector<MessageRequest>* notices)
{
    QVOptionInfoPtr const options = QVOptionInfo::GetInstance();
    boost::shared_ptr<ImpExpConfig> const config = options->GetImpExpConfig();
    auto const patternRoad = [&] {
        PatternListPtr patterns = entities.Patterns();
        entities.Clear();
        return BuildPartCadData(std::move(patterns), std::move(polylinePatterns), recogniseStdShapes, recogniseArrays,
                                drawing, notices);
    };
    // 2. Debris of the single entities, found on a pattern of each kind used again. A drawing
    // that merging would take (below the merge limit), or that holds single patterns other
    // than shapes, takes the road of patterns.
    size_t const mergeLimit = static_cast<size_t>(config->GetMergeLimit());
    if (entities.Size() + polylinePatterns->size() < mergeLimit)
        return patternRoad();
    CancelPoint::Check();
    std::vector<std::uint32_t> chained;
    PatternList shapes;
    {
        LinePattern line;
        ArcPattern arc;
        StandInCurves curve;
        std::vector<DrawingEntities::Entity> const& all = entities.Entities();
        chained.reserve(all.size());
        for (size_t k = 0; k < all.size(); ++k) {
            DrawingEntities::Entity const& e = all[k];
            if (e.kind == DrawingEntities::Entity::Pattern) {
                IPatternPtr const& p = entities.Other(e);
                if (PatternProcessor::IsTinyPattern(*p, kFixedSize))
                    continue;
                if (p->IsControlPat() || !p->IsStdPat())
                    return patternRoad();
                shapes.push_back(p);
                continue;
            }
            if (!curve.Tiny(entities.Reset(e, line, arc), kFixedSize))
                chained.push_back(static_cast<std::uint32_t>(k));
        }
    }
    if (chained.size() + shapes.size() + polylinePatterns->size() < mergeLimit)
        return patternRoad();

    // 1. The result.
    boost::shared_ptr<PartCadData> result = boost::make_shared<PartCadData>();
    double const tol = config->GetConnectTolerance();
    // 4. to 7. The polylines, and the entities chained into more.
    std::vector<PolygonPatternPtr> polylines = PolylinesOf(*polylinePatterns);
    polylinePatterns.reset();
    PatternLoopListPtr const stdLoops = EntityChainsToPolylines(entities, std::move(chained), shapes, tol, polylines);
    entities.Clear();
    shapes = PatternList();
    return PartOfPolylines(std::move(result), stdLoops, std::move(polylines), recogniseStdShapes, recogniseArrays,
                           drawing, notices);
}

namespace {

// Steps 8. to 21. of BuildPartCadData: the polylines joined, cleaned and fitted, and the part
// made of them and of the shapes' loops.
boost::shared_ptr<PartCadData> PartOfPolylines(boost::shared_ptr<PartCadData> result, PatternLoopListPtr const& stdLoops,
                                               std::vector<PolygonPatternPtr> polylines, int recogniseStdShapes,
                                               int recogniseArrays, std::string const& drawing,
                                               std::vector<MessageRequest>* notices)
{
    QVOptionInfoPtr const options = QVOptionInfo::GetInstance();
    boost::shared_ptr<ProductParam> const product = options->GetProductParam();
    boost::shared_ptr<ImpExpConfig> const config = options->GetImpExpConfig();
    int const productUnit = product->GetLengthUnit();
    int const importUnit = config->GetImportUnit();
    double const tol = config->GetConnectTolerance();
    // 8. to 13. The polylines joined, cleaned and fitted.
    JoinOpenPolylines(polylines, tol);
    bool const fitting = CleanAndFit(stdLoops, polylines, *config);

    // 14. to 18. The loops, the shapes decided at once among them.
    double const nodeFilter = fitting ? config->GetPatFilterSize() : kFixedSize;
    PatternLoopBuilder::ReusedPatterns reused;
    StandInCurves standInCurves;
    FirstLoops first = LoopsOfPolylines(*stdLoops, polylines, recogniseStdShapes, nodeFilter, reused, standInCurves);
    // Their places too: the polylines went as their loops were made.
    polylines = std::vector<PolygonPatternPtr>();
    PatternLoopListPtr const loops = first.loops;
    DropTinyLoopNodes(loops, nodeFilter, tol);
    RefuseSelfCrossing(*loops, drawing, notices);
    std::vector<size_t> decidedPatterns;
    std::vector<IPatternPtr> decidedShapes;
    PlaceDecidedShapes(first, decidedPatterns, decidedShapes);
    first.decided = std::vector<DecidedShape>();
    first.placeOf = std::vector<std::pair<IPatternLoop const*, size_t>>();

    // 19. and 20. The part's patterns, recognition and the boundary loop.
    PatternListPtr const partPatterns = PartPatterns(*loops, decidedPatterns);
    decidedPatterns = std::vector<size_t>();
    RecogniseShapes(partPatterns, loops, std::move(decidedShapes), recogniseStdShapes, recogniseArrays);
    ReportLoopsCrossing(*loops, drawing, notices);

    CancelPoint::Check();
    // 21. Units and origin. Where the units agree nothing is scaled, and where the part's
    // lower left corner already lies at the origin nothing is moved: the caches filled above
    // stand (the arrays' and their control patterns' too, which are the most of them).
    bool changed = false;
    if (std::optional<Matrix2D> const scale = UnitMatrix(productUnit, importUnit)) {
        partPatterns->Transform(*scale, 0);
        partPatterns->UpdateCache();
        changed = true;
    }
    if (PatternProcessor::AdjustOriginToLB(partPatterns))
        changed = true;
    result->SetPatternList(partPatterns);
    result->SetPatLoopList(loops);
    if (changed)
        PatternLoopProcessor::UpdateCacheEx(loops);
    ReportOpenContours(*loops, tol, drawing, notices);
    return result;
}

} // namespace

} // namespace Quorvant
