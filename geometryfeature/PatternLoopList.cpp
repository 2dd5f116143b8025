#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternCache.h"

#include "geometryfeature/SwapRemoval.h"

#include "geometrybase/GeomLoop.h"
#include "geometrybase/ILineArc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/PointBoxGrid.h"
#include "geometryfeature/IdSet.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/XRangeSweep.h"
#include "utility/IntegerList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <span>

namespace Quorvant {

namespace {

// A point nearer than this to a loop does not tell whether it lies inside it.
constexpr double kDepthProbeClearance = 0.001;

// Where an array loop's cached copies lie, for the point tests of the loops inside it: an array
// over a whole drawing (a hole of every plate) has a box that includes every other loop, and
// its cache lists thousands of elements. Each copy is a stretch of the list that runs closed
// (every end within kCopySeam of the next start, the last of the first); a ray crosses such a
// chain an even number of times from a point outside its box, so the parity over every element
// is the parity over the copies whose boxes hold the point, and only elements near the point
// can lie within the tolerance of it. The copies are found through a grid of cells over their
// boxes, each box widened by the tolerance and a margin for the rounding of the boxes.
class ArrayCopyIndex {
public:
    // Empty (no index: the whole list is read) when the list has a null element, fewer than
    // kLeastCopies copies, or a copy that does not run closed.
    static std::unique_ptr<ArrayCopyIndex> Make(LineArc2DList const& curves, double tol)
    {
        double const widen = tol + kBoxMargin;
        std::vector<Span> spans;
        std::vector<PointBoxGrid::Box> boxes;
        size_t first = 0;
        for (size_t e = 0; e <= curves.size(); ++e) {
            if (e < curves.size() && !curves[e])
                return {};
            if (e < curves.size() && !StartsArrayCopy(curves, e))
                continue;
            if (e > first) {
                if (!Closed(curves, first, e))
                    return {};
                Rect2D box = curves[first]->GetRectBox();
                for (size_t k = first + 1; k < e; ++k)
                    box.Unite(curves[k]->GetRectBox());
                PointBoxGrid::Box const copy{box.GetXMin() - widen, box.GetXMax() + widen, box.GetYMin() - widen,
                                             box.GetYMax() + widen};
                if (!copy.Finite())
                    return {};
                spans.push_back({first, e});
                boxes.push_back(copy);
            }
            first = e;
        }
        if (spans.size() < kLeastCopies)
            return {};
        return std::unique_ptr<ArrayCopyIndex>(new ArrayCopyIndex(std::move(spans), std::move(boxes)));
    }

    // Where p lies against the copies, as GeomLoop::GetPointPos over the whole list answers.
    PtPolygonPos PointPos(LineArc2DList const& curves, Point2D const& p, double tol) const
    {
        bool inside = false, boundary = false;
        m_grid.ForEachHolding(p, [&](size_t k) {
            Span const& c = m_spans[k];
            PtPolygonPos const pos = GeomLoop::GetPointPos(
                std::span<boost::shared_ptr<ILineArc2D> const>(curves.data() + c.begin, c.end - c.begin), p, tol);
            if (pos == PT_POLYGON_ON_BOUNDARY)
                boundary = true;
            else if (pos == PT_POLYGON_INSIDE)
                inside = !inside;
            return !boundary;
        });
        return boundary ? PT_POLYGON_ON_BOUNDARY : inside ? PT_POLYGON_INSIDE : PT_POLYGON_OUTSIDE;
    }

private:
    static constexpr size_t kLeastCopies = 4;
    // Far above the rounding of an element's box, far below any drawn size.
    static constexpr double kBoxMargin = 1e-6;
    // Ends this close count as one point of the chain: a ray meets both or neither unless it
    // passes within this of the point.
    static constexpr double kCopySeam = 1e-9;

    // A copy's stretch of the list.
    struct Span {
        size_t begin, end;
    };

    ArrayCopyIndex(std::vector<Span> spans, std::vector<PointBoxGrid::Box> boxes)
        : m_spans(std::move(spans))
        , m_grid(std::move(boxes))
    {
    }

    static bool Closed(LineArc2DList const& curves, size_t begin, size_t end)
    {
        for (size_t k = begin + 1; k < end; ++k)
            if (!(curves[k]->GetStartPoint().DistanceTo(curves[k - 1]->GetEndPoint()) <= kCopySeam))
                return false;
        return curves[begin]->GetStartPoint().DistanceTo(curves[end - 1]->GetEndPoint()) <= kCopySeam;
    }

