#include "geometryfeature/PatternProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/IGeomVisualizer.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/RectGrid.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/CurveKey.h"
#include "geometryfeature/XRangeSweep.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <typeinfo>

namespace Quorvant {

namespace {

constexpr double kSameTol = 0.0001;


LineArc2DList const& ExpansionIn(PatternCachePtr const& cache)
{
    static LineArc2DList const none;
    return cache && cache->GetLineArc2DList() ? *cache->GetLineArc2DList() : none;
}

LineArc2DList const& Expansion(PolygonPattern const& p)
{
    return ExpansionIn(p.GetCacheData());
}

Rect2D PatternBox(IPattern const& p)
{
    PatternCachePtr const cache = p.GetCacheData();
    return cache ? cache->GetRect() : Rect2D();
}

bool NearInProcessor(double a, double b)
{
    return std::fabs(a - b) <= kSameTol;
}

Point2D MiddleOf(ILineArc2D const& e)
{
    if (Arc2D const* arc = dynamic_cast<Arc2D const*>(&e))
        return arc->GetMiddlePoint();
    Point2D const s = e.GetStartPoint(), t = e.GetEndPoint();
    return Point2D((s.X() + t.X()) / 2, (s.Y() + t.Y()) / 2);
}

// Both pair tests require boxes that agree or include each other within 1e-4.
constexpr double kPatternProcessorSweepSlack = 1e-3;

// Whether two lists hold the same curve objects in the same order: a polyline's cached
// expansion as its cache fills it (PolygonPattern::CacheExpansion), while nothing has changed
// its elements since.
bool SameCurveObjects(LineArc2DList const& a, LineArc2DList const& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto const& x, auto const& y) {
               return x.get() == y.get();
           });
}

// What a polyline's cache gives the pair tests before they read its elements: its box, and
// the element count and length of its expansion.
struct PolylineFigures {
    Rect2D box;
    size_t elements = 0;
    double length = 0;
};

// The words of what the pair tests read of a polyline, to emit(word): its elements, then its
// cached expansion (an expansion of the polyline's own curve objects gives the words its
// elements have just given, again).
template <typename Emit>
void ForEachPolylineWord(PolygonPattern const& p, Emit&& emit)
{
    LineArc2DList const& expansion = Expansion(p);
    LineArc2DListPtr const own = p.GetConnectedLineArc2Ds();
    if (own)
        ForEachCurveWord(*own, emit);
    ForEachCurveWord(own && SameCurveObjects(*own, expansion) ? *own : expansion, emit);
}

// The first words of the same (its first list's count and first element).
template <typename Emit>
void ForEachPolylineWordOfTheStart(PolygonPattern const& p, Emit&& emit)
{
    LineArc2DListPtr const own = p.GetConnectedLineArc2Ds();
    ForEachCurveWordOfTheStart(own ? *own : Expansion(p), emit);
}

// The polylines grouped by the equal content of what the pair tests read (ClassesOfCopiesBy):
// a hash of each polyline's words is kept, the words are made again only for two polylines
// whose hashes agree, so a drawing's polylines are never held a second time as numbers. A
// polyline whose first words (its count and first element) no other polyline shares has no
// copy: the hash of those words serves it, and only the others' words are read whole. With
// figures, each polyline's figures too (the lengths only with lengths), taken in the same walk
// while its cache is at hand.
CopyClasses CopiesOf(std::vector<PolygonPatternPtr> const& polylines, std::vector<PolylineFigures>* figures = nullptr,
                     bool lengths = false)
{
    std::vector<std::uint64_t> hashes;
    hashes.reserve(polylines.size());
    if (figures)
        figures->reserve(polylines.size());
    for (PolygonPatternPtr const& p : polylines) {
        WordHash h;
        ForEachPolylineWordOfTheStart(*p, [&h](std::uint64_t w) { h.Add(w); });
        hashes.push_back(h.Value());
        if (figures) {
            PatternCachePtr const cache = p->GetCacheData();
            LineArc2DList const& expansion = ExpansionIn(cache);
            figures->push_back({cache ? cache->GetRect() : Rect2D(), expansion.size(),
                                lengths ? expansion.GetTotalLength() : 0.0});
        }
    }
    std::vector<std::uint64_t> starts = hashes;
    std::sort(starts.begin(), starts.end());
    auto const shared = [&starts](std::uint64_t h) {
        auto const at = std::lower_bound(starts.begin(), starts.end(), h);
        return at + 1 != starts.end() && at[1] == h;
    };
    // Equal words, equal first words: copies both get the hash of their whole words.
    for (size_t k = 0; k < polylines.size(); ++k)
        if (shared(hashes[k])) {
            WordHash h;
            ForEachPolylineWord(*polylines[k], [&h](std::uint64_t w) { h.Add(w); });
            hashes[k] = h.Value();
        }
    starts = std::vector<std::uint64_t>();
    CurveKey x, y;
    return ClassesOfCopiesBy(
        polylines.size(), [&](size_t k) { return hashes[k]; },
        [&](size_t a, size_t b) {
            x.clear();
            y.clear();
            ForEachPolylineWord(*polylines[a], [&x](std::uint64_t w) { x.push_back(w); });
            ForEachPolylineWord(*polylines[b], [&y](std::uint64_t w) { y.push_back(w); });
            return x == y;
        });
}

