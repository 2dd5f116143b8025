/*
 * Carries a set of placements with the pointer and lets them stick to region borders and
 * neighbouring parts. StartCarrying fixes the base point and, with detection on, builds the
 * outlines, the free regions and empty caches; MovePartsToPt then shifts everything from the base
 * point to the pointer or to a stick position. m_pStuckRegion tells the two modes apart:
 * FindStickPosition sets it, and FollowStickPosition clears it once the pointer has gone far
 * enough away. The stick polygons are places for the centre of the carried box, cached by polygon
 * ID and dropped whenever the outlines are rebuilt.
 */
#include "partlayout/editor/PartPmtMoveBase.h"

#include "basedata/LogMgr.h"
#include "cutfeature/PartCamData.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/Vector2D.h"
#include "geometryfeature/LoopPolygon.h"
#include "options/QVOptionInfo.h"
#include "part/Part.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/ValInputMgr.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <limits>

namespace Quorvant {

namespace {

constexpr double kPartPmtMoveBaseArcTol = 0.0052;
constexpr double kPartPmtMoveBaseSleek = 2.8e-5;
// Radians in one degree: a rotation step of 90 becomes about 1.5708.
constexpr double kDegree = 0.01745329251994;

SheetEditParam& SheetEdit()
{
    return *QVOptionInfo::GetInstance()->GetSheetEditParam();
}

// Read from the options on each call, so a change of the setting takes effect during a carry.
bool DetectionOn()
{
    return SheetEdit().IsEnableDistDetect() != 0;
}

void TranslatePolys(Poly2DList* polys, const Matrix2D& m)
{
    if (!polys)
        return;
    for (boost::shared_ptr<Polygon2D> const& poly : *polys)
        poly->Transform(m);
}

void WarnOutline(const PartPlacementPtr& partPmt)
{
    std::string const name = partPmt && partPmt->GetPart() ? partPmt->GetPart()->GetName() : std::string();
    std::string content(PartPmtMoveBase::kOutlineWarning);
    // The warning text must contain "%s": for a text without it, find gives npos and replace
    // throws std::out_of_range. The name may be empty, and then the placeholder is just removed.
    std::string::size_type const at = content.find("%s");
    content.replace(at, 2, name);
    LogMgr::WriteLog(boost::make_shared<LogMessage>(DateHelper::GetTickCount(), LOG_MSG_WARNING,
                                                    PartPmtMoveBase::kOutlineTask, content));
}

// The distance from p to the nearest point of the polygons; infinite for none.
double DistanceTo(const Poly2DList& polys, const Point2D& p, Point2D* nearest = nullptr)
{
    // Infinity makes a test of the form "distance < stick" fail by itself; nearest is left
    // untouched in that case.
    if (polys.empty())
        return std::numeric_limits<double>::infinity();
    Point2D const c = polys.GetClosestPt(p);
    if (nearest)
        *nearest = c;
    return c.DistanceTo(p);
}

// The union of the loop instances' outer rectangles; false for none.
bool OuterLoopBox(const LoopInstanceList& loops, Rect2D& box)
{
    // The first rectangle is copied and not united, since a default Rect2D would otherwise take
    // part in the union.
    bool any = false;
    for (LoopInstancePtr const& loopInst : loops) {
        if (!loopInst->GetCacheData())
            continue;
        if (any)
            box.Unite(loopInst->GetCacheData()->GetOuterRect());
        else
            box = loopInst->GetCacheData()->GetOuterRect();
        any = true;
    }
    return any;
}

} // namespace

// Builds the instances anew from the carried placements, so after a Transform the result matches
// their new position.
LoopInstanceListPtr PartPmtMoveBase::CarriedOuterLoops() const
{
    return LoopInstManager::GetOuterLoopInsts(PartPmtManager::BuildPartInsts(m_pMovPartPmts));
}

PartPmtMoveBase::PartPmtMoveBase()
    : m_pMovPartPmts(boost::make_shared<PartPlacementList>()), m_pMovPolys(boost::make_shared<Poly2DList>()),
      m_pMovPolysEx(boost::make_shared<Poly2DList>())
{
}

// The check on the bound action leaves a bar alone that has since been bound to another carrier.
PartPmtMoveBase::~PartPmtMoveBase()
{
    // A bar still bound to this object must not reach it after it ends.
    if (m_pBoundBar && m_pBoundBar->GetBoundAction() == this)
        m_pBoundBar->InitAction(nullptr);
}

// Compares by placement ID, not by pointer, so a copy of a placement with the same ID counts as
// that placement. An instance without a placement is kept as one of the others.
PartInstanceListPtr PartPmtMoveBase::InstancesNotOf(const PartInstanceList& partInsts,
                                                    const PartPlacementList& partPmts)
{
    auto others = boost::make_shared<PartInstanceList>();
    for (PartInstancePtr const& inst : partInsts) {
        PartPlacementPtr const owner = inst->GetPartPlacement();
        if (!owner || !partPmts.GetPartPlacementByID(owner->GetID()))
            others->push_back(inst);
    }
    return others;
}

// Sets only the two distances; bComCut keeps the default of PartAttachConfig.
PartAttachConfig PartPmtMoveBase::OptionAttachConfig()
{
    PartAttachConfig config;
    config.dPartDistance = SheetEdit().GetPartDistance();
    config.dSheetMargin = SheetEdit().GetSheetMargin();
    return config;
}

// The carried list must be filled before this call, because the base point is the centre of its
// box. With detection off, the sheet, the obstacles and the configuration are not stored, and
// moves are plain shifts.
void PartPmtMoveBase::StartCarrying(IMaterialSizePtr matSize, PartInstanceListPtr obstacles, IDisDetectBar* bar)
{
    m_basePt = m_pMovPartPmts->GetRectBox().GetCenterPt();
    if (!DetectionOn())
        return;
    m_pMatSize = std::move(matSize);
    m_pOtherPartInsts = std::move(obstacles);
    // The bar's values win over the options. They must be in place before UpdateBeforeMov, which
    // grows the outlines by them.
    m_attachConfig = bar ? bar->GetPartAttachConfig() : OptionAttachConfig();
    UpdateBeforeMov();
}

// Returns true only for the two keys it uses, so the caller can treat other keys itself. The add
// key turns by a negative angle and the other by a positive one.
bool PartPmtMoveBase::RotateOnKey(unsigned nChar)
{
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    if (keys->IsInputAdd(nChar))
        RotateMovingParts(0);
    else if (keys->IsInputDes(nChar))
        RotateMovingParts(1);
    else
        return false;
    return true;
}

void PartPmtMoveBase::DrawMovPartPmts(PartPmtDrawer& drawer) const
{
    // Stuck placements are drawn as active ones, which shows the user that they have caught.
    if (!m_pStuckRegion) {
        drawer.DrawPartPlacements(m_pMovPartPmts.get());
        return;
    }
    for (PartPlacementPtr const& partPmt : *m_pMovPartPmts)
        drawer.DrawActivePartPlacement(partPmt.get());
}

double PartPmtMoveBase::GetToolWidth(const PartPlacement& partPmt)
{
    PartCamDataPtr const cam = partPmt.GetCamData();
    if (!cam)
        return 0.0;
    // The boundary loop's tool comes first, and the first loop feature stands in when there is no
    // boundary feature. Without CAM data or a tool the width is 0, so common cutting then adds no
    // gap.
    PatternLoopCutFeaturePtr feature = cam->GetBoundaryLoopFeature();
    if (!feature && cam->GetLoopFeatureList() && !cam->GetLoopFeatureList()->empty())
        feature = cam->GetLoopFeatureList()->front();
    return feature && feature->GetLoopTool() ? feature->GetLoopTool()->GetToolWidth() : 0.0;
}

double PartPmtMoveBase::GetExpandVal_of_movParts(const PartAttachConfig& config, PartPlacementList* partPmts)
{
    if (!partPmts || partPmts->empty()) {
        DebugWarner::Warn(kNoExpandPartsText);
        return 0.0;
    }
    // Half of the gap, the other half being the neighbour's: a part distance of 6 gives 3, and
    // common cutting with a tool 0.4 wide gives 0.2. Only the first placement's tool counts.
    return config.bComCut ? GetToolWidth(*partPmts->front()) / 2 : config.dPartDistance / 2;
}

double PartPmtMoveBase::GetCompressVal_of_regionBoundary(const PartAttachConfig& config, int border,
                                                         PartPlacementList* partPmts)
{
    if (!partPmts || partPmts->empty()) {
        DebugWarner::Warn(kNoCompressPartsText);
        return 0.0;
    }
    // The grown outline already holds part of the required gap, so the region shrinks only by the
    // rest. With a margin of 10 and a part distance of 6, a border region gives 10 - 3 = 7 and
    // another one 6 - 3 = 3. A margin of 2 gives -1, so the value can be negative.
    double const b = border ? config.dSheetMargin : config.dPartDistance;
    return b - GetExpandVal_of_movParts(config, partPmts);
}

// Rebuilds two parallel lists, the true outlines and the same ones grown by half the gap, and the
// size of the carried box. With exactlyOne a loop whose curves give two polygons is refused with a
// warning; without it the first polygon is used.
void PartPmtMoveBase::BuildOutlines(bool exactlyOne)
{
    LoopInstanceListPtr const outer = CarriedOuterLoops();
    Rect2D box;
    bool const any = OuterLoopBox(*outer, box);
    m_dMovWidth = any ? box.GetWidth() : 0.0;
    m_dMovHeight = any ? box.GetHeight() : 0.0;

    m_pMovPolys = boost::make_shared<Poly2DList>();
    m_pMovPolysEx = boost::make_shared<Poly2DList>();
    // The test for an empty list avoids the warning that GetExpandVal_of_movParts gives for one.
    double const expand = m_pMovPartPmts->empty() ? 0.0 : GetExpandVal_of_movParts(m_attachConfig, m_pMovPartPmts.get());
    for (LoopInstancePtr const& loopInst : *outer) {
        IPatternLoopPtr const loop = loopInst->CachedLoop();
        // The curves belong to the loop's cache, so a clone is transformed; otherwise each rebuild
        // would shift the cached curves further.
        boost::shared_ptr<LineArc2DList> const curves = loop ? LoopCacheCurves(*loop)->Clone() : nullptr;
        boost::shared_ptr<Poly2DList> polys;
        if (curves) {
            curves->Transform(loopInst->GetTransformMat());
            polys = PolygonBuilder::BuildPolyListFromLineArc(curves, kPartPmtMoveBaseArcTol, POLY_FROM_ARC_TANGENT);
        }
        bool const usable = polys && (exactlyOne ? polys->size() == 1 : !polys->empty());
        if (!usable) {
            PartInstancePtr const inst = loopInst->GetPartInstance();
            WarnOutline(inst ? inst->GetPartPlacement() : PartPlacementPtr());
            // The loop is missing from both lists, so they stay parallel, but its rectangle still
            // counts in the width and height.
            continue;
        }
        boost::shared_ptr<Polygon2D> const poly = polys->front();
        PolygonProcessor::SleekPolygon(poly, kPartPmtMoveBaseSleek, 1);
        m_pMovPolys->push_back(poly);
        // Cloned before growing, because FindStickPosition takes its probe point from the true
        // outline.
        boost::shared_ptr<Polygon2D> const grown = poly->Clone();
        PolygonProcessor::EnlargePolygon(grown, expand, kPartPmtMoveBaseArcTol, kPartPmtMoveBaseSleek);
        m_pMovPolysEx->push_back(grown);
    }
}

void PartPmtMoveBase::UpdateBeforeMov()
{
    // Must come first: it sets the width and height for which the regions are calculated.
    BuildOutlines(true);
    m_pRemnantRegions = PartPmtManager::CalcRemnantRegions(m_pMatSize, m_pOtherPartInsts, m_dMovWidth, m_dMovHeight);
    // The cached polygons were made for the old outlines and regions, and the stuck region points
    // into the old list, so none of them may survive.
    m_outerStickPolys.clear();
    m_innerStickPolys.clear();
    m_pStuckRegion.reset();
}

// Pass outlines as false when they are not kept, as with detection off, or when they are about to
// be rebuilt; otherwise they would fall out of step with the placements.
void PartPmtMoveBase::Translate(const Point2D& from, const Point2D& to, bool outlines)
{
    Matrix2D m;
    m.SetTransfer(Vector2D(from, to));
    for (PartPlacementPtr const& partPmt : *m_pMovPartPmts)
        partPmt->Transform(m);
    if (outlines) {
        TranslatePolys(m_pMovPolys.get(), m);
        TranslatePolys(m_pMovPolysEx.get(), m);
    }
}

// Keeps m_basePt at the point where the carried parts now stand, so each shift is the difference
// to the last position and errors do not add up against the pointer.
void PartPmtMoveBase::MovePartsToPt(const Point2D& pt)
{
    if (!DetectionOn()) {
        Translate(m_basePt, pt, false);
        m_basePt = pt;
        return;
    }
    if (!m_pStuckRegion) {
        // The parts go to the pointer first, since FindStickPosition probes the outline at its new
        // place. With the pointer at (100, 50) and a stick point at (98, 50), a second shift of
        // (-2, 0) follows and the base point becomes (98, 50).
        Translate(m_basePt, pt, true);
        Point2D const stick = FindStickPosition(pt);
        if (m_pStuckRegion) {
            Translate(pt, stick, true);
            m_basePt = stick;
        } else {
            m_basePt = pt;
        }
        return;
    }
    // Runs while m_basePt is still the old stick position, which it needs to find the border being
    // followed. It may clear m_pStuckRegion, so the region is read only afterwards.
    Point2D const q = FollowStickPosition(pt);
    Point2D const target = m_pStuckRegion ? q : pt;
    Translate(m_basePt, target, true);
    m_basePt = target;
}

Rect2D PartPmtMoveBase::CarriedRect(const Point2D& centre) const
{
    // X range first, then Y range: a box of 40 by 20 at (100, 50) gives 80 to 120 and 40 to 60.
    return Rect2D(centre.X() - m_dMovWidth / 2, centre.X() + m_dMovWidth / 2, centre.Y() - m_dMovHeight / 2,
                  centre.Y() + m_dMovHeight / 2);
}

boost::shared_ptr<Poly2DList> PartPmtMoveBase::InnerStickPolys(const RemnantRegionPtr& region, const Rect2D& rect)
{
    // The region must have a polygon. FindStickPosition ensures this by passing over regions
    // without one, and the stuck region comes from there.
    std::int64_t const key = region->polygon->GetID();
    auto const found = m_innerStickPolys.find(key);
    if (found != m_innerStickPolys.end())
        return found->second;
    double const compress =
        GetCompressVal_of_regionBoundary(m_attachConfig, region->borderFlag, m_pMovPartPmts.get());
    boost::shared_ptr<Poly2DList> polys =
        PartPmtManager::CalcInnerStickPolys(region, m_pMovPolysEx, rect, compress);
    // A null result is stored as an empty list, so it is not calculated again and callers can walk
    // it without a check.
    if (!polys)
        polys = boost::make_shared<Poly2DList>();
    m_innerStickPolys[key] = polys;
    return polys;
}

boost::shared_ptr<Poly2DList> PartPmtMoveBase::NearOuterStickPolys(const RemnantRegionPtr& region, const Rect2D& rect)
{
    auto near = boost::make_shared<Poly2DList>();
    double const stick = SheetEdit().GetStickDistance();
    for (PartOuterPoly const& neighbour : region->neighbours) {
        boost::shared_ptr<Polygon2D> const& poly = std::get<0>(neighbour);
        double const q = m_attachConfig.bComCut ? std::get<2>(neighbour) / 2 : m_attachConfig.dPartDistance / 2;
        // Neighbours too far away to catch are left out before the costly step. With a part
        // distance of 6, q is 3, and with a stick distance of 5 a neighbour 11 or more from the
        // box is skipped.
        if (!poly || rect.DistanceTo(std::get<1>(neighbour)) >= 2 * q + stick)
            continue;
        auto const found = m_outerStickPolys.find(poly->GetID());
        boost::shared_ptr<Polygon2D> outer;
        if (found != m_outerStickPolys.end()) {
            outer = found->second;
        } else {
            outer = PartPmtManager::CalcOuterStickPolys(poly, m_pMovPolysEx, rect, q);
            // A null result is cached too, so a neighbour that gives no polygon is tried only
            // once; it is filtered out below on each call.
            m_outerStickPolys[poly->GetID()] = outer;
        }
        if (outer && !outer->empty())
            near->push_back(outer);
    }
    return near;
}

// Returns pt unchanged when nothing catches. The caller must look at m_pStuckRegion for the
// outcome, because a stick point can equal pt.
Point2D PartPmtMoveBase::FindStickPosition(const Point2D& pt)
{
    if (!m_pRemnantRegions || m_pMovPolys->empty() || m_pMovPolys->front()->empty())
        return pt;
    Rect2D const rect = CarriedRect(pt);
    Point2D const probe = m_pMovPolys->front()->at(0);
    RemnantRegionPtr region;
    for (RemnantRegionPtr const& candidate : *m_pRemnantRegions) {
        if (!candidate->polygon || !candidate->rect.IncludeRect(rect) ||
            candidate->polygon->GetPointPos(probe) != PT_POLYGON_INSIDE)
            continue;
        // When regions lie within one another the innermost wins: a later candidate replaces the
        // choice only if its rectangle lies inside the chosen one.
        if (!region || region->rect.IncludeRect(candidate->rect))
            region = candidate;
    }
    if (!region)
        return pt;
    boost::shared_ptr<Poly2DList> const inner = InnerStickPolys(region, rect);
    if (inner->empty())
        return pt;
    boost::shared_ptr<Poly2DList> const outer = NearOuterStickPolys(region, rect);
    // A centre outside an inner polygon means the parts reach over the region's border, and one
    // inside an outer polygon that they overlap a neighbour. In both cases they follow the pointer
    // freely.
    for (boost::shared_ptr<Polygon2D> const& poly : *inner)
        if (poly->GetPointPos(pt) == PT_POLYGON_OUTSIDE)
            return pt;
    for (boost::shared_ptr<Polygon2D> const& poly : *outer)
        if (poly->GetPointPos(pt) == PT_POLYGON_INSIDE)
            return pt;
    // A copy, because inner is the cached list itself and appending to it would leave the
    // neighbours' polygons in the cache.
    Poly2DList all(*inner);
    all.insert(all.end(), outer->begin(), outer->end());
    Point2D c;
    if (DistanceTo(all, pt, &c) < SheetEdit().GetStickDistance()) {
        m_pStuckRegion = region;
        return c;
    }
    return pt;
}

// Slides the stuck parts along the borders they touch: the polygons near the old base point form
// the track, and the point of the track closest to the pointer is the new position.
Point2D PartPmtMoveBase::FollowStickPosition(const Point2D& pt)
{
    double const stick = SheetEdit().GetStickDistance();
    Rect2D const rect = CarriedRect(m_basePt);
    boost::shared_ptr<Poly2DList> const inner = InnerStickPolys(m_pStuckRegion, rect);
    boost::shared_ptr<Poly2DList> const outer = NearOuterStickPolys(m_pStuckRegion, rect);

    boost::shared_ptr<Polygon2D> f;
    // Measured from the old base point and not from the pointer, so the parts stay on the border
    // they hold even when the pointer is closer to another one.
    for (boost::shared_ptr<Polygon2D> const& poly : *inner)
        if (poly->GetClosestPt(m_basePt).DistanceTo(m_basePt) < stick) {
            f = poly;
            break;
        }
    auto h = boost::make_shared<Poly2DList>();
    for (boost::shared_ptr<Polygon2D> const& poly : *outer)
        if (poly->GetClosestPt(m_basePt).DistanceTo(m_basePt) < stick)
            h->push_back(poly);
    boost::shared_ptr<Polygon2D> const m = h->empty() ? nullptr : PolygonProcessor::MergePolygon(h, kPartPmtMoveBaseSleek, 1);

    Point2D on;
    bool found = true;
    if (f && m && !m->empty() && f->IntersectWith(*m)) {
        boost::shared_ptr<Line2DList> const mLines = m->GetLineList();
        // Where the region's border and the neighbours cross, the track is what remains of the
        // border after the cut, so the parts do not slide into a neighbour. If the cut leaves
        // nothing, the whole border is used.
        boost::shared_ptr<Poly2DList> const pieces =
            PolygonProcessor::CutOffPolygon(f.get(), m.get(), f->GetLineList().get(), mLines.get());
        on = pieces && !pieces->empty() ? pieces->GetClosestPt(pt) : f->GetClosestPt(pt);
    } else if (f) {
        on = f->GetClosestPt(pt);
    } else if (m && !m->empty()) {
        on = m->GetClosestPt(pt);
    } else {
        found = false;
    }
    // Leaving is measured by the escape distance, not the stick distance. With an escape distance
    // of 20, a pointer 25 from the track frees the parts, and they jump to the pointer.
    if (!found || pt.DistanceTo(on) > SheetEdit().GetEscapeDistance()) {
        m_pStuckRegion.reset();
        return pt;
    }
    return on;
}

void PartPmtMoveBase::RotateMovingParts(int direction)
{
    if (m_pMovPartPmts->empty())
        return;
    // With a step of 15, direction 0 gives about -0.2618 and any other value +0.2618.
    double const angle = SheetEdit().GetRotateStep() * kDegree * (direction == 0 ? -1.0 : 1.0);
    Matrix2D turn;
    turn.RotateBy(m_pMovPartPmts->GetRectBox().GetCenterPt(), angle);
    for (PartPlacementPtr const& partPmt : *m_pMovPartPmts)
        partPmt->Transform(turn);

    // Turning can shift the centre of the outer loops' box, so the parts are moved back until it
    // lies on m_basePt again. The outlines are left out of the shift because they are rebuilt
    // below.
    Rect2D box;
    if (OuterLoopBox(*CarriedOuterLoops(), box))
        Translate(box.GetCenterPt(), m_basePt, false);

    if (DetectionOn()) {
        // Accepts loops that give more than one polygon. The cached stick polygons belong to the
        // old angle and are dropped, and the parts come loose, so the next move searches for a
        // stick position again.
        BuildOutlines(false);
        m_outerStickPolys.clear();
        m_innerStickPolys.clear();
        m_pStuckRegion.reset();
    }
}

} // namespace Quorvant