    std::vector<Span> m_spans;
    PointBoxGrid m_grid;
};

// What the containment depths need of one closed loop; its box is kept apart (the sweep's),
// an array loop's own boxes and copies in an ArrayDepth. Kept small: the depths are asked for
// while every loop of a large drawing is held.
struct DepthEntry {
    IPatternLoop* loop = nullptr;
    LineArc2DList const* curves = nullptr; // the loop's cache's, which the loop holds meanwhile
    // The middle of the first element, the point Inside looks at first (taken once as the
    // entry is made, in loop order; the sweep would read the element's object anew for every
    // loop around it).
    Point2D probe;
    int depth = 0;
    std::uint32_t array = kNoArray; // its ArrayDepth, for a loop of copies of one shape
    std::uint32_t shape = kNoShape; // for a shape whose loop is not made yet, its place among them
    bool probed = false;

    static constexpr std::uint32_t kNoArray = ~std::uint32_t{0};
    static constexpr std::uint32_t kNoShape = ~std::uint32_t{0};

    // The probe: the middle of the first element.
    void Probe()
    {
        for (boost::shared_ptr<ILineArc2D> const& element : *curves)
            if (element) {
                probe = element->GetPointByPercent(0.5);
                probed = true;
                break;
            }
    }
};

// An array loop's box as a loop inside others: its first copy's (its copies lie where it
// lies); and its copies by place (none where the list is read whole).
struct ArrayDepth {
    Rect2D firstBox;
    std::unique_ptr<ArrayCopyIndex> copies;
};

// Where p lies against the outer loop (copies: its copies by place, if any).
PtPolygonPos PointPos(DepthEntry const& outer, ArrayCopyIndex const* copies, Point2D const& p)
{
    return copies ? copies->PointPos(*outer.curves, p, kDepthProbeClearance)
                  : GeomLoop::GetPointPos(*outer.curves, p, kDepthProbeClearance);
}

// Whether inner lies inside outer: the first point of inner (the middles of its elements, then
// their starts) that is clear of outer decides.
bool Inside(DepthEntry const& outer, ArrayCopyIndex const* copies, DepthEntry const& inner)
{
    if (inner.probed) {
        PtPolygonPos const pos = PointPos(outer, copies, inner.probe);
        if (pos != PT_POLYGON_ON_BOUNDARY)
            return pos == PT_POLYGON_INSIDE;
    }
    for (double const t : {0.5, 0.0}) {
        for (boost::shared_ptr<ILineArc2D> const& element : *inner.curves) {
            if (!element)
                continue;
            PtPolygonPos const pos = PointPos(outer, copies, element->GetPointByPercent(t));
            if (pos != PT_POLYGON_ON_BOUNDARY)
                return pos == PT_POLYGON_INSIDE;
        }
    }
    return false;
}

// The box of an array loop's first copy: its elements up to the first that does not start
// where the one before ends. The copies lie where the first lies, which the loops round the
// first (not round the whole array) tell.
Rect2D FirstCopyBox(LineArc2DList const& curves)
{
    Rect2D box;
    for (size_t e = 0; e < curves.size(); ++e) {
        if (!curves[e])
            continue;
        if (StartsArrayCopy(curves, e))
            break;
        if (e == 0)
            box = curves[e]->GetRectBox();
        else
            box.Unite(curves[e]->GetRectBox());
    }
    return box;
}

Rect2D const& CachedRect(IPatternLoopPtr const& loop)
{
    return loop->GetCacheData()->GetLoopRect();
}

double Area(Rect2D const& r)
{
    return (r.GetXMax() - r.GetXMin()) * (r.GetYMax() - r.GetYMin());
}

} // namespace

PatternLoopList::~PatternLoopList() = default;

int PatternLoopList::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    for (IPatternLoopPtr const& loop : *this) {
        if (loop->IsModified())
            return 1;
    }
    return 0;
}

int64_t PatternLoopList::GetLatestModifyTimeStamp() const
{
    int64_t latest = QvData::GetLatestModifyTimeStamp();
    for (IPatternLoopPtr const& loop : *this)
        latest = std::max(latest, loop->GetLatestModifyTimeStamp());
    return latest;
}

IDataPtr PatternLoopList::Clone() const
{
    PatternLoopListPtr list(new PatternLoopList);
    for (IPatternLoopPtr const& loop : *this) {
        IPatternLoopPtr clone = boost::dynamic_pointer_cast<IPatternLoop>(loop->Clone());
        if (clone)
            list->push_back(clone);
    }
    return list;
}

