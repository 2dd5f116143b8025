/*
 * Moves the start points of closed loops so that the rapid move to the next sequence does not
 * cross the loop just cut. AdjustStartCutPts goes through neighbouring pairs; for each,
 * AdjustLoopStartCutPt asks CountMoveCrossings whether there is anything to do, gets new starts
 * from CalcCandidateStartCutPts and tries the nearest free ones. The chosen start, and the leads
 * when a fit function is given, are written into the loop's start cut object. Its cache must be
 * updated after each such change, since the loop instance's points are read again afterwards.
 */
#include "cutsequence/StartCutPtAdjuster.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/CollisionAvoidParam.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "machinelib/ClonePart.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

constexpr double Pi = std::numbers::pi;

// The crossings of the move with the contour, points that compare equal (Point2D::operator<
// with its 1e-4 band, which is no strict weak ordering) counted once.
size_t CountCrossings(Line2D const& move, LineArc2DList const& contour)
{
    Point2DList kept;
    for (auto const& element : contour) {
        boost::shared_ptr<Point2DList> pts = move.GetCrossPt(element.get(), 1e-4);
        if (!pts)
            continue;
        for (Point2D const& p : *pts) {
            bool known = false;
            // A move through a contour corner hits both elements that meet there. Counting that
            // point once keeps a move that merely leaves from a corner at 1 crossing and not 2.
            for (Point2D const& k : kept)
                known = known || (!(p < k) && !(k < p));
            if (!known)
                kept.push_back(p);
        }
    }
    return kept.size();
}

// Moves a position near an end exactly onto it: 0.99995 becomes 1 and 0.00005 becomes 0. A value
// of exactly 0.5 goes to 0.
PatternPosition SnappedToEnd(PatternPosition pos)
{
    pos.SetPercent(pos.GetPercent() > 0.5 ? 1.0 : 0.0);
    return pos;
}

// A corner start is described from both sides: by its position on the given pattern and by the
// position of the same corner on the neighbouring pattern, which is looked up here.
IPatternLoopStartCutPtPtr CornerAt(IPatternLoopPtr const& loop, Point2D const& corner, int64_t id,
                                   PatternPosition const& pos, int follow)
{
    int64_t nextID = -1;
    PatternPosition nextPos;
    PatternLoopProcessor::GetNextCornerGeomPos(loop, corner, id, pos, nextID, nextPos);
    return boost::make_shared<CornerStartCutPt>(id, pos, nextID, nextPos, follow);
}

// The end of the pattern that makes a corner start point: on a loop whose material lies inside
// it (the outline, an island) an end whose inside angle is at most pi, on a hole one of at
// least pi; of two the one nearer to h (the end point on a tie).
boost::shared_ptr<Point2D> UsableEnd(IPatternLoopPtr const& loop, IPattern const& pattern, Point2D const& h)
{
    bool const boundary = loop->IsMaterialInside();
    auto usable = [&](Point2D const& end) {
        double const angle = PatternLoopProcessor::GetAngAtLoopCorner(loop, end);
        // The tolerance works against the end on both kinds of loop, so a straight joint with an
        // angle of pi is refused by both. A square corner with an inside angle of pi / 2 is usable
        // on an outline but not on a hole.
        return boundary ? angle + 1e-4 <= Pi : angle - 1e-4 >= Pi;
    };
    Point2D const s = pattern.GetStartPoint(), e = pattern.GetEndPoint();
    bool const sUsable = usable(s), eUsable = usable(e);
    if (sUsable && eUsable)
        return boost::make_shared<Point2D>(s.DistanceTo(h) < e.DistanceTo(h) ? s : e);
    if (sUsable)
        return boost::make_shared<Point2D>(s);
    if (eUsable)
        return boost::make_shared<Point2D>(e);
    return boost::shared_ptr<Point2D>();
}

} // namespace

void StartCutPtAdjuster::AdjustStartCutPts(CollisionAvoidParam const& param, CutSequenceList const& seqs,
                                           LeadFit const& fit)
{
    // Runs from the back because moving a loop's start also changes the point that the move before
    // it heads for. With 4 sequences the pairs are (2, 3), (1, 2) and (0, 1), so the next sequence
    // is already settled when its predecessor is adjusted. The last sequence keeps its start, and
    // a list of 0 or 1 gives no pair.
    for (size_t i = seqs.size(); i-- > 1;) {
        auto const prev = boost::dynamic_pointer_cast<LoopSequence>(seqs[i - 1]);
        if (!prev || !prev->GetLoopInst() || !seqs[i])
            continue;
        IPatternLoopPtr const loop = prev->GetLoopInst()->CachedLoop();
        if (!loop)
            continue;
        // With this setting outlines keep their start and only the other loops are adjusted.
        if (loop->IsBoundaryLoop() && param.GetAdjustStartCutPtType() == ADJUST_INNER_HOLES)
            continue;
        // The start can be moved around a closed contour only; an open path has to begin at one of
        // its ends.
        if (loop->IsOpenPath(1e-4))
            continue;
        AdjustLoopStartCutPt(*seqs[i], *prev, fit);
    }
}