void RemoveByID(std::vector<PolygonPatternPtr>& polylines, std::set<int64_t> const& ids)
{
    if (ids.empty())
        return;
    polylines.erase(std::remove_if(polylines.begin(), polylines.end(),
                                   [&](PolygonPatternPtr const& p) { return ids.count(p->GetID()) != 0; }),
                    polylines.end());
}

// The box that a pattern's merge partners must meet with theirs: its extent widened by what
// the duplicate and merge tests of its class allow. Lines: parallel within 2e-4 rad and within
// tol of each other's line, an end's foot within 1e-4 of the other segment, so tol plus
// 1e-3 per unit of length; arcs: the box of their circle, which moves by at most 1e-4 between
// partners; circles and ellipses: the centre; polylines: their vertices. Every box takes 1e-3
// more and a share of its coordinates' size for rounding. A NaN box, which meets every box,
// for the classes and shapes without such a bound (other classes, zero-length lines, an
// empty polyline, bounds that are no finite numbers).
Rect2D MergeReach(IPattern const& p, double tol)
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    Rect2D box(none, none, none, none);
    double slack = 1e-3;
    bool finite = true, first = true;
    auto take = [&](Point2D const& a) {
        finite = finite && std::isfinite(a.X()) && std::isfinite(a.Y());
        if (first)
            box = Rect2D(a.X(), a.X(), a.Y(), a.Y());
        else
            box.Unite(Rect2D(a.X(), a.X(), a.Y(), a.Y()));
        first = false;
    };
    std::type_info const& kind = typeid(p);
    if (kind == typeid(LinePattern)) {
        Point2D const s = p.GetStartPoint(), e = p.GetEndPoint();
        double const length = s.DistanceTo(e);
        if (!std::isfinite(tol) || !(length > 1e-9))
            return Rect2D(none, none, none, none);
        take(s);
        take(e);
        slack += std::max(tol, 0.0) + 1e-3 * length;
    } else if (kind == typeid(ArcPattern)) {
        Point2D const c = p.GetBasePoint();
        double const r = dynamic_cast<ArcPattern const&>(p).GetRadius();
        take(Point2D(c.X() - r, c.Y() - r));
        take(Point2D(c.X() + r, c.Y() + r));
    } else if (kind == typeid(CirclePattern) || kind == typeid(EllipsePattern)) {
        take(p.GetBasePoint());
    } else if (kind == typeid(PolygonPattern)) {
        LineArc2DListPtr const elements = dynamic_cast<PolygonPattern const&>(p).GetConnectedLineArc2Ds();
        if (!elements)
            return Rect2D(none, none, none, none);
        for (boost::shared_ptr<ILineArc2D> const& e : *elements) {
            take(e->GetStartPoint());
            take(e->GetEndPoint());
        }
    }
    if (first || !finite)
        return Rect2D(none, none, none, none);
    double const size = std::max({std::fabs(box.GetXMin()), std::fabs(box.GetXMax()), std::fabs(box.GetYMin()),
                                  std::fabs(box.GetYMax())});
    if (!std::isfinite(slack + 1e-9 * size))
        return Rect2D(none, none, none, none);
    box.Expand(slack + 1e-9 * size);
    return box;
}