template <typename Pred>
PatternLoopListPtr PatternLoopList::Select(Pred pred) const
{
    PatternLoopListPtr list(new PatternLoopList);
    for (IPatternLoopPtr const& loop : *this) {
        if (pred(loop))
            list->push_back(loop);
    }
    return list;
}

template <typename Pred>
void PatternLoopList::RemoveBySwappingLast(Pred pred)
{
    Quorvant::RemoveBySwappingLast(*this, pred);
}

void PatternLoopList::DeleteOpenLoops()
{
    erase(std::remove_if(begin(), end(), [](IPatternLoopPtr const& l) { return l->IsOpenPath(1e-4) != 0; }), end());
}

void PatternLoopList::DeleteLoop(int64_t loopID)
{
    erase(std::remove_if(begin(), end(), [loopID](IPatternLoopPtr const& l) { return l->GetID() == loopID; }), end());
}

void PatternLoopList::DeleteLoop(IPatternLoopPtr const& loop)
{
    if (loop)
        DeleteLoop(loop->GetID());
}

void PatternLoopList::DeleteLoopEx(IPatternLoopPtr const& loop)
{
    if (!loop)
        return;
    int const i = GetPatLoopIndex(loop->GetID());
    if (i < 0)
        return;
    (*this)[static_cast<size_t>(i)] = back();
    pop_back();
}

void PatternLoopList::DeleteLoopList(PatternLoopListPtr const& loops)
{
    if (!loops)
        return;
    IdSet ids(loops->size());
    for (IPatternLoopPtr const& l : *loops)
        ids.Insert(l->GetID());
    RemoveBySwappingLast([&ids](IPatternLoopPtr const& l) { return ids.Contains(l->GetID()); });
}

void PatternLoopList::RemoveTinyLoops(boost::shared_ptr<PatternList> const& patterns, double size)
{
    IntegerListPtr ids(new IntegerList);
    RemoveBySwappingLast([&ids, size](IPatternLoopPtr const& l) {
        if (!CachedRect(l).InRange(size, size))
            return false;
        boost::shared_ptr<PatternList> const loopPatterns = l->GetPatternList();
        for (IPatternPtr const& p : *loopPatterns) {
            if (p)
                ids->AddInt(p->GetID());
        }
        return true;
    });
    if (patterns)
        patterns->RemovePatternsEx(ids);
}

void PatternLoopList::RemoveTinyLoops(double size)
{
    RemoveTinyLoops(boost::shared_ptr<PatternList>(), size);
}

PatternLoopListPtr PatternLoopList::GetOpenLoopLinkToPat(IPatternPtr const& pattern, double tol) const
{
    return Select([&pattern, tol](IPatternLoopPtr const& l) {
        if (!l->IsOpenPath(1e-4))
            return false;
        auto polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(l);
        return polygon && pattern && polygon->CanLinkWithPat(pattern, tol);
    });
}

int PatternLoopList::GetBoundaryLoop() const
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->IsBoundaryLoop())
            return static_cast<int>(i);
    }
    return -1;
}

IPatternLoopPtr PatternLoopList::GetBoundaryLoopEx() const
{
    int const i = GetBoundaryLoop();
    return i < 0 ? IPatternLoopPtr() : (*this)[static_cast<size_t>(i)];
}

int PatternLoopList::UpdateBoundaryLoop()
{
    int const boundary = FlagBoundaryLoop();
    UpdateContainmentDepths();
    return boundary;
}

void PatternLoopList::UpdateContainmentDepths()
{
    UpdateContainmentDepths(nullptr);
}

void PatternLoopList::UpdateContainmentDepths(std::unordered_set<IPatternLoop const*>* holders)
{
    std::vector<int> shapeDepths;
    std::vector<char> shapeHolds;
    UpdateContainmentDepths(holders, {}, shapeDepths, shapeHolds);
}