// Gives 0 as well when the loop or its cache is missing, which the caller treats like a move with
// nothing in its way.
size_t StartCutPtAdjuster::CountMoveCrossings(ICutSequence const& next, LoopSequence const& prev)
{
    LoopInstancePtr const loopInst = prev.GetLoopInst();
    IPatternLoopPtr const loop = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    if (!loop || !loop->GetCacheData())
        return 0;
    // The move starts on the contour, and that point counts too. A count of 1 therefore means the
    // move leaves freely, and 2 means it meets the loop once more.
    Line2D const move(loopInst->GetEndCutPt(1), next.GetFirstCutPt());
    // Cloned because Transform works in place and would shift the contour kept in the loop's
    // cache.
    boost::shared_ptr<LineArc2DList> contour = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
    contour->Transform(loopInst->GetTransformMat());
    return CountCrossings(move, *contour);
}

bool StartCutPtAdjuster::AdjustLoopStartCutPt(ICutSequence const& next, LoopSequence const& prev, LeadFit const& fit)
{
    LoopInstancePtr const loopInst = prev.GetLoopInst();
    IPatternLoopPtr const loop = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    PatternLoopStartCutPtr const startCut = loopInst ? loopInst->CachedStartCut() : PatternLoopStartCutPtr();
    // Returns before anything is changed, so false here means the start was good enough or could
    // not be judged.
    if (!loop || !startCut || !loop->GetCacheData() || CountMoveCrossings(next, prev) <= 1)
        return false;
    Point2D const f = next.GetFirstCutPt();
    Matrix2D const toSheet = loopInst->GetTransformMat();

    IPatternLoopStartCutPtPtr const current = startCut->GetLoopStartCutPt();
    // The new start keeps the kind and the direction flag of the present one. A start that is
    // neither a geometry nor a corner start is replaced by a geometry start with the flag 0.
    bool corner = false;
    int follow = 0;
    if (auto const g = boost::dynamic_pointer_cast<GeometryStartCutPt>(current)) {
        follow = g->GetIsFollowPatternLoopDirection();
    } else if (auto const c = boost::dynamic_pointer_cast<CornerStartCutPt>(current)) {
        corner = true;
        follow = c->GetIsFollowPatternLoopDirection();
    }
    StartCutPtCandidateList const candidates = CalcCandidateStartCutPts(loop, corner, follow);
    if (candidates.empty())
        return false;
    // The candidates from which the move to f leaves the loop without crossing it again,
    // nearest first; a candidate in a notch that opens away from f is passed over. When every
    // candidate's move crosses the loop, the nearest of all.
    boost::shared_ptr<LineArc2DList> contour = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
    contour->Transform(toSheet);
    struct Tried {
        double distance;
        IPatternLoopStartCutPtPtr point;
        Point2D at; // on the sheet
    };
    std::vector<Tried> free;
    // The first distance is only a large bound that a real candidate replaces.
    Tried nearest{4294967295.0, IPatternLoopStartCutPtPtr(), Point2D()};
    for (StartCutPtCandidate const& candidate : candidates) {
        // Candidates are in the loop's own coordinates, while f and the contour are on the sheet,
        // so the point is transformed before distances and crossings are taken.
        Point2D p = candidate.point;
        p *= toSheet;
        double const d = p.DistanceTo(f);
        if (d < nearest.distance)
            nearest = {d, candidate.startCutPt, p};
        if (CountCrossings(Line2D(p, f), *contour) <= 1)
            free.push_back({d, candidate.startCutPt, p});
    }
    // The stable sort keeps the probe order among equal distances, so the choice is the same on
    // each run.
    std::stable_sort(free.begin(), free.end(), [](Tried const& a, Tried const& b) { return a.distance < b.distance; });
    // The candidate list is not empty here, so nearest has been filled and free.front() below is
    // valid.
    if (free.empty())
        free.push_back(nearest);
    // Without a fit function the first choice is taken as it is and the present leads stay in
    // place.
    if (!fit) {
        startCut->SetLoopStartCutPt(free.front().point);
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
        return true;
    }
    // Each candidate takes copies of the old start's leads (under their ids), fitted again
    // where they now lie; the old start and leads come back where no candidate's leads fit.
    ILeadInOutPtr const oldIn = startCut->GetLeadIn();
    ILeadInOutPtr const oldOut = startCut->GetLeadOut();
    int const wasModified = startCut->IsModified();
    // Read before the first cache update below, which would replace it with the new start's pierce
    // point; fit is given the former one.
    Point2D const formerPierce = startCut->GetCacheData() ? startCut->GetCacheData()->GetPiercePt() : Point2D();
    auto copyOf = [](ILeadInOutPtr const& lead) {
        ILeadInOutPtr copy = ClonePart(lead);
        if (copy)
            copy->SetID(lead->GetID());
        return copy;
    };
    // Each round starts from fresh copies of the old leads, so what a failed fit did to them does
    // not carry over to the next candidate. The originals stay untouched for the way back.
    for (Tried const& candidate : free) {
        startCut->SetLoopStartCutPt(candidate.point);
        startCut->SetLeadIn(copyOf(oldIn));
        startCut->SetLeadOut(copyOf(oldOut));
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
        // A start the cache cannot place where the probe hit (its leads would be laid from
        // nowhere) is passed over.
        if (loopInst->GetStartCutPt().DistanceTo(candidate.at) > 1e-3)
            continue;
        // Called after the cache update, so that it sees the new start. On success the candidate's
        // start and leads simply stay in place.
        if (fit(loopInst, formerPierce))
            return true;
    }
    startCut->SetLoopStartCutPt(current);
    startCut->SetLeadIn(oldIn);
    startCut->SetLeadOut(oldOut);
    // Put back after the three setters, so that whatever they do to the flag does not remain. The
    // cache update comes last and brings the cache back to the old start.
    startCut->SetModified(wasModified);
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    return false;
}

