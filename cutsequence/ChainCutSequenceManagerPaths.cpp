// The links of a chain: cut paths that leave the zone around the loop just cut along its
// boundary, go around the zone of every other part that the straight link passes and enter
// the zone of the next loop along its boundary, each time the shorter way round. A zone is the
// contour grown by the chain's avoid distance, or the contour itself (kerf-compensated with
// software offset) when no avoid distance applies or the grown zones of a link overlap.
#include "cutsequence/ChainCutSequenceManager.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArcProcessor.h"
#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Finds the way between two points past a set of closed contours and returns it as lines and arcs.
// Loops near the straight link are selected by their boxes, their contours are gathered by part
// instance id, and the link is crossed with them. The start, passing and end stages then each add
// their piece and hand on the point they reached, so they must run in that order. Where a contour
// is missing or cannot be split, the path goes straight on. Links already stored in a chain are
// not computed again but rebuilt from its nodes.
constexpr double kTol = 1e-4;
// The distance Nearest starts with; a point this far away or farther is not picked.
constexpr double kFar = 4294967295.0;
// Crossings farther than this from the start of a link are not found, since ExtendedLine ends
// there.
constexpr double kHalfReach = 50000.0;

const char* const kStartCutWarning = "654320";
const char* const kEndCutWarning =
    "ChainCutSequenceManager::CutEndGeomLoop: CutGeomLoop_at_startEndPt did not cut the loop in two.";

boost::shared_ptr<LineArc2DList> NewPath()
{
    return boost::make_shared<LineArc2DList>();
}

void AddLine(LineArc2DList& path, const Point2D& from, const Point2D& to)
{
    path.push_back(boost::make_shared<Line2D>(from, to));
}

// The line through start in the direction of end, kHalfReach behind start to kHalfReach
// beyond it; false when start and end coincide (no direction).
bool ExtendedLine(const Point2D& start, const Point2D& end, Line2D& out)
{
    if (start.DistanceTo(end) <= kTol)
        return false;
    // SetLength works from the start of the line, hence the two reversals: stretch forwards, turn,
    // stretch back through the original start, turn again. From (0,0) towards (10,0) this gives
    // the line from (-50000,0) to (50000,0).
    out = Line2D(start, end);
    out.SetLength(kHalfReach);
    out.Reverse();
    out.SetLength(2 * kHalfReach);
    out.Reverse();
    return true;
}

// The crossings of the segment with the loop; none for a segment without length.
boost::shared_ptr<Point2DList> SegmentCrossings(const Point2D& from, const Point2D& to, const GeomLoop* loop)
{
    if (!loop || from.DistanceTo(to) <= kTol)
        return boost::make_shared<Point2DList>();
    return GeomLoopMgr::GetCrossPts_with_line(Line2D(from, to), loop);
}