void PatternLoopList::UpdateContainmentDepths(std::unordered_set<IPatternLoop const*>* holders,
                                              std::vector<IPatternPtr> const& shapes, std::vector<int>& shapeDepths,
                                              std::vector<char>& shapeHolds)
{
    std::vector<DepthEntry> entries;
    std::vector<ArrayDepth> arrays;
    // Each entry's box as a loop around others (an array loop's: every copy's), in entry order.
    std::vector<BoxBounds> outer;
    entries.reserve(size());
    outer.reserve(size());
    // A shape without its loop: a new loop's depth (-1, answered as 1) until it is found.
    shapeDepths.assign(shapes.size(), -1);
    shapeHolds.assign(shapes.size(), 0);
    std::uint32_t nextShape = 0;
    for (IPatternLoopPtr const& loop : *this) {
        if (!loop) {
            std::uint32_t const shape = nextShape++;
            PatternCachePtr const cache = shapes.at(shape)->GetCacheData();
            LineArc2DList const* const curves = cache ? cache->GetLineArc2DList().get() : nullptr;
            if (!curves || curves->empty())
                continue;
            DepthEntry e;
            e.shape = shape;
            e.curves = curves;
            e.Probe();
            entries.push_back(e);
            Rect2D const& b = cache->GetRect();
            outer.push_back({b.GetXMin(), b.GetXMax(), b.GetYMin(), b.GetYMax()});
            continue;
        }
        loop->SetContainmentDepth(-1);
        PatternLoopCachePtr const cache = loop->GetCacheData();
        if (loop->IsOpenPath(1e-4) || !cache)
            continue;
        boost::shared_ptr<LineArc2DList> curves = cache->GetLoopLineArc2Ds();
        if (!curves || curves->empty())
            continue;
        DepthEntry e;
        e.loop = loop.get();
        e.curves = curves.get();
        if (loop->GetLoopType() == LOOP_ARRAY) {
            e.array = static_cast<std::uint32_t>(arrays.size());
            arrays.push_back({FirstCopyBox(*e.curves), ArrayCopyIndex::Make(*e.curves, kDepthProbeClearance)});
        }
        e.Probe();
        entries.push_back(e);
        Rect2D const& b = cache->GetLoopRect();
        outer.push_back({b.GetXMin(), b.GetXMax(), b.GetYMin(), b.GetYMax()});
    }
    // Only loops whose boxes meet can lie in one another: the pairs of meeting boxes come from
    // a sweep along x in strips along y (an outer loop's x range alone meets every box of its
    // column), each pair tested both ways; the depths and holders do not depend on the order.
    std::vector<std::uint32_t> byXMin(entries.size());
    std::iota(byXMin.begin(), byXMin.end(), 0u);
    std::sort(byXMin.begin(), byXMin.end(),
              [&outer](std::uint32_t a, std::uint32_t b) { return outer[a][0] < outer[b][0]; });
    std::vector<BoxBounds> bounds;
    bounds.reserve(byXMin.size());
    for (std::uint32_t k : byXMin)
        bounds.push_back(outer[k]);
    outer = std::vector<BoxBounds>();
    auto const rect = [](BoxBounds const& b) { return Rect2D(b[0], b[1], b[2], b[3]); };
    // An array loop made by hand may hold a loop in any of its copies (a disc in the third of a
    // row of holes is an island): the ray's crossings with all its copies' elements tell. o and
    // i are places in the sweep's order.
    auto test = [&](size_t o, size_t i) {
        DepthEntry const& around = entries[byXMin[o]];
        DepthEntry& inner = entries[byXMin[i]];
        Rect2D const innerBox = inner.array == DepthEntry::kNoArray ? rect(bounds[i]) : arrays[inner.array].firstBox;
        if (!rect(bounds[o]).IncludeRect(innerBox))
            return;
        ArrayCopyIndex const* const copies = around.array == DepthEntry::kNoArray ? nullptr : arrays[around.array].copies.get();
        if (Inside(around, copies, inner)) {
            ++inner.depth;
            if (around.shape != DepthEntry::kNoShape)
                shapeHolds[around.shape] = 1;
            else if (holders)
                holders->insert(around.loop);
        }
    };
    // A box included within 1e-4 meets its outer box within that; twice it, for the rounding.
    ForMeetingPairsInXOrder(bounds, 2e-4, [&](size_t i, size_t j) {
        test(i, j);
        test(j, i);
        return true;
    });
    for (DepthEntry const& e : entries) {
        if (e.shape != DepthEntry::kNoShape)
            shapeDepths[e.shape] = e.depth;
        else
            e.loop->SetContainmentDepth(e.depth);
    }
}