// inner lies inside outer; a NaN outer holds everything, a NaN inner lies in nothing else.
bool Within(Rect2D const& inner, Rect2D const& outer)
{
    if (std::isnan(outer.GetXMin()))
        return true;
    return outer.GetXMin() <= inner.GetXMin() && inner.GetXMax() <= outer.GetXMax() &&
           outer.GetYMin() <= inner.GetYMin() && inner.GetYMax() <= outer.GetYMax();
}

} // namespace

bool PatternProcessor::IsTinyPattern(IPattern const& p, double size)
{
    PatternCachePtr const cache = p.GetCacheData();
    return cache && cache->GetRect().InRange(size, size);
}

void PatternProcessor::RemoveTinyPatterns(PatternListPtr const& patterns, double size)
{
    patterns->erase(std::remove_if(patterns->begin(), patterns->end(),
                                   [size](IPatternPtr const& p) { return IsTinyPattern(*p, size); }),
                    patterns->end());
}

void PatternProcessor::RemoveTinyPatterns(std::vector<PolygonPatternPtr>& polylines, double size)
{
    polylines.erase(std::remove_if(polylines.begin(), polylines.end(),
                                   [size](PolygonPatternPtr const& p) { return IsTinyPattern(*p, size); }),
                    polylines.end());
}

void PatternProcessor::MergePattern(PatternListPtr const& patterns, double tol, std::vector<int64_t>& removedIDs)
{
    PatternList& v = *patterns;
    size_t const n = v.size();
    std::vector<Rect2D> reach(n);
    for (size_t i = 0; i < n; ++i)
        reach[i] = MergeReach(*v[i], tol);
    RectGrid const grid(reach);
    std::vector<char> gone(n, 0);
    std::vector<size_t> cands, more;
    for (size_t i = 0; i < n; ++i) {
        if (gone[i])
            continue;
        IPatternPtr const p = v[i];
        tagPatternType const type = p->GetPatternType();
        // Every later pattern whose reach meets this one's, in list order; when a merge grows
        // this pattern, those its new reach adds join the rest of the queue.
        Rect2D asked = reach[i];
        grid.Meeting(asked, cands);
        size_t at = static_cast<size_t>(std::upper_bound(cands.begin(), cands.end(), i) - cands.begin());
        while (at < cands.size()) {
            size_t const k = cands[at++];
            IPatternPtr const q = v[k];
            if (gone[k] || q->GetPatternType() != type)
                continue;
            bool absorbed = p->IsDuplicate(q) != 0;
            bool grown = false;
            if (!absorbed && type == PATTERN_LINE) {
                if (LinePatternPtr const line = boost::dynamic_pointer_cast<LinePattern>(p))
                    absorbed = grown = line->MergeWith(q, tol) != 0;
            } else if (!absorbed && type == PATTERN_ARC) {
                if (ArcPatternPtr const arc = boost::dynamic_pointer_cast<ArcPattern>(p))
                    absorbed = grown = arc->MergeWith(q) != 0;
            }
            if (!absorbed)
                continue;
            removedIDs.push_back(q->GetID());
            gone[k] = 1;
            if (!grown)
                continue;
            Rect2D const now = MergeReach(*p, tol);
            if (Within(now, asked))
                continue;
            asked = now;
            grid.Meeting(asked, more);
            more.erase(more.begin(), std::upper_bound(more.begin(), more.end(), k));
            std::vector<size_t> rest;
            rest.reserve(cands.size() - at + more.size());
            std::set_union(cands.begin() + static_cast<std::ptrdiff_t>(at), cands.end(), more.begin(), more.end(),
                           std::back_inserter(rest));
            cands.swap(rest);
            at = 0;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!gone[i])
            v[kept++] = v[i];
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(kept), v.end());
}

bool PatternProcessor::AdjustOriginToLB(PatternListPtr const& patterns)
{
    if (patterns->empty())
        return false;
    Rect2D const box = patterns->GetRectBox();
    if (box.GetXMin() == 0.0 && box.GetYMin() == 0.0)
        return false;
    Matrix2D m;
    m.Transfer(Vector2D(-box.GetXMin(), -box.GetYMin()));
    patterns->Transform(m, 1);
    return true;
}