// The index of the point nearest to pt among those the filter lets through; -1 for none.
template <typename Filter>
int Nearest(const Point2DList& points, const Point2D& pt, Filter filter)
{
    int best = -1;
    double bestDistance = kFar;
    for (size_t i = 0; i < points.size(); ++i) {
        double const d = points[i].DistanceTo(pt);
        // The strict comparison keeps the first of equally near points.
        if (filter(points[i]) && d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Zero without a loop, cache or tool, so that boxes and contours are then simply not widened by a
// tool.
double ChainToolWidth(const LoopInstance* loopInst)
{
    const LoopInstanceCachePtr cache = loopInst ? loopInst->GetCacheData() : LoopInstanceCachePtr();
    return cache && cache->GetLoopTool() ? cache->GetLoopTool()->GetToolWidth() : 0.0;
}

} // namespace

// --- zones of loops

const ChainCutParam& ChainCutSequenceManager::ParamOf(const CutSequenceGenerationRule* rule)
{
    // Static, so that the returned reference outlives the call. Otherwise the reference leads to
    // the rule's own parameters, and the rule has to live as long as it is used.
    static const ChainCutParam defaults;
    return rule && rule->GetChainCutParam() ? *rule->GetChainCutParam() : defaults;
}

// A missing contour crosses nothing, so callers can pass null for an end that has none.
bool ChainCutSequenceManager::ZonesCross(const GeomLoop* a, const GeomLoop* b)
{
    return a && b && LineArcProcessor::TwoGeomListCross(a->GetLineArc2Ds(), b->GetLineArc2Ds());
}

void ChainCutSequenceManager::AppendPath(LineArc2DList& path, const boost::shared_ptr<LineArc2DList>& more)
{
    if (more)
        path.insert(path.end(), more->begin(), more->end());
}

// Cutting along the contour switches the clearance off even when a distance is set. A distance
// within kTol counts as none.
bool ChainCutSequenceManager::IsAvoidMode(const ChainCutParam& param)
{
    return !param.IsCutAlongContour() && param.GetAvoidDis() > kTol;
}

boost::shared_ptr<GeomLoop> ChainCutSequenceManager::PlainGeomOf(const LoopInstance* loopInst,
                                                                const CutSequenceGenerationRule* rule)
{
    // The centre of the cut runs half a tool width outside the part: a width of 0.3 grows the loop
    // by 0.15.
    if (rule && rule->IsSoftwareOffset())
        return LoopInstManager::ExpandLoopInst(loopInst, ChainToolWidth(loopInst) * 0.5);
    return LoopInstManager::LoopInst_2_GeomLoop(loopInst);
}

// A loop that cannot be grown keeps its plain contour, so it still counts as an obstacle, though
// without clearance.
boost::shared_ptr<GeomLoop> ChainCutSequenceManager::AvoidGeomOf(const LoopInstance* loopInst,
                                                                const CutSequenceGenerationRule* rule)
{
    boost::shared_ptr<GeomLoop> const grown = LoopInstManager::ExpandLoopInst(loopInst, ParamOf(rule).GetAvoidDis());
    return grown ? grown : PlainGeomOf(loopInst, rule);
}

// Entries must not be null; the lists from InRange meet this. Loops without geometry are left out,
// and of several loops with one part instance id the last one stays.
GeomLoopMap ChainCutSequenceManager::GeomMapOf(const LoopInstanceList& loopInsts, const CutSequenceGenerationRule* rule,
                                               bool avoid)
{
    GeomLoopMap map;
    for (const LoopInstancePtr& loopInst : loopInsts) {
        boost::shared_ptr<GeomLoop> const geom = avoid ? AvoidGeomOf(loopInst.get(), rule) : PlainGeomOf(loopInst.get(), rule);
        if (geom)
            map[loopInst->GetPartInstanceID()] = geom;
    }
    return map;
}

// Compares the loops with the two ends of a link but not with each other. Neighbours whose zones
// overlap do not switch the link to plain contours; GetGeomLoopInfo_passed_2 then sorts out their
// interleaved crossings.
bool ChainCutSequenceManager::MapCrossesZones(const GeomLoopMap& loops, const GeomLoop* first, const GeomLoop* second)
{
    return std::any_of(loops.begin(), loops.end(), [&](const GeomLoopMap::value_type& entry) {
        return ZonesCross(entry.second.get(), first) || ZonesCross(entry.second.get(), second);
    });
}

namespace {

// The boundary loop of the part instance of the list with the loop's part-instance id; empty
// when the list lacks it.
LoopInstancePtr OffsetLoopOf(const LoopInstance* loopInst, const PartInstanceList* partInsts)
{
    if (!loopInst || !partInsts)
        return LoopInstancePtr();
    return LoopInstManager::GetOuterLoopInst(partInsts->GetPartInstanceByID(loopInst->GetPartInstanceID()));
}

} // namespace

// With software offset the point is taken from the boundary loop that partInsts holds under the
// same part instance id. If there is none, the given loop serves, so a point is returned either
// way.
Point2D ChainCutSequenceManager::PiercePtOf(const LoopInstance* loopInst, const PartInstanceList* partInsts,
                                           bool softwareOffset)
{
    LoopInstancePtr const offset = softwareOffset ? OffsetLoopOf(loopInst, partInsts) : LoopInstancePtr();
    return LoopInstManager::GetPiercePt(offset ? offset.get() : loopInst);
}

// The counterpart for the end of a cut, with the same choice of loop, so that a link starts and
// ends on the same kind of geometry.
Point2D ChainCutSequenceManager::UnPiercePtOf(const LoopInstance* loopInst, const PartInstanceList* partInsts,
                                             bool softwareOffset)
{
    LoopInstancePtr const offset = softwareOffset ? OffsetLoopOf(loopInst, partInsts) : LoopInstancePtr();
    return LoopInstManager::GetUnPiercePt(offset ? offset.get() : loopInst, 1);
}

// --- corridors

namespace {

Rect2D OuterRectOf(const LoopInstance* loopInst)
{
    return loopInst && loopInst->GetCacheData() ? loopInst->GetCacheData()->GetOuterRect() : Rect2D();
}

// The candidates of the list whose grown box meets the corridor, but for the two excluded
// part instances (-1: none).
LoopInstanceListPtr InRange(const Rect2D& corridor, const LoopInstanceList* loopInsts, const ChainCutParam* param,
                            int64_t excluded1, int64_t excluded2)
{
    auto result = boost::make_shared<LoopInstanceList>();
    double const avoidDistance = param ? param->GetAvoidDis() : 0.0;
    for (size_t i = 0; loopInsts && i < loopInsts->size(); ++i) {
        const LoopInstancePtr& candidate = loopInsts->at(i);
        if (!candidate || !candidate->GetCacheData())
            continue;
        int64_t const id = candidate->GetPartInstanceID();
        // The value -1 stands for nothing excluded, so a loop that itself has the id -1 must not
        // match it and remains a candidate.
        if (id != -1 && (id == excluded1 || id == excluded2))
            continue;
        Rect2D box = candidate->GetCacheData()->GetOuterRect();
        // The box grows here and the corridor has been grown by the caller, so the selection is
        // generous. An extra loop is not harmless, though: even off the line it counts in
        // MapCrossesZones and can turn a link to plain contours.
        box.Expand(ChainToolWidth(candidate.get()) + avoidDistance);
        if (box & corridor)
            result->push_back(candidate);
    }
    return result;
}

// Replaces the selected loops by contours made beforehand. A loop without a prepared contour drops
// out and is not avoided.
GeomLoopMap Pick(const LoopInstanceList& inRange, const GeomLoopMap& prepared)
{
    GeomLoopMap result;
    for (const LoopInstancePtr& loopInst : inRange) {
        auto const found = prepared.find(loopInst->GetPartInstanceID());
        if (found != prepared.end() && found->second)
            result[found->first] = found->second;
    }
    return result;
}

} // namespace

LoopInstanceListPtr ChainCutSequenceManager::CalcLoopInsts_inRange_3(const Point2D& pt, const LoopInstance* loopInst,
                                                                     const LoopInstanceList* loopInsts,
                                                                     const ChainCutParam* param)
{
    Rect2D corridor = OuterRectOf(loopInst);
    // The corridor is the box around the loop and the point, so it holds the straight link from
    // the point to wherever the loop is pierced.
    corridor.Extend(pt.X(), pt.Y());
    corridor.Expand(ChainToolWidth(loopInst) + (param ? param->GetAvoidDis() : 0.0));
    // The target loop must not be its own obstacle; it is dealt with separately as the end zone.
    int64_t const own = loopInst ? loopInst->GetPartInstanceID() : -1;
    return InRange(corridor, loopInsts, param, own, own);
}

LoopInstanceListPtr ChainCutSequenceManager::CalcLoopInsts_inRange_4(const LoopInstance* first,
                                                                     const LoopInstance* second,
                                                                     const LoopInstanceList* loopInsts,
                                                                     const ChainCutParam* param)
{
    Rect2D corridor = OuterRectOf(first);
    corridor.Unite(OuterRectOf(second));
    // Both tool widths go in, because either end may be the one with the wider cut.
    corridor.Expand(ChainToolWidth(first) + (param ? param->GetAvoidDis() : 0.0) + ChainToolWidth(second));
    return InRange(corridor, loopInsts, param, first ? first->GetPartInstanceID() : -1,
                   second ? second->GetPartInstanceID() : -1);
}

LoopInstanceListPtr ChainCutSequenceManager::CalcLoopInsts_inRange_5(const Point2D& first, const Point2D& second,
                                                                     const LoopInstanceList* loopInsts,
                                                                     const ChainCutParam* param)
{
    if (!loopInsts || loopInsts->empty())
        return boost::make_shared<LoopInstanceList>();
    // The corners are sorted because the points come in any order: (30,5) and (10,20) give X from
    // 10 to 30 and Y from 5 to 20.
    Rect2D corridor(std::min(first.X(), second.X()), std::max(first.X(), second.X()), std::min(first.Y(), second.Y()),
                    std::max(first.Y(), second.Y()));
    // No loop belongs to either point here, so the tool width of the first listed loop stands in
    // for both.
    corridor.Expand(ChainToolWidth(loopInsts->front().get()) + (param ? param->GetAvoidDis() : 0.0));
    return InRange(corridor, loopInsts, param, -1, -1);
}

// The prepared map must be keyed by part instance id. GenerateChainCutSeq hands in its cut map and
// replaces the picked contours by grown zones afterwards where these fit.
GeomLoopMap ChainCutSequenceManager::CalcGeomLoops_inRange_1(const LoopInstance* first, const LoopInstance* second,
                                                             const LoopInstanceList* loopInsts,
                                                             const GeomLoopMap& prepared, const ChainCutParam* param)
{
    return Pick(*CalcLoopInsts_inRange_4(first, second, loopInsts, param), prepared);
}

GeomLoopMap ChainCutSequenceManager::CalcGeomLoops_inRange_2(const Point2D& pt, const LoopInstance* loopInst,
                                                             const LoopInstanceList* loopInsts,
                                                             const GeomLoopMap& prepared, const ChainCutParam* param)
{
    return Pick(*CalcLoopInsts_inRange_3(pt, loopInst, loopInsts, param), prepared);
}

// --- crossings

CrossPtList_withGeomLoopPtr ChainCutSequenceManager::CalcCrossPts_with_geomLoops(const Line2D& line,
                                                                                 const GeomLoopMap& loops)
{
    auto crossings = boost::make_shared<CrossPtList_withGeomLoop>();
    for (const auto& [key, loop] : loops) {
        if (!loop)
            continue;
        boost::shared_ptr<Point2DList> const points = GeomLoopMgr::GetCrossPts_with_line(line, loop.get());
        for (const Point2D& pt : *points)
            crossings->push_back(boost::make_shared<CrossPt_withGeomLoop>(key, pt));
    }
    Point2D const start = line.GetStartPoint();
    // Distance from the line's start equals the order of travel only because ExtendedLine puts
    // that start far behind the link. Measured from the link's own start, crossings behind it
    // would mix with those ahead. Crossings at equal distance keep the order of the map.
    std::stable_sort(crossings->begin(), crossings->end(), [&](const CrossPt_withGeomLoopPtr& a, const CrossPt_withGeomLoopPtr& b) {
        return a->GetCrossPt().DistanceTo(start) < b->GetCrossPt().DistanceTo(start);
    });
    return crossings;
}

std::vector<PassedGeomLoopInfo> ChainCutSequenceManager::GetGeomLoopInfo_passed(
    const CrossPtList_withGeomLoopPtr& crossings, const Point2D& fromPt, const Point2D& toPt, const GeomLoop* endGeom)
{
    Point2D stop = toPt;
    boost::shared_ptr<Point2DList> const endCrossings = SegmentCrossings(fromPt, toPt, endGeom);
    // Two or more crossings mean that the link runs into the end zone and out again before its
    // target, so the search is measured up to the nearest crossing. With fewer the link simply
    // enters the zone and the target remains the end. Nearest finds an index here because its
    // filter accepts each point.
    if (endCrossings->size() >= 2)
        stop = endCrossings->at(static_cast<size_t>(Nearest(*endCrossings, fromPt, [](const Point2D&) { return true; })));
    return GetGeomLoopInfo_passed_2(crossings, fromPt, stop);
}

std::vector<PassedGeomLoopInfo> ChainCutSequenceManager::GetGeomLoopInfo_passed_2(
    const CrossPtList_withGeomLoopPtr& crossings, const Point2D& fromPt, const Point2D& toPt)
{
    std::vector<PassedGeomLoopInfo> records;
    if (!crossings || fromPt.DistanceTo(toPt) <= kTol)
        return records;
    Line2D const segment(fromPt, toPt);
    std::vector<CrossPt_withGeomLoopPtr> kept;
    for (const CrossPt_withGeomLoopPtr& crossing : *crossings) {
        // Drops crossings at or behind fromPt, which the extended line also delivers. Without this
        // a loop behind the start could be taken for one on the way.
        if (segment.GetPercentByPoint(crossing->GetCrossPt()) > kTol)
            kept.push_back(crossing);
    }
    for (size_t i = 0; i < kept.size();) {
        size_t partner = i;
        // Searches from the back, so that the first crossing of a loop is paired with its last. A
        // contour with a notch, met four times in a row, thus gives one record from first to last
        // and not two.
        for (size_t j = kept.size(); j-- > i + 1;) {
            if (kept[j]->GetGeomLoopID() == kept[i]->GetGeomLoopID()) {
                partner = j;
                break;
            }
        }
        // A loop met only once is touched, or the link starts or ends within it. There is no entry
        // and exit to go round between, so it gets no record.
        if (partner == i) {
            ++i;
            continue;
        }
        records.emplace_back(kept[i]->GetGeomLoopID(), kept[i]->GetCrossPt(), kept[partner]->GetCrossPt());
        // Whatever lies between entry and exit is skipped. Crossings in the order A B B A give one
        // record for A; A B A B also gives only A, since the remaining B has no partner; A A B B
        // gives two.
        i = partner + 1;
    }
    return records;
}

// --- detours

bool ChainCutSequenceManager::AppendShorterPiece(LineArc2DList& path, const GeomLoop* loop, const Point2D& entry,
                                                 const Point2D& exit, const char* warning)
{
    // The two pieces are the two ways round from entry to exit, and they are appended as they
    // come.
    std::vector<boost::shared_ptr<LineArc2DList>> const pieces = GeomLoopMgr::CutGeomLoop_at_startEndPt(loop, entry, exit);
    // Happens for instance when both points coincide. A straight line then keeps the path
    // connected, unless the points are the same within kTol. Without a warning text the fallback
    // is silent, as for the loops passed on the way.
    if (pieces.size() != 2 || !pieces[0] || !pieces[1] || pieces[0]->empty() || pieces[1]->empty()) {
        if (warning)
            DebugWarner::Warn(std::string(warning));
        if (entry.DistanceTo(exit) > kTol)
            AddLine(path, entry, exit);
        return false;
    }
    // Pieces of 30 and 50 give the one of 30; of two equally long ones the first is taken.
    AppendPath(path, pieces[0]->GetTotalLength() > pieces[1]->GetTotalLength() ? pieces[1] : pieces[0]);
    return true;
}

// Leads out of the start zone when the link would run back through it: to the crossing nearest the
// start, then along the boundary to the one nearest the target, which outPt receives. If no detour
// is needed the path is empty and outPt stays at startPt; the next stage then draws the line from
// there.
boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::CutStartGeomLoop(const GeomLoop* startGeom,
                                                                           const Point2D& startPt, const Point2D& endPt,
                                                                           Point2D& outPt)
{
    auto path = NewPath();
    outPt = startPt;
    Line2D extended;
    // With fewer than two crossings the link leaves the zone once and does not return, so nothing
    // has to be gone round.
    if (SegmentCrossings(startPt, endPt, startGeom)->size() < 2 || !ExtendedLine(startPt, endPt, extended))
        return path;
    // The extended line is used because the boundary nearest to startPt may lie behind it. With
    // the start at 0, the target at 50 and crossings at -1, 4, 6 and 10 along the line, B is at -1
    // and A at 10.
    boost::shared_ptr<Point2DList> const all = GeomLoopMgr::GetCrossPts_with_line(extended, startGeom);
    Line2D const segment(startPt, endPt);
    int const b = Nearest(*all, startPt, [](const Point2D&) { return true; });
    if (b < 0)
        return path;
    int a = Nearest(*all, endPt, [&](const Point2D& p) { return segment.GetPercentByPoint(p) > kTol; });
    // If no crossing lies ahead, or the one found is B again, the one nearest the target is taken
    // on either side of the start.
    if (a < 0 || all->at(static_cast<size_t>(a)).DistanceTo(all->at(static_cast<size_t>(b))) < kTol)
        a = Nearest(*all, endPt, [](const Point2D&) { return true; });
    Point2D const B = all->at(static_cast<size_t>(b));
    Point2D const A = all->at(static_cast<size_t>(a));
    if (startPt.DistanceTo(B) > kTol)
        AddLine(*path, startPt, B);
    AppendShorterPiece(*path, startGeom, B, A, kStartCutWarning);
    outPt = A;
    return path;
}

// Expects the records in the order of travel and joins them with straight lines. With no usable
// record the path is empty and currentPt unchanged, so the end stage draws the whole stretch.
boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::CutAroundPassedLoops(
    const std::vector<PassedGeomLoopInfo>& records, const GeomLoopMap& loops, Point2D& currentPt)
{
    auto path = NewPath();
    for (const auto& [key, entry, exit] : records) {
        auto const found = loops.find(key);
        if (found == loops.end() || !found->second)
            continue;
        // From the second detour on, the line starts where the path really ends, so the pieces
        // stay joined.
        Point2D const from = path->empty() ? currentPt : path->back()->GetEndPoint();
        if (from.DistanceTo(entry) > kTol)
            AddLine(*path, from, entry);
        AppendShorterPiece(*path, found->second.get(), entry, exit, nullptr);
        // Moved after each detour, so that the caller's end stage continues from the last exit.
        currentPt = exit;
    }
    return path;
}

// The crossings are taken on the line through startPt and endPt, but the records are measured from
// currentPt. What the start stage has already gone past thus falls out. Coinciding end points give
// an empty path.
boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::CutPassedGeomLoop(const GeomLoopMap& loops,
                                                                            const GeomLoop* endGeom,
                                                                            const Point2D& startPt, const Point2D& endPt,
                                                                            Point2D& currentPt)
{
    Line2D extended;
    if (!ExtendedLine(startPt, endPt, extended))
        return NewPath();
    CrossPtList_withGeomLoopPtr const crossings = CalcCrossPts_with_geomLoops(extended, loops);
    if (crossings->empty())
        return NewPath();
    return CutAroundPassedLoops(GetGeomLoopInfo_passed(crossings, currentPt, endPt, endGeom), loops, currentPt);
}

boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::CutPassedGeomLoop_2(const GeomLoopMap& loops,
                                                                              const Point2D& startPt,
                                                                              const Point2D& endPt, Point2D& currentPt)
{
    // Without an end zone the records run to the end point.
    return CutPassedGeomLoop(loops, nullptr, startPt, endPt, currentPt);
}

// Goes to the first crossing with the end zone and along its boundary to the last one before the
// target. The path stops there: the remaining stretch to the pierce point is not added, and
// ReadStoredPath draws it when it reaches the loop node.
boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::CutEndGeomLoop(const GeomLoop* endGeom, const Point2D&,
                                                                         const Point2D& endPt, const Point2D& currentPt)
{
    auto path = NewPath();
    boost::shared_ptr<Point2DList> const crossings = SegmentCrossings(currentPt, endPt, endGeom);
    // The zone is only entered, or there is none, so the link runs straight to the target. If the
    // link is already there, the path stays empty.
    if (crossings->size() < 2) {
        if (currentPt.DistanceTo(endPt) > kTol)
            AddLine(*path, currentPt, endPt);
        return path;
    }
    std::vector<Point2D> ordered(crossings->begin(), crossings->end());
    // The order counts from the point now reached, which after a detour is no longer the start of
    // the link.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Point2D& a, const Point2D& b) {
        return a.DistanceTo(currentPt) < b.DistanceTo(currentPt);
    });
    Point2D const A = ordered.front();
    Point2D const Z = ordered.back();
    if (currentPt.DistanceTo(A) > kTol)
        AddLine(*path, currentPt, A);
    AppendShorterPiece(*path, endGeom, A, Z, kEndCutWarning);
    return path;
}