int PatternLoopList::FlagBoundaryLoop()
{
    std::vector<Rect2D> rects;
    rects.reserve(size());
    for (IPatternLoopPtr const& loop : *this) {
        loop->IsBoundaryLoop(0);
        rects.push_back(CachedRect(loop));
    }
    double largest = 0.0;
    int chosen = -1;
    for (size_t i = 0; i < rects.size(); ++i) {
        double const area = Area(rects[i]);
        if (area > largest) {
            largest = area;
            chosen = static_cast<int>(i);
        }
    }
    if (chosen < 0)
        return -1;
    IPatternLoopPtr const& loop = (*this)[static_cast<size_t>(chosen)];
    if (loop->IsOpenPath(1e-4) || loop->GetLoopType() == LOOP_ARRAY)
        return -1;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (static_cast<int>(i) != chosen && !rects[static_cast<size_t>(chosen)].IncludeRect(rects[i]))
            return -1;
    }
    loop->IsBoundaryLoop(1);
    return chosen;
}

int PatternLoopList::GetPatLoopIndex(int64_t loopID) const
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->GetID() == loopID)
            return static_cast<int>(i);
    }
    return -1;
}

IPatternLoopPtr PatternLoopList::GetLoopByID(int64_t loopID) const
{
    int i = GetPatLoopIndex(loopID);
    return i < 0 ? IPatternLoopPtr() : (*this)[static_cast<size_t>(i)];
}

IPatternLoopPtr PatternLoopList::FindLoopByPat(IPatternPtr const& pattern) const
{
    if (!pattern)
        return IPatternLoopPtr();
    for (IPatternLoopPtr const& loop : *this) {
        if (loop->GetNodeIdxByPatID(pattern->GetID()) != -1)
            return loop;
    }
    return IPatternLoopPtr();
}

PatternLoopListPtr PatternLoopList::GetLoopWithinPats(boost::shared_ptr<PatternList> const& patterns) const
{
    return Select([&patterns](IPatternLoopPtr const& l) { return l->FromPatList(patterns); });
}

PatternLoopListPtr PatternLoopList::GetPatLoopByType(tagLoopType type) const
{
    return Select([type](IPatternLoopPtr const& l) { return l->GetLoopType() == type; });
}

IPatternPtr PatternLoopList::GetClosestPat(Point2D const& pt, double& distance) const
{
    std::vector<IPatternLoopPtr> examined;
    IPatternLoopPtr nearestOutside;
    double nearestCorner = 0.0;
    for (IPatternLoopPtr const& loop : *this) {
        Rect2D const& rect = CachedRect(loop);
        if (rect.ContainPt(pt)) {
            examined.push_back(loop);
            continue;
        }
        double const d = rect.DistanceToPt_2(pt);
        if (!nearestOutside || d < nearestCorner) {
            nearestOutside = loop;
            nearestCorner = d;
        }
    }
    if (nearestOutside)
        examined.push_back(nearestOutside);

    double best = -1.0;
    IPatternPtr result;
    for (IPatternLoopPtr const& loop : examined) {
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
            IPatternPtr const p = node->GetPattern();
            if (!p)
                continue;
            double const d = p->DistanceTo(pt);
            if (best == -1.0 || best >= d) {
                best = d;
                result = p;
            }
        }
    }
    distance = best;
    return result;
}

Rect2D PatternLoopList::GetRectBox() const
{
    Rect2D box = CachedRect(at(0));
    for (size_t i = 1; i < size(); ++i)
        box.Unite(CachedRect((*this)[i]));
    return box;
}

Vector2D PatternLoopList::GetVectToOrigin() const
{
    Rect2D const box = GetRectBox();
    return Vector2D(box.GetXMin(), box.GetYMin());
}

boost::shared_ptr<LineArc2DList> PatternLoopList::Calculate2DLineArcs() const
{
    boost::shared_ptr<LineArc2DList> list(new LineArc2DList);
    for (IPatternLoopPtr const& loop : *this) {
        boost::shared_ptr<LineArc2DList> const cached = loop->GetCacheData()->GetLoopLineArc2Ds();
        if (cached)
            list->insert(list->end(), cached->begin(), cached->end());
    }
    return list;
}

boost::shared_ptr<PatternList> PatternLoopList::GetPatList() const
{
    boost::shared_ptr<PatternList> list(new PatternList);
    for (IPatternLoopPtr const& loop : *this)
        list->AddPatterns(loop->GetPatternList());
    return list;
}

PatternLoopListPtr PatternLoopList::GetPatLoopsInRect(Rect2D const& rect) const
{
    return Select([&rect](IPatternLoopPtr const& l) { return rect.IncludeRect(CachedRect(l)) != 0; });
}

} // namespace Quorvant