bool PatternProcessor::TwoPolygonPatOverlapped(PolygonPattern const& a, PolygonPattern const& b)
{
    Rect2D const ra = PatternBox(a), rb = PatternBox(b);
    if (!NearInProcessor(ra.GetXMin(), rb.GetXMin()) || !NearInProcessor(ra.GetXMax(), rb.GetXMax()) || !NearInProcessor(ra.GetYMin(), rb.GetYMin()) ||
        !NearInProcessor(ra.GetYMax(), rb.GetYMax()))
        return false;
    LineArc2DList const& ea = Expansion(a);
    LineArc2DList const& eb = Expansion(b);
    if (!NearInProcessor(ea.GetTotalLength(), eb.GetTotalLength()) || ea.size() != eb.size())
        return false;

    LineArc2DList const& la = *a.GetConnectedLineArc2Ds();
    LineArc2DList const& lb = *b.GetConnectedLineArc2Ds();
    if (la.empty() || lb.empty()) {
        DebugWarner::Warn(EmptyPolylineWarning);
        return false;
    }
    Point2D const s = la.front()->GetStartPoint(), e = la.front()->GetEndPoint();
    return std::any_of(lb.begin(), lb.end(), [&](boost::shared_ptr<ILineArc2D> const& x) {
        Point2D const xs = x->GetStartPoint(), xe = x->GetEndPoint();
        return (s.IsEqual(xs, kSameTol) && e.IsEqual(xe, kSameTol)) ||
               (s.IsEqual(xe, kSameTol) && e.IsEqual(xs, kSameTol));
    });
}

void PatternProcessor::DeleteOverlappedPolygonPats(std::vector<PolygonPatternPtr>& polylines)
{
    if (polylines.size() < 2)
        return;
    // Overlapping polylines have boxes that agree within 1e-4.
    std::vector<PolylineFigures> figures;
    CopyClasses const copies = CopiesOf(polylines, &figures);
    std::vector<BoxBounds> boxes;
    boxes.reserve(polylines.size());
    for (PolylineFigures const& f : figures)
        boxes.push_back(BoxBounds{f.box.GetXMin(), f.box.GetXMax(), f.box.GetYMin(), f.box.GetYMax()});
    figures = std::vector<PolylineFigures>();
    std::vector<char> const later =
        LaterOnesMatched(copies, boxes, kPatternProcessorSweepSlack, [&](size_t i, size_t j) {
            return TwoPolygonPatOverlapped(*polylines[i], *polylines[j]);
        });
    std::set<int64_t> gone;
    for (size_t k = 0; k < polylines.size(); ++k)
        if (later[k])
            gone.insert(polylines[k]->GetID());
    RemoveByID(polylines, gone);
}

namespace {

// The rest of PolygonPat1_isPartOf_polygonPat2 once its figures agree: a's vertices and middle
// points lie within tol of b.
bool PolylinePointsLieOn(PolygonPattern const& a, PolygonPattern const& b, double tol)
{
    LineArc2DList const& la = *a.GetConnectedLineArc2Ds();
    LineArc2DList const& lb = *b.GetConnectedLineArc2Ds();
    auto onB = [&](Point2D const& p) { return lb.GetClosestDis(p) <= tol; };
    for (size_t i = 0; i < la.size(); ++i) {
        if (!onB(la[i]->GetStartPoint()) || !onB(MiddleOf(*la[i])))
            return false;
        if (i + 1 == la.size() && !onB(la[i]->GetEndPoint()))
            return false;
    }
    return true;
}

} // namespace

bool PatternProcessor::PolygonPat1_isPartOf_polygonPat2(PolygonPattern const& a, PolygonPattern const& b, double tol)
{
    if (!PatternBox(b).IncludeRect(PatternBox(a)))
        return false;
    LineArc2DList const& ea = Expansion(a);
    LineArc2DList const& eb = Expansion(b);
    if (eb.size() < ea.size() || !(eb.GetTotalLength() > ea.GetTotalLength()))
        return false;
    return PolylinePointsLieOn(a, b, tol);
}