// --- links

boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::Calc_avoidPath_1(const Point2D& startPt,
                                                                           const LoopInstance* endLoop,
                                                                           const LoopInstanceList* loopInsts,
                                                                           const PartInstanceList* partInsts,
                                                                           const CutSequenceGenerationRule* rule)
{
    const ChainCutParam& param = ParamOf(rule);
    // A start inside a part has no free way out, so no link is made; callers must expect an empty
    // path.
    if (!endLoop || LoopInstManager::Point_is_insidePartInst(startPt, loopInsts))
        return NewPath();
    Point2D const target = PiercePtOf(endLoop, partInsts, rule && rule->IsSoftwareOffset());
    LoopInstanceListPtr const candidates = CalcLoopInsts_inRange_3(startPt, endLoop, loopInsts, &param);

    boost::shared_ptr<GeomLoop> endGeom;
    GeomLoopMap passed;
    if (IsAvoidMode(param)) {
        endGeom = AvoidGeomOf(endLoop, rule);
        passed = GeomMapOf(*candidates, rule, true);
    }
    // Plain contours replace the end and the neighbours together, either because no clearance
    // applies or because a grown neighbour runs into the grown end. Mixing both kinds would
    // compare contours of different size.
    if (!IsAvoidMode(param) || MapCrossesZones(passed, endGeom.get(), nullptr)) {
        endGeom = PlainGeomOf(endLoop, rule);
        passed = GeomMapOf(*candidates, rule, false);
    }
    Point2D current = startPt;
    auto path = CutPassedGeomLoop(passed, endGeom.get(), startPt, target, current);
    AppendPath(*path, CutEndGeomLoop(endGeom.get(), startPt, target, current));
    return path;
}

boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::Calc_avoidPath_2(const LoopInstance* startLoop,
                                                                           const LoopInstance* endLoop,
                                                                           const LoopInstanceList* loopInsts,
                                                                           const PartInstanceList* partInsts,
                                                                           const CutSequenceGenerationRule* rule)
{
    const ChainCutParam& param = ParamOf(rule);
    if (!startLoop || !endLoop)
        return NewPath();
    bool const softwareOffset = rule && rule->IsSoftwareOffset();
    Point2D const from = UnPiercePtOf(startLoop, partInsts, softwareOffset);
    Point2D const target = PiercePtOf(endLoop, partInsts, softwareOffset);
    // The parts of the two ends are left out of the candidates; their contours are handled by the
    // start and end stages.
    LoopInstanceListPtr const candidates = CalcLoopInsts_inRange_4(startLoop, endLoop, loopInsts, &param);

    boost::shared_ptr<GeomLoop> startGeom, endGeom;
    GeomLoopMap passed;
    if (IsAvoidMode(param)) {
        startGeom = AvoidGeomOf(startLoop, rule);
        endGeom = AvoidGeomOf(endLoop, rule);
        passed = GeomMapOf(*candidates, rule, true);
    }
    // The same change to plain contours, here for both ends and the neighbours at once.
    if (!IsAvoidMode(param) || MapCrossesZones(passed, startGeom.get(), endGeom.get())) {
        startGeom = PlainGeomOf(startLoop, rule);
        endGeom = PlainGeomOf(endLoop, rule);
        passed = GeomMapOf(*candidates, rule, false);
    }
    // Carries the point from stage to stage: the start stage sets it, the passing stage moves it
    // on and the end stage reads it.
    Point2D current = from;
    auto path = CutStartGeomLoop(startGeom.get(), from, target, current);
    AppendPath(*path, CutPassedGeomLoop(passed, endGeom.get(), from, target, current));
    AppendPath(*path, CutEndGeomLoop(endGeom.get(), from, target, current));
    return path;
}

boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::Calc_avoidPath_3(const Point2D& startPt, const Point2D& endPt,
                                                                           const LoopInstanceList* loopInsts,
                                                                           const PartInstanceList*,
                                                                           const CutSequenceGenerationRule* rule)
{
    const ChainCutParam& param = ParamOf(rule);
    if (LoopInstManager::Point_is_insidePartInst(startPt, loopInsts))
        return NewPath();
    LoopInstanceListPtr const candidates = CalcLoopInsts_inRange_5(startPt, endPt, loopInsts, &param);
    // Neither end belongs to a loop, so there is no end zone for the neighbours to run into and no
    // change back to plain contours.
    GeomLoopMap const passed = GeomMapOf(*candidates, rule, IsAvoidMode(param));
    Point2D current = startPt;
    // The path ends at the exit of the last detour, not at endPt, and is empty when the way is
    // free. CutOffMaterial adds the end point itself.
    return CutPassedGeomLoop_2(passed, startPt, endPt, current);
}

// --- stored links

boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::ReadStoredPath(const ChainNodeList& nodes, size_t first,
                                                                         size_t last, Point2D current)
{
    // Reverses CutPath_2_ChainNodes for the nodes first to last, both included. The caller gives
    // the starting point, because links that begin at a loop do not store it.
    auto path = NewPath();
    for (size_t i = first; i <= last && i < nodes.size(); ++i) {
        const IChainNodePtr& node = nodes[i];
        if (!node)
            continue;
        switch (node->GetChainNodeType()) {
        case CHAIN_PT_NODE: {
            Point2D const pt = boost::dynamic_pointer_cast<ChainPtNode>(node)->GetPt();
            // Such a line can have no length, for example when the node repeats the starting point
            // of a lead-in. Users of the path must allow for that.
            AddLine(*path, current, pt);
            current = pt;
            break;
        }
        case CHAIN_ARC_NODE: {
            Arc2D const arc = boost::dynamic_pointer_cast<ChainArcNode>(node)->GetArc();
            // Draws the line whose end was not stored because an arc follows it. Where two arcs
            // join, it has no length.
            AddLine(*path, current, arc.GetStartPoint());
            // The start angle is taken from the direction centre to start point: centre (0,0) and
            // start (0,5) give a radius of 5 and an angle of a quarter turn. The sweep keeps its
            // sign and with it the direction of travel.
            Vector2D const radius(arc.GetCenterPoint(), arc.GetStartPoint());
            path->push_back(boost::make_shared<Arc2D>(arc.GetCenterPoint(), radius.Length(),
                                                      std::atan2(radius.Y(), radius.X()), arc.GetSweepAngle()));
            current = path->back()->GetEndPoint();
            break;
        }
        case CHAIN_LOOP_NODE: {
            LoopInstancePtr const loopInst = boost::dynamic_pointer_cast<ChainLoopNode>(node)->GetLoopInst();
            // The first loop node ends the path at its pierce point, even if last lies farther on.
            // This also closes the gap that CutEndGeomLoop leaves between zone and loop.
            AddLine(*path, current, LoopInstManager::GetPiercePt(loopInst.get()));
            return path;
        }
        }
    }
    return path;
}

boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::GetAvoidPath_ofFirstChainLoopNode(const Point2D& startPt,
                                                                                            const ChainLoopNode* node,
                                                                                            const ChainCutSequence* chain)
{
    ChainNodeListPtr const nodes = chain ? chain->GetChainNodes() : ChainNodeListPtr();
    int const index = nodes && node ? nodes->GetNodeIndex(node) : -1;
    if (index < 0)
        return NewPath();
    // Reads from the head of the list, so it covers the lead-in of the first loop only; a list
    // without one gives the single line from startPt to the loop.
    return ReadStoredPath(*nodes, 0, static_cast<size_t>(index), startPt);
}

boost::shared_ptr<LineArc2DList> ChainCutSequenceManager::GetAvoidPath_betweenTwoChainLoopNodes(
    const ChainLoopNode* first, const ChainLoopNode* second, const ChainCutSequence* chain)
{
    ChainNodeListPtr const nodes = chain ? chain->GetChainNodes() : ChainNodeListPtr();
    int const from = nodes && first ? nodes->GetNodeIndex(first) : -1;
    int const to = nodes && second ? nodes->GetNodeIndex(second) : -1;
    // The second node must stand behind the first; anything else gives an empty path, which
    // MoveChainLoopNode treats as an error.
    if (from < 0 || to <= from)
        return NewPath();
    // Starts behind the first loop node and at that loop's exit point, the one that skipFirst left
    // out. Two adjacent loop nodes give one straight line.
    return ReadStoredPath(*nodes, static_cast<size_t>(from) + 1, static_cast<size_t>(to),
                          LoopInstManager::GetUnPiercePt(first->GetLoopInst().get(), 1));
}

} // namespace Quorvant
