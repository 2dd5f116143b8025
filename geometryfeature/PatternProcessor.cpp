#include "geometryfeature/PatternProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/IGeomVisualizer.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/XRangeSweep.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace Quorvant {

namespace {

constexpr double kSameTol = 0.0001;

bool IsTiny(IPattern const& p, double size)
{
    PatternCachePtr const cache = p.GetCacheData();
    return cache && cache->GetRect().InRange(size, size);
}

LineArc2DList const& Expansion(PolygonPattern const& p)
{
    static LineArc2DList const none;
    PatternCachePtr const cache = p.GetCacheData();
    return cache && cache->GetLineArc2DList() ? *cache->GetLineArc2DList() : none;
}

Rect2D Box(IPattern const& p)
{
    PatternCachePtr const cache = p.GetCacheData();
    return cache ? cache->GetRect() : Rect2D();
}

bool Near(double a, double b)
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
constexpr double kSweepSlack = 1e-3;

std::vector<XRange> XRangesOf(std::vector<PolygonPatternPtr> const& polylines)
{
    std::vector<XRange> ranges;
    ranges.reserve(polylines.size());
    for (PolygonPatternPtr const& p : polylines) {
        Rect2D const r = Box(*p);
        ranges.push_back(XRange{r.GetXMin(), r.GetXMax()});
    }
    return ranges;
}

std::vector<XRange> YRangesOf(std::vector<PolygonPatternPtr> const& polylines)
{
    std::vector<XRange> ranges;
    ranges.reserve(polylines.size());
    for (PolygonPatternPtr const& p : polylines) {
        Rect2D const r = Box(*p);
        ranges.push_back(XRange{std::min(r.GetYMin(), r.GetYMax()), std::max(r.GetYMin(), r.GetYMax())});
    }
    return ranges;
}

// The y ranges of a pair the sweep met lie farther apart than its slack: neither box can agree
// with or include the other. A bound that is no number is never apart.
bool YApart(XRange const& a, XRange const& b)
{
    return a.lo - b.hi > kSweepSlack || b.lo - a.hi > kSweepSlack;
}

void RemoveByID(std::vector<PolygonPatternPtr>& polylines, std::set<int64_t> const& ids)
{
    if (ids.empty())
        return;
    polylines.erase(std::remove_if(polylines.begin(), polylines.end(),
                                   [&](PolygonPatternPtr const& p) { return ids.count(p->GetID()) != 0; }),
                    polylines.end());
}

} // namespace

void PatternProcessor::RemoveTinyPatterns(PatternListPtr const& patterns, double size)
{
    patterns->erase(std::remove_if(patterns->begin(), patterns->end(),
                                   [size](IPatternPtr const& p) { return IsTiny(*p, size); }),
                    patterns->end());
}

void PatternProcessor::RemoveTinyPatterns(std::vector<PolygonPatternPtr>& polylines, double size)
{
    polylines.erase(std::remove_if(polylines.begin(), polylines.end(),
                                   [size](PolygonPatternPtr const& p) { return IsTiny(*p, size); }),
                    polylines.end());
}

void PatternProcessor::MergePattern(PatternListPtr const& patterns, double tol, std::vector<int64_t>& removedIDs)
{
    PatternList& v = *patterns;
    for (size_t i = 0; i < v.size(); ++i) {
        IPatternPtr const p = v[i];
        tagPatternType const type = p->GetPatternType();
        for (size_t k = i + 1; k < v.size();) {
            IPatternPtr const q = v[k];
            bool absorbed = false;
            if (q->GetPatternType() == type) {
                absorbed = p->IsDuplicate(q) != 0;
                if (!absorbed && type == PATTERN_LINE) {
                    if (LinePatternPtr const line = boost::dynamic_pointer_cast<LinePattern>(p))
                        absorbed = line->MergeWith(q, tol) != 0;
                } else if (!absorbed && type == PATTERN_ARC) {
                    if (ArcPatternPtr const arc = boost::dynamic_pointer_cast<ArcPattern>(p))
                        absorbed = arc->MergeWith(q) != 0;
                }
            }
            if (!absorbed) {
                ++k;
                continue;
            }
            removedIDs.push_back(q->GetID());
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
}

void PatternProcessor::AdjustOriginToLB(PatternListPtr const& patterns)
{
    if (patterns->empty())
        return;
    Rect2D const box = patterns->GetRectBox();
    Matrix2D m;
    m.Transfer(Vector2D(-box.GetXMin(), -box.GetYMin()));
    patterns->Transform(m, 1);
}

bool PatternProcessor::TwoPolygonPatOverlapped(PolygonPattern const& a, PolygonPattern const& b)
{
    Rect2D const ra = Box(a), rb = Box(b);
    if (!Near(ra.GetXMin(), rb.GetXMin()) || !Near(ra.GetXMax(), rb.GetXMax()) || !Near(ra.GetYMin(), rb.GetYMin()) ||
        !Near(ra.GetYMax(), rb.GetYMax()))
        return false;
    LineArc2DList const& ea = Expansion(a);
    LineArc2DList const& eb = Expansion(b);
    if (!Near(ea.GetTotalLength(), eb.GetTotalLength()) || ea.size() != eb.size())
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
    std::set<int64_t> gone;
    std::vector<XRange> const ys = YRangesOf(polylines);
    ForPairsOfMeetingRanges(XRangesOf(polylines), kSweepSlack, [&](size_t i, size_t j) {
        if (YApart(ys[i], ys[j]))
            return;
        if (TwoPolygonPatOverlapped(*polylines[i], *polylines[j]))
            gone.insert(polylines[j]->GetID());
    });
    RemoveByID(polylines, gone);
}

bool PatternProcessor::PolygonPat1_isPartOf_polygonPat2(PolygonPattern const& a, PolygonPattern const& b, double tol)
{
    if (!Box(b).IncludeRect(Box(a)))
        return false;
    LineArc2DList const& ea = Expansion(a);
    LineArc2DList const& eb = Expansion(b);
    if (eb.size() < ea.size() || !(eb.GetTotalLength() > ea.GetTotalLength()))
        return false;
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

void PatternProcessor::DeleteOverlappedPolygonPatsEx(std::vector<PolygonPatternPtr>& polylines, double tol)
{
    if (polylines.size() < 2)
        return;
    std::set<int64_t> gone;
    std::vector<XRange> const ys = YRangesOf(polylines);
    ForPairsOfMeetingRanges(XRangesOf(polylines), kSweepSlack, [&](size_t i, size_t j) {
        if (YApart(ys[i], ys[j]))
            return;
        if (PolygonPat1_isPartOf_polygonPat2(*polylines[i], *polylines[j], tol))
            gone.insert(polylines[i]->GetID());
        else if (PolygonPat1_isPartOf_polygonPat2(*polylines[j], *polylines[i], tol))
            gone.insert(polylines[j]->GetID());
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
            if (IsTiny(*node->GetPattern(), size))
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