// Looks at the loop from eight directions around its rectangle, towards the centre, and makes at
// most one candidate per direction. Points are in the loop's own coordinates, and two directions
// may give the same start, as duplicates are not removed.
StartCutPtCandidateList StartCutPtAdjuster::CalcCandidateStartCutPts(IPatternLoopPtr const& loop, bool cornerKind, int follow)
{
    StartCutPtCandidateList out;
    if (!loop || !loop->GetCacheData())
        return out;
    Rect2D const rect = loop->GetCacheData()->GetLoopRect();
    Point2D const c = rect.GetCenterPt();
    // Half of width plus height is at least half of either side, so the probes do not start inside
    // the rectangle. For 40 by 20 it is 30: the side probes stand 30 from the centre, where the
    // rectangle reaches 20 and 10, and the diagonal ones are offset by 30 in both x and y.
    double const d = (rect.GetWidth() + rect.GetHeight()) / 2;
    struct Probe {
        double dx, dy, angle;
    };
    // Each angle points from the probe back to the centre: the one on the right, (1, 0), looks
    // along pi, and the upper right one, (1, 1), along 5 pi / 4. An offset and its angle have to
    // be changed together.
    Probe const probes[] = {{1, 0, Pi},           {1, 1, 5 * Pi / 4},  {0, 1, 3 * Pi / 2}, {-1, 1, 7 * Pi / 4},
                            {-1, 0, 0},           {-1, -1, Pi / 4},    {0, -1, Pi / 2},    {1, -1, 3 * Pi / 4}};
    Matrix2D const identity;
    for (Probe const& probe : probes) {
        Point2D const at(c.X() + probe.dx * d, c.Y() + probe.dy * d);
        Point2D h;
        int k = -1;
        loop->GetClosestCrossPt(at, probe.angle, identity, h, k);
        // The ray can miss the loop, for instance through the opening of a C shape; the closest
        // point of the loop stands in then.
        if (k == -1)
            loop->GetClosestPt(at, h, k, identity);
        if (k == -1)
            continue; // no node at all: this probe gives no candidate
        IPatternPtr const pattern = loop->GetPatByNodeIdx(k);
        if (!pattern)
            continue;
        int64_t const id = pattern->GetID();
        PatternPosition second;
        PatternPosition pos = pattern->GetPatternPositionByPoint(h, second);
        Point2D cornerPt = h;
        // A hit counts as a corner only at an end of its pattern, within 1e-4 of 0 or 1, and where
        // the contour really bends. A joint with an angle of pi is no corner.
        bool const usableCorner = PatternLoopProcessor::PtAtLoopCorner(loop, cornerPt) &&
                                  (std::fabs(pos.GetPercent()) < 1e-4 || std::fabs(pos.GetPercent() - 1) < 1e-4) &&
                                  std::fabs(PatternLoopProcessor::GetAngAtLoopCorner(loop, cornerPt) - Pi) > 1e-4;
        IPatternLoopStartCutPtPtr point;
        if (!cornerKind) {
            point = boost::make_shared<GeometryStartCutPt>(id, pos, follow);
        } else if (usableCorner) {
            point = CornerAt(loop, cornerPt, id, SnappedToEnd(pos), follow);
        } else if (boost::shared_ptr<Point2D> const end = UsableEnd(loop, *pattern, h)) {
            PatternPosition other;
            point = CornerAt(loop, *end, id, SnappedToEnd(pattern->GetPatternPositionByPoint(*end, other)), follow);
        } else {
            continue;
        }
        out.push_back({h, point});
    }
    return out;
}

} // namespace Quorvant
