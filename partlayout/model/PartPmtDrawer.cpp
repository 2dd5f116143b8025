/*
 * Turns placements into drawing calls, once for each copy's matrix. The normal path runs from the
 * list to DrawPartPlacement, which draws the tool loops, then the optional crosses, then the
 * cutting features. The active and selected calls, for whole placements and for single instances,
 * meet in DrawHighlighted, which draws the loops alone. Normal and highlighted drawing take their
 * loops from the tools of the CAM data set; intersecting placements and open-end crosses use the
 * part's own geometry. Where a ViewState stands on the stack, its scope decides how far colour and
 * width settings reach.
 */
#include "partlayout/model/PartPmtDrawer.h"

#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "options/QVOptionInfo.h"

#include <map>
#include <utility>

namespace Quorvant {

namespace {

constexpr double kPartPmtDrawerOpenTolerance = 1e-4;

// Puts the viewport's colour and line width back when it goes out of scope.
class ViewState {
public:
    explicit ViewState(GlViewPort& view) : m_view(view), m_width(view.GetLineWidth())
    {
        m_hasColor = m_view.GetDrawColor(m_color);
    }
    ~ViewState()
    {
        // GetDrawColor may report that there is no colour to read. The initial 0 of m_color is
        // then not written back as if it had been the viewport's colour.
        if (m_hasColor)
            m_view.SetDrawColor(m_color);
        m_view.SetLineWidth(m_width);
    }
    // A copy would restore the same viewport a second time, at the end of its own scope, so
    // copying is ruled out.
    ViewState(const ViewState&) = delete;
    ViewState& operator=(const ViewState&) = delete;

private:
    GlViewPort& m_view;
    COLORREF m_color = 0;
    bool m_hasColor = false;
    int m_width;
};

// The colour of a loop: its tool's, or the no-cutting colour for a disabled tool.
COLORREF LoopColor(const PatternLoopTool& tool, const DisplayParam& display)
{
    return tool.GetIsToolDiabled() ? display.GetDisabledToolColor() : tool.GetToolColor();
}

// Returns the matrices by value. When GetAllRepeatData gives nothing the result is empty, and the
// callers' loops over the copies then draw nothing.
std::vector<Matrix2D> CopyMatricesOf(const PartPlacement& placement)
{
    std::vector<Matrix2D> out;
    if (const auto copies = placement.GetAllRepeatData())
        for (const Matrix2D& m : *copies)
            out.push_back(m);
    return out;
}

// Calls draw once per feature whose tool has a loop, in list order. Null features and those
// without a tool or a loop are passed over, so draw can use the loop it gets without testing it.
template <class Draw>
void ForEachFeatureLoop(const PartPlacement& placement, const DisplayParam& display, Draw&& draw)
{
    if (!placement.GetCamData())
        return;
    for (const PatternLoopCutFeaturePtr& feature : *placement.GetCamData()->GetLoopFeatureList()) {
        const PatternLoopToolPtr tool = feature ? feature->GetLoopTool() : PatternLoopToolPtr();
        if (tool && tool->GetPatternLoop())
            draw(tool->GetPatternLoop(), LoopColor(*tool, display));
    }
}

} // namespace

PartPmtDrawer::PartPmtDrawer(boost::shared_ptr<GlViewPort> viewPort) : LineArc2DDrawer(std::move(viewPort)) {}

void PartPmtDrawer::DrawPartPlacements(const PartPlacementList* placements)
{
    if (placements)
        for (const PartPlacementPtr& p : *placements)
            DrawPartPlacement(p.get());
}

void PartPmtDrawer::DrawPartPlacement(const PartPlacement* placement)
{
    if (!placement || !GetDrawer())
        return;
    const auto display = QVOptionInfo::GetInstance()->GetDisplayParam();
    {
        // The inner block ends this state before the crosses and the features are drawn, so they
        // start from the caller's colour and width and not from the width of 1 set here.
        ViewState state(*GetDrawer());
        GetDrawer()->SetLineWidth(1);
        PatternLoopDrawer loops(GetDrawer());
        for (const Matrix2D& copy : CopyMatricesOf(*placement))
            ForEachFeatureLoop(*placement, *display, [&](const IPatternLoopPtr& loop, COLORREF color) {
                loops.DrawNormalStatusLoop(loop, color, copy);
            });
    }
    if (display->IsFlagOpenPath())
        FlagOpenPatternLoops(placement);
    DrawCutFeature(placement);
}

// Copies are picked by comparing transforms, not by index. With onlyCopy null each copy is drawn;
// with a matrix that equals none of them nothing is drawn.
void PartPmtDrawer::DrawHighlighted(const PartPlacement* placement, Style style, const Matrix2D* onlyCopy)
{
    if (!placement || !GetDrawer())
        return;
    const auto display = QVOptionInfo::GetInstance()->GetDisplayParam();
    ViewState state(*GetDrawer());
    PatternLoopDrawer loops(GetDrawer());
    for (const Matrix2D& copy : CopyMatricesOf(*placement)) {
        if (onlyCopy && !copy.EqualTo(*onlyCopy))
            continue;
        ForEachFeatureLoop(*placement, *display, [&](const IPatternLoopPtr& loop, COLORREF color) {
            if (style == Style::Active)
                loops.DrawActiveLoop(loop, color, copy);
            else
                loops.DrawSelectedLoop(loop, color, copy);
        });
    }
}

void PartPmtDrawer::DrawActivePartPlacement(const PartPlacement* placement)
{
    DrawHighlighted(placement, Style::Active, nullptr);
}

void PartPmtDrawer::DrawSelectedPartPlacement(const PartPlacement* placement)
{
    DrawHighlighted(placement, Style::Selected, nullptr);
}

void PartPmtDrawer::DrawSelectedPartPlacements(const PartPlacementList* placements)
{
    if (placements)
        for (const PartPlacementPtr& p : *placements)
            DrawSelectedPartPlacement(p.get());
}

void PartPmtDrawer::DrawSelectedPartInstances(const PartInstanceList* instances)
{
    if (!instances)
        return;
    for (const PartInstancePtr& instance : *instances)
        if (instance && instance->GetPartPlacement()) {
            // A named local because DrawHighlighted takes the matrix by pointer; it has to live
            // until that call returns.
            const Matrix2D at = instance->GetTransformMat();
            DrawHighlighted(instance->GetPartPlacement().get(), Style::Selected, &at);
        }
}

void PartPmtDrawer::DrawActivePartInstance(const PartInstance* instance)
{
    if (!instance || !instance->GetPartPlacement())
        return;
    const Matrix2D at = instance->GetTransformMat();
    DrawHighlighted(instance->GetPartPlacement().get(), Style::Active, &at);
}

void PartPmtDrawer::DrawIntersectingPartPmts(const PartPlacementList* placements)
{
    if (!placements)
        return;
    for (const PartPlacementPtr& p : *placements)
        DrawGeomFeature(p);
}

// Works from the part's geometry and not from the CAM data set, so loops without a tool are drawn
// too, and so is a placement without CAM data. Null placements are caught here, which lets
// DrawIntersectingPartPmts pass on its entries untested.
void PartPmtDrawer::DrawGeomFeature(const boost::shared_ptr<PartPlacement>& placement)
{
    if (!placement || !GetDrawer() || !placement->GetPart() || !placement->GetPart()->GetCadData())
        return;
    ViewState state(*GetDrawer());
    GetDrawer()->SetDrawColor(kFlagColor);
    PatternLoopDrawer loops(GetDrawer());
    const PatternLoopListPtr list = placement->GetPart()->GetCadData()->GetPatternLoopList();
    for (const Matrix2D& copy : CopyMatricesOf(*placement))
        for (const IPatternLoopPtr& loop : *list)
            loops.DrawPatternLoop_2(loop, copy);
}

// Relies on DrawPartPlacement having checked the placement and the viewport; neither is tested
// here.
void PartPmtDrawer::FlagOpenPatternLoops(const PartPlacement* placement)
{
    if (!placement->GetPart() || !placement->GetPart()->GetCadData())
        return;
    ViewState state(*GetDrawer());
    GetDrawer()->SetDrawColor(kFlagColor);
    GetDrawer()->SetLineWidth(1);
    const PatternLoopListPtr list = placement->GetPart()->GetCadData()->GetPatternLoopList();
    for (const Matrix2D& copy : CopyMatricesOf(*placement))
        for (const IPatternLoopPtr& loop : *list) {
            // Only polygon loops can be flagged. For other loop types the cast gives null and the
            // loop is skipped.
            const auto polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
            if (!polygon || !polygon->IsOpenPath(kPartPmtDrawerOpenTolerance))
                continue;
            // The ends are in the part's coordinates and must go through the copy's matrix. The
            // point is taken by value because the elements of a braced list are const and the
            // multiplication changes it.
            for (Point2D pt : {polygon->GetStartPt(), polygon->GetEndPt()}) {
                pt *= copy;
                GetDrawer()->DrawCrossPoint2DEx(pt.X(), pt.Y(), kFlagSize, kFlagAngle);
            }
        }
}

// Goes over the features twice per copy. The first pass draws what belongs to the start cuts and
// fills records; the second draws micro-joints and corners, which need the direction or side found
// there. A single pass would not do, since a loop's start cut may sit in a later feature than its
// micro-joint. The caller has already checked the placement and the viewport.
void PartPmtDrawer::DrawCutFeature(const PartPlacement* placement)
{
    if (!placement->GetCamData())
        return;
    const auto display = QVOptionInfo::GetInstance()->GetDisplayParam();
    PatternLoopCutFeatureDrawer features(GetDrawer());
    const PatternLoopCutFeatureList& list = *placement->GetCamData()->GetLoopFeatureList();
    for (const Matrix2D& copy : CopyMatricesOf(*placement)) {
        // Per loop id: whether the start cut runs with the loop, and its cut side.
        std::map<int64_t, std::pair<int, tagLoopCutSide>> records;
        for (const PatternLoopCutFeaturePtr& feature : list) {
            const PatternLoopStartCutPtr startCut = feature ? feature->GetLoopStartCutData() : PatternLoopStartCutPtr();
            if (!startCut || !startCut->GetPatternLoop())
                continue;
            const IPatternLoopPtr loop = startCut->GetPatternLoop();
            // Stored ahead of the visibility test, so the entry does not depend on what is on
            // screen. If two start cuts name the same loop id, the later one replaces the earlier.
            records[loop->GetID()] = {startCut->SameDirectionWithPatternLoop(), startCut->GetLoopCutSide()};
            if (IgnoreCutFeature(loop, copy))
                continue;
            if (display->IsShowCutDir())
                features.DrawLoopCutDir(startCut, copy);
            if (display->IsShowEndCutPt())
                features.DrawLoopEndCutPt(startCut, copy);
            if (display->IsShowLead())
                features.DrawLoopLead(startCut, copy);
        }
        for (const PatternLoopCutFeaturePtr& feature : list) {
            const IPatternLoopPtr loop = feature ? feature->GetPatternLoop() : IPatternLoopPtr();
            if (!loop || IgnoreCutFeature(loop, copy))
                continue;
            const auto record = records.find(loop->GetID());
            // A loop without a start cut counts as cut in its own direction, with
            // LOOP_CUT_SIDE_ON. With start cuts for loops 4 and 6 only, a micro-joint on loop 9
            // finds no record and gets these defaults.
            const int sameDirection = record != records.end() ? record->second.first : 1;
            const tagLoopCutSide side = record != records.end() ? record->second.second : LOOP_CUT_SIDE_ON;
            if (display->IsShowMicroJoint() && feature->GetLoopMicroJoint())
                features.DrawMicroJoint(feature->GetLoopMicroJoint(), sameDirection, side, copy);
            const PatternLoopCornerPtr corners = feature->GetLoopCorner();
            if (corners && corners->GetCornerList() && !corners->GetCornerList()->empty() && display->IsShowCorner())
                features.DrawLoopCorner(corners, sameDirection, copy);
        }
    }
}

// Returns true when the features are to be left out. A loop without cached data has no box to test
// and is left out as well. The box is moved by the copy's matrix first, so one loop can keep its
// features in one copy and lose them in another.
bool PartPmtDrawer::IgnoreCutFeature(const boost::shared_ptr<IPatternLoop>& loop, Matrix2D mat)
{
    const PatternLoopCachePtr cache = loop ? loop->GetCacheData() : PatternLoopCachePtr();
    if (!cache)
        return true;
    Rect2D box = cache->GetLoopRect();
    box.Transform(mat);
    if (!(box & GetClientAreaRect()))
        return true;
    // The limit is in pixels, so the result changes with the zoom. Both sides must be small: 15 x
    // 15 is left out, while 40 x 3 is kept, so long thin loops still show their features.
    const Rect2D onScreen = RectWToD(box);
    return onScreen.GetWidth() <= kSmallLoopPixels && onScreen.GetHeight() <= kSmallLoopPixels;
}

} // namespace Quorvant
