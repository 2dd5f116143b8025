// Splitting a self-crossing offset loop into the closed loops it encloses: every element is cut
// where it crosses another one, line pieces lying on top of each other in opposite directions
// (a spike run out and back) are dropped, and the pieces are chained, turning onto the other
// element at every crossing and changing places once where the loop runs along itself.
#include "geometryfeature/PatternLoopProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/EndPointGrid.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/Point2DList.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

namespace Quorvant {

namespace {

double const kPatternLoopProcessorSubLoopsCrossTol = 1e-4;
double const kSubLoopSweepSlack = 1e-9;
double const kMinCut = 1e-9;
double const kMaxCut = 0.999999999;

bool Touch(Point2D const& a, Point2D const& b)
{
    return a.IsEqual(b, kPatternLoopProcessorSubLoopsCrossTol);
}

// The start and end points of the pieces, in list order.
void PieceEnds(LoopGeomInfoList const& list, std::vector<Point2D>& starts, std::vector<Point2D>& ends)
{
    starts.clear();
    ends.clear();
    for (LoopGeomInfoPtr const& r : list) {
        starts.push_back(r->GetLineArc2D()->GetStartPoint());
        ends.push_back(r->GetLineArc2D()->GetEndPoint());
    }
}

void AddCut(LoopGeomInfo& record, Point2D const& p)
{
    double const t = record.GetLineArc2D()->GetPercentByPoint(p);
    if (t > kMinCut && t < kMaxCut)
        record.AddCutPercent(t);
}

// The signed distance of p from the line through l, positive on its left.
double SideOf(Line2D const& l, Point2D const& p)
{
    Vector2D const& v = l.GetBaseVector();
    double const len = v.Length();
    return len > 0 ? v.CrossProduct(Vector2D(l.GetStartPoint(), p)) / len : 0;
}

// The whole of l lies farther than reach from the line through m, on one side.
bool OffLine(Line2D const& m, Line2D const& l, double reach)
{
    if (m.GetBaseVector().Length() <= 0)
        return false;
    double const s = SideOf(m, l.GetStartPoint()), e = SideOf(m, l.GetEndPoint());
    return (s > reach && e > reach) || (s < -reach && e < -reach);
}

// The whole of l lies farther than reach from the circle of a: outside or inside it.
bool OffCircle(Arc2D const& a, Line2D const& l, double reach)
{
    Point2D const& c = a.GetCenterPoint();
    double const r = a.GetRadius();
    if (l.Distance(c) > r + reach)
        return true;
    return std::max(c.DistanceTo(l.GetStartPoint()), c.DistanceTo(l.GetEndPoint())) < r - reach;
}

// Whether no point of a comes within reach of b, by a test of the lines and circles that
// carry them: a pair this passes may still be apart; the crossing test decides those.
bool PlainlyApart(ILineArc2D const& a, ILineArc2D const& b, double reach)
{
    bool const aLine = a.GetType() == LINE_2D, bLine = b.GetType() == LINE_2D;
    bool const aArc = a.GetType() == ARC_2D, bArc = b.GetType() == ARC_2D;
    if (aLine && bLine) {
        Line2D const& la = static_cast<Line2D const&>(a);
        Line2D const& lb = static_cast<Line2D const&>(b);
        return OffLine(la, lb, reach) || OffLine(lb, la, reach);
    }
    if (aArc && bLine)
        return OffCircle(static_cast<Arc2D const&>(a), static_cast<Line2D const&>(b), reach);
    if (aLine && bArc)
        return OffCircle(static_cast<Arc2D const&>(b), static_cast<Line2D const&>(a), reach);
    if (aArc && bArc) {
        Arc2D const& p = static_cast<Arc2D const&>(a);
        Arc2D const& q = static_cast<Arc2D const&>(b);
        double const h = p.GetCenterPoint().DistanceTo(q.GetCenterPoint());
        double const r = p.GetRadius(), r2 = q.GetRadius();
        return h > r + r2 + 2 * reach || h < std::fabs(r - r2) - 2 * reach;
    }
    return false;
}

} // namespace

LineArc2DListPtr PatternLoopProcessor::CopyToLineArc2DList(LoopGeomInfoListPtr const& records)
{
    LineArc2DListPtr curves(new LineArc2DList);
    curves->reserve(records->size());
    for (LoopGeomInfoPtr const& r : *records)
        curves->push_back(r->GetLineArc2D());
    return curves;
}

LoopGeomInfoListPtr PatternLoopProcessor::CutLoopGeomInfosAtCrossPts(LoopGeomInfoListPtr const& records)
{
    LoopGeomInfoList& list = *records;
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetIndex(static_cast<int>(i));

    // Sweep in x: only elements whose x ranges overlap are intersected, and of those only
    // the ones whose y ranges come within the tolerance and that are not plainly apart (every
    // point the crossing test reports lies within the tolerance of both).
    std::stable_sort(list.begin(), list.end(), &LoopGeomInfo::XMinLess);
    std::vector<Rect2D> boxes;
    boxes.reserve(list.size());
    for (LoopGeomInfoPtr const& r : list)
        boxes.push_back(r->GetLineArc2D()->GetRectBox());
    double const reach = 2 * kPatternLoopProcessorSubLoopsCrossTol;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        Rect2D const& bi = boxes[i];
        double const xMax = bi.GetXMax() + kSubLoopSweepSlack;
        double const yMin = bi.GetYMin() - reach, yMax = bi.GetYMax() + reach;
        ILineArc2D const& ci = *list[i]->GetLineArc2D();
        for (size_t j = i + 1; j < list.size() && boxes[j].GetXMin() <= xMax; ++j) {
            if (boxes[j].GetYMin() > yMax || boxes[j].GetYMax() < yMin)
                continue;
            ILineArc2D const& cj = *list[j]->GetLineArc2D();
            if (PlainlyApart(ci, cj, reach))
                continue;
            boost::shared_ptr<Point2DList> const pts = ci.GetCrossPt(&cj, kPatternLoopProcessorSubLoopsCrossTol);
            for (Point2D const& p : *pts) {
                AddCut(*list[i], p);
                AddCut(*list[j], p);
            }
        }
    }
    std::stable_sort(list.begin(), list.end(), &LoopGeomInfo::IndexLess);