void PatternProcessor::DeleteOverlappedPolygonPatsEx(std::vector<PolygonPatternPtr>& polylines, double tol)
{
    if (polylines.size() < 2)
        return;
    // Copies of one polyline are never part of each other (the longer one must be strictly
    // longer), and of two classes of copies the shorter goes whole when it lies on the
    // longer, whichever of a pair came first: each pair of classes is tested once.
    // What the containment test reads first, taken with the keys from each polyline's cache:
    // its box, element count and length; a pair of classes that these refuse is refused
    // without the test.
    std::vector<PolylineFigures> all;
    CopyClasses const classes = CopiesOf(polylines, &all, true);
    std::vector<PolygonPatternPtr> firsts;
    std::vector<PolylineFigures> figures;
    std::vector<XRange> xs, ys;
    firsts.reserve(classes.size());
    figures.reserve(classes.size());
    xs.reserve(classes.size());
    ys.reserve(classes.size());
    for (size_t c = 0; c < classes.size(); ++c) {
        firsts.push_back(polylines[classes[c].front()]);
        PolylineFigures const& f = all[classes[c].front()];
        figures.push_back(f);
        xs.push_back(XRange{f.box.GetXMin(), f.box.GetXMax()});
        ys.push_back(XRange{std::min(f.box.GetYMin(), f.box.GetYMax()), std::max(f.box.GetYMin(), f.box.GetYMax())});
    }
    all = std::vector<PolylineFigures>();
    auto mayLieOn = [&](size_t a, size_t b) {
        PolylineFigures const& fa = figures[a];
        PolylineFigures const& fb = figures[b];
        return fb.box.IncludeRect(fa.box) && fb.elements >= fa.elements && fb.length > fa.length;
    };
    std::set<int64_t> gone;
    auto drop = [&](std::span<size_t const> c) {
        for (size_t k : c)
            gone.insert(polylines[k]->GetID());
    };
    // Pairs whose y ranges lie farther apart than the slack are not visited: neither box can
    // include the other.
    ForPairsOfMeetingBoxes(xs, &ys, kPatternProcessorSweepSlack, [&](size_t i, size_t j) {
        // mayLieOn is the containment test's own first part, on the figures taken once.
        if (mayLieOn(i, j) && PolylinePointsLieOn(*firsts[i], *firsts[j], tol))
            drop(classes[i]);
        else if (mayLieOn(j, i) && PolylinePointsLieOn(*firsts[j], *firsts[i], tol))
            drop(classes[j]);
    });
    RemoveByID(polylines, gone);
}

void PatternProcessor::Explode(PatternListPtr const& patterns, IntegerListPtr const& typeCodes)
{
    patterns->erase(std::remove_if(patterns->begin(), patterns->end(),
                                   [&](IPatternPtr const& p) { return typeCodes->Include(p->GetPatternType()) != 0; }),
                    patterns->end());
}

void PatternProcessor::RemoveTinyPatInOpenLoops(PatternListPtr const& patterns, PatternLoopListPtr const& loops,
                                                double size)
{
    PatternListPtr const tiny = boost::make_shared<PatternList>();
    for (IPatternLoopPtr const& loop : *loops) {
        if (!loop->IsOpenPath(0.0001))
            continue;
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
            if (IsTinyPattern(*node->GetPattern(), size))
                tiny->push_back(node->GetPattern());
        }
    }
    if (!tiny->empty())
        patterns->RemovePatterns(tiny);
}

void PatternProcessor::PrintLineArcPatPt(PatternListPtr const& patterns)
{
    for (IPatternPtr const& p : *patterns) {
        if (p->GetPatternType() != PATTERN_LINE && p->GetPatternType() != PATTERN_ARC)
            continue;
        Point2D const s = p->GetStartPoint(), e = p->GetEndPoint();
        static_cast<void>(s);
        static_cast<void>(e);
    }
}

void PatternProcessor::DisplayLineArcPatPt(PatternListPtr const& patterns)
{
    std::unique_ptr<IGeomScene> scene = IGeomVisualizer::Scene("Display LineArc Pattern Pt");
    if (!scene)
        return;
    for (size_t i = 0; i < patterns->size(); ++i) {
        IPattern const& p = *(*patterns)[i];
        bool const lineOrArc = p.GetPatternType() == PATTERN_LINE || p.GetPatternType() == PATTERN_ARC;
        boost::shared_ptr<Line2D> const chord = lineOrArc ? boost::make_shared<Line2D>(p.GetStartPoint(), p.GetEndPoint())
                                                          : boost::make_shared<Line2D>(Point2D(), Point2D());
        scene->AddLine(chord, 255, static_cast<int>(i));
    }
    scene->Show();
}

} // namespace Quorvant