    LoopGeomInfoListPtr pieces(new LoopGeomInfoList);
    for (LoopGeomInfoPtr const& r : list) {
        boost::shared_ptr<ILineArc2D> const curve = r->GetLineArc2D();
        std::vector<boost::shared_ptr<ILineArc2D>> cut;
        if (auto line = boost::dynamic_pointer_cast<Line2D>(curve)) {
            boost::shared_ptr<Line2DList> const parts = line->CutLineWithPercent(r->GetCutPercents());
            cut.assign(parts->begin(), parts->end());
        } else if (auto arc = boost::dynamic_pointer_cast<Arc2D>(curve)) {
            boost::shared_ptr<Arc2DList> const parts = arc->CutArcWithPercent(r->GetCutPercents());
            cut.assign(parts->begin(), parts->end());
        }
        for (boost::shared_ptr<ILineArc2D> const& c : cut) {
            LoopGeomInfoPtr piece(new LoopGeomInfo(c, r->GetLoopNode()));
            piece->SetIndex(r->GetIndex());
            pieces->push_back(piece);
        }
    }
    return pieces;
}

void PatternLoopProcessor::RemoveOverlappedLines(LoopGeomInfoListPtr const& pieces)
{
    LoopGeomInfoList& list = *pieces;
    // A line lying on another has its start within reach of one of the other's ends: the
    // grid of the ends names the candidates, and the test is the same as between all pairs.
    // The ends and kinds are read from flat copies, not through every piece's curve.
    std::vector<Point2D> starts, ends;
    PieceEnds(list, starts, ends);
    std::vector<char> line(list.size());
    for (size_t a = 0; a < list.size(); ++a)
        line[a] = list[a]->GetLineArc2D()->GetType() == LINE_2D ? 1 : 0;
    EndPointGrid const grid(starts, ends, kPatternLoopProcessorSubLoopsCrossTol);
    std::vector<char> marked(list.size(), 0);
    bool any = false;
    std::vector<size_t> near;
    for (size_t a = 0; a < list.size(); ++a) {
        if (!line[a])
            continue;
        near.clear();
        grid.AppendNear(starts[a], near);
        for (size_t b : near) {
            if (b == a || !line[b])
                continue;
            if (Touch(starts[a], ends[b]) && Touch(ends[a], starts[b])) {
                marked[a] = marked[b] = 1;
                any = true;
            }
        }
    }
    if (!any)
        return;
    size_t kept = 0;
    for (size_t a = 0; a < list.size(); ++a)
        if (!marked[a])
            list[kept++] = std::move(list[a]);
    list.resize(kept);
}

std::vector<LoopGeomInfoListPtr> PatternLoopProcessor::BuildSubLoops(LoopGeomInfoListPtr const& pieces)
{
    RemoveOverlappedLines(pieces);
    LoopGeomInfoList& list = *pieces;
    std::vector<LoopGeomInfoListPtr> result;
    size_t const n = list.size();
    if (n == 0)
        return result;

    // The pieces not yet chained (positions after i) with an end near the chain's ends come
    // from a grid of the ends; of those, the last in list order that joins is taken. Their
    // ends and sources are kept in flat copies, swapped with the list.
    std::vector<Point2D> starts, ends;
    PieceEnds(list, starts, ends);
    // A piece may follow another when the source at its start differs from the one at the
    // other's end: no chain runs on along the element it came on. Two line pieces on top of
    // each other in the same direction are where the loop runs along itself: the chains
    // change places there once, each copy taking the other's predecessor (A B .. C D, with
    // B on C, gives the loops B .. and C D .. A), so each copy's start refuses the source
    // of its own predecessor in the list and its end the source after the other copy.
    std::vector<int> startTags(n), endTags(n);
    for (size_t k = 0; k < n; ++k)
        startTags[k] = endTags[k] = list[k]->GetIndex();
    {
        EndPointGrid const pairs(starts, ends, kPatternLoopProcessorSubLoopsCrossTol);
        std::vector<size_t> close;
        for (size_t a = 0; a < n; ++a) {
            if (list[a]->GetLineArc2D()->GetType() != LINE_2D)
                continue;
            close.clear();
            pairs.AppendNear(starts[a], close);
            std::sort(close.begin(), close.end());
            for (size_t b : close) {
                if (b <= a || list[b]->GetLineArc2D()->GetType() != LINE_2D || !Touch(starts[a], starts[b]) ||
                    !Touch(ends[a], ends[b]))
                    continue;
                startTags[a] = list[(a + n - 1) % n]->GetIndex();
                endTags[a] = list[(b + 1) % n]->GetIndex();
                startTags[b] = list[(b + n - 1) % n]->GetIndex();
                endTags[b] = list[(a + 1) % n]->GetIndex();
            }
        }
    }
    auto swapPieces = [&](size_t a, size_t b) {
        std::swap(list[a], list[b]);
        std::swap(starts[a], starts[b]);
        std::swap(ends[a], ends[b]);
        std::swap(startTags[a], startTags[b]);
        std::swap(endTags[a], endTags[b]);
    };
    EndPointGrid grid(starts, ends, kPatternLoopProcessorSubLoopsCrossTol);
    std::vector<size_t> near;
    // The chain grows at both ends: a deque of positions, copied out when it closes. Every
    // position in it is at most i, and those never move again.
    std::deque<size_t> chain{0};
    size_t i = 0;
    grid.Remove(0);
    // Closes the chain when asked, then starts the next one at piece i; false when none is
    // left.
    auto nextChain = [&](bool closed) {
        if (closed) {
            LoopGeomInfoListPtr loop(new LoopGeomInfoList);
            loop->reserve(chain.size());
            for (size_t k : chain)
                loop->push_back(list[k]);
            result.push_back(loop);
        }
        ++i;
        if (i >= n)
            return false;
        grid.Remove(i);
        chain.assign(1, i);
        return true;
    };

    for (;;) {
        Point2D const s = starts[chain.front()];
        Point2D const e = ends[chain.back()];
        int const frontSource = startTags[chain.front()];
        int const backSource = endTags[chain.back()];
        size_t best = n;
        bool inFront = false;
        near.clear();
        grid.AppendNear(s, near);
        grid.AppendNear(e, near);
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        for (auto it = near.rbegin(); it != near.rend() && best == n; ++it) {
            size_t const k = *it;
            if (k <= i)
                break;
            if (Touch(ends[k], s) && endTags[k] != frontSource) {
                best = k;
                inFront = true;
            } else if (Touch(starts[k], e) && startTags[k] != backSource) {
                best = k;
                inFront = false;
            }
        }
        if (best == n) {
            if (!nextChain(Touch(s, e)))
                break;
            continue;
        }
        swapPieces(best, i + 1);
        grid.Swap(best, i + 1);
        ++i;
        if (inFront)
            chain.push_front(i);
        else
            chain.push_back(i);
        grid.Remove(i);
        Point2D const s2 = starts[chain.front()];
        Point2D const e2 = ends[chain.back()];
        if (s2.IsEqual(e2, kPatternLoopProcessorSubLoopsCrossTol) && !nextChain(true))
            break;
    }
    return result;
}

} // namespace Quorvant
