/*
 * Paints a loop's cutting features from geometry that is mostly cached on the start cut, the
 * micro-joints and the corners. DrawLoopFeature filters out loops that are off view or tiny, then
 * hands the start cut, joints and corners to the single draw methods with an identity matrix.
 * Those methods check their own arguments, set the colour under a state saver and, except for
 * corners, go through OnEveryInstance to repeat the drawing for array loops. The start cut's cache
 * has to be filled beforehand, as nothing here builds it.
 */
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"

#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/editor/DrawStateSaver.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/RepeatData.h"
#include "geometrybase/Triangle2D.h"
#include "options/QVOptionInfo.h"
#include "utility/ColorSelector.h"

namespace Quorvant {

namespace {

// Loops up to this size on screen, in both directions, show no feature.
constexpr double kSmallestLoopPixels = 15.0;
// This size and the ring radius go to the viewport as pixels, without PixelsToWorld, so both
// markers keep their screen size at any zoom.
constexpr double kFeatureLocPixels = 10.0;
constexpr double kPosRingPixels = 5.0;

// T applied first, then the drawing's matrix.
Matrix2D Then(Matrix2D const& instance, Matrix2D const& mat)
{
    // The product is built in a copy because the instance belongs to the shared repeat data. The
    // order matters: swapping the factors would apply the drawing's matrix before the placement
    // and put rotated or shifted instances elsewhere.
    Matrix2D out = instance;
    out *= mat;
    return out;
}

boost::shared_ptr<RepeatData> RepeatOf(PatternLoopStartCut const& startCut)
{
    // Without a cache there are no placements, and the caller then draws the first instance only.
    PatternLoopStartCutCachePtr const cache = startCut.GetCacheData();
    return cache ? cache->GetRepeatData() : boost::shared_ptr<RepeatData>();
}

// The placements of an array loop's further instances; empty for other loops and for an
// array loop whose first node holds no array pattern.
boost::shared_ptr<RepeatData> RepeatOf(IPatternLoop const& loop)
{
    if (loop.GetLoopType() != LOOP_ARRAY)
        return {};
    auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop.GetPatByNodeIdx(0));
    return array ? array->GetRepeatData() : boost::shared_ptr<RepeatData>();
}

// Calls draw(M), then draw(T then M) for every placement T.
template <class Draw>
void OnEveryInstance(boost::shared_ptr<RepeatData> const& repeat, Matrix2D const& mat, Draw&& draw)
{
    // The first instance is not in the repeat data, so it is drawn separately: three stored
    // placements give four drawings.
    draw(mat);
    if (!repeat)
        return;
    for (Matrix2D const& instance : *repeat)
        draw(Then(instance, mat));
}

double PixelsToWorld(GlViewPort& vp, double pixels)
{
    // DToW converts its argument in place; the parameter is taken by value, so the caller's pixel
    // size stays untouched.
    vp.DToW(pixels);
    return pixels;
}

} // namespace

PatternLoopCutFeatureDrawer::PatternLoopCutFeatureDrawer(boost::shared_ptr<GlViewPort> viewPort)
    : LineArc2DDrawer(std::move(viewPort))
{
}

void PatternLoopCutFeatureDrawer::DrawLoopFeature(boost::shared_ptr<PatternLoopCutFeature> feature)
{
    if (!feature || !GetDrawer())
        return;
    IPatternLoopPtr const loop = feature->GetPatternLoop();
    PatternLoopCachePtr const loopCache = loop ? loop->GetCacheData() : PatternLoopCachePtr();
    if (!loopCache)
        return;
    Rect2D const& box = loopCache->GetLoopRect();
    // The box test uses world coordinates and comes before the conversion to screen size, so loops
    // off the view drop out early.
    if (!(box & GetClientAreaRect()))
        return;
    Rect2D const onScreen = RectWToD(box);
    // Both sides must be small for the loop to be skipped: a loop of 40 by 10 pixels is still
    // drawn, one of 15 by 15 is not.
    if (onScreen.GetWidth() <= kSmallestLoopPixels && onScreen.GetHeight() <= kSmallestLoopPixels)
        return;

    boost::shared_ptr<DisplayParam> const display = QVOptionInfo::GetInstance()->GetDisplayParam();
    Matrix2D const identity;
    PatternLoopStartCutPtr const startCut = feature->GetLoopStartCutData();
    if (startCut) {
        if (display->IsShowCutDir())
            DrawLoopCutDir(startCut, identity);
        if (display->IsShowLead())
            DrawLoopLead(startCut, identity);
        if (display->IsShowEndCutPt())
            DrawLoopEndCutPt(startCut, identity);
    }
    // Joints and corners are drawn even when the feature has no start cut; direction 1 and a
    // value-initialised cut side then stand in for the start cut's own.
    int const sameDirection = startCut ? startCut->SameDirectionWithPatternLoop() : 1;
    PatternLoopMicroJointPtr const joints = feature->GetLoopMicroJoint();
    if (joints && display->IsShowMicroJoint())
        DrawMicroJoint(joints, sameDirection, startCut ? startCut->GetLoopCutSide() : tagLoopCutSide(), identity);
    PatternLoopCornerPtr const corners = feature->GetLoopCorner();
    if (corners && display->IsShowCorner())
        DrawLoopCorner(corners, sameDirection, identity);
}

void PatternLoopCutFeatureDrawer::DrawLoopCutDir(boost::shared_ptr<PatternLoopStartCut> startCut, Matrix2D mat)
{
    boost::shared_ptr<GlViewPort> const vp = GetDrawer();
    if (!vp || !startCut || !startCut->GetCacheData())
        return;
    boost::shared_ptr<Triangle2D> const arrow = startCut->GetCacheData()->GetStartPtGeom();
    if (!arrow)
        return;
    QVOptionInfoPtr const options = QVOptionInfo::GetInstance();
    // The length depends on the current zoom, so it is worked out again at each draw.
    double const length = PixelsToWorld(*vp, options->GetConcealConfig()->GetSimulateInfo()->GetFeatureMarkSize());
    // The saver is created before the colour changes and restores the state when the method
    // returns, also after the last instance.
    DrawStateSaver keep(vp);
    vp->SetDrawColor(options->GetDisplayParam()->GetCutDirColor());
    // Only the length of the width vector changes, its direction is kept. The arrow is the cached
    // object itself, so the new length stays in the cache, and the next call sets it afresh before
    // drawing.
    Vector2D direction = arrow->GetWidthVector();
    direction.Magnitude(length);
    arrow->SetWidthVector(direction);
    OnEveryInstance(RepeatOf(*startCut), mat, [&](Matrix2D const& m) { DrawTriangle(arrow, m); });
}

void PatternLoopCutFeatureDrawer::DrawLoopLead(boost::shared_ptr<PatternLoopStartCut> startCut, Matrix2D mat)
{
    boost::shared_ptr<GlViewPort> const vp = GetDrawer();
    if (!vp || !startCut || !startCut->GetCacheData())
        return;
    PatternLoopStartCutCachePtr const cache = startCut->GetCacheData();
    DrawStateSaver keep(vp);
    vp->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetLeadColor());
    OnEveryInstance(RepeatOf(*startCut), mat, [&](Matrix2D const& m) {
        DrawLineArc2Ds(cache->GetLeadInGeom().get(), m);
        DrawLineArc2Ds(cache->GetLeadOutGeom().get(), m);
    });
}

void PatternLoopCutFeatureDrawer::DrawLoopEndCutPt(boost::shared_ptr<PatternLoopStartCut> startCut, Matrix2D mat)
{
    boost::shared_ptr<GlViewPort> const vp = GetDrawer();
    if (!vp || !startCut)
        return;
    QVOptionInfoPtr const options = QVOptionInfo::GetInstance();
    // The radius stays in pixels and the cast drops the fraction: a mark size of 10 gives 3, and a
    // size below 3 gives 0.
    int const radius = static_cast<int>(options->GetConcealConfig()->GetSimulateInfo()->GetFeatureMarkSize() / 3.0);
    DrawStateSaver keep(vp);
    vp->SetDrawColor(options->GetDisplayParam()->GetEndCutPtColor());
    Point2D const endCut = startCut->CalculateEndCutPt(0);
    OnEveryInstance(RepeatOf(*startCut), mat, [&](Matrix2D const& m) {
        // Each instance starts from a fresh copy of the end-cut point, because the multiplication
        // changes the point in place and would otherwise pile up from one placement to the next.
        Point2D p = endCut;
        p *= m;
        vp->DrawRoundPoint2D(p.X(), p.Y(), radius, 1);
    });
}

void PatternLoopCutFeatureDrawer::DrawMicroJoint(boost::shared_ptr<PatternLoopMicroJoint> microJoints,
                                                 int sameDirection, tagLoopCutSide side, Matrix2D mat)
{
    boost::shared_ptr<GlViewPort> const vp = GetDrawer();
    if (!vp || !microJoints)
        return;
    QVOptionInfoPtr const options = QVOptionInfo::GetInstance();
    double const size = PixelsToWorld(*vp, options->GetConcealConfig()->GetSimulateInfo()->GetMicroJointMarkSize());
    DrawStateSaver keep(vp);
    vp->SetDrawColor(options->GetDisplayParam()->GetMicroJointColor());
    // The mark size is passed in world units because the joint geometry is built in the part's
    // coordinates; the list is built once and reused for each instance.
    LineArc2DListPtr const geometry = microJoints->GetMJLineArcs(sameDirection, side, size, 1);
    // The placements come from the loop's array pattern, so array joints repeat even without a
    // start cut. With no loop, the joints are drawn once under the given matrix.
    IPatternLoopPtr const loop = microJoints->GetPatternLoop();
    OnEveryInstance(loop ? RepeatOf(*loop) : boost::shared_ptr<RepeatData>(), mat,
                    [&](Matrix2D const& m) { DrawLineArc2Ds(geometry.get(), m); });
}

void PatternLoopCutFeatureDrawer::DrawLoopCorner(boost::shared_ptr<PatternLoopCorner> corners, int sameDirection,
                                                 Matrix2D mat)
{
    boost::shared_ptr<GlViewPort> const vp = GetDrawer();
    if (!vp || !corners)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetCornerColor());
    DrawLineArc2Ds(corners->GetLineArc2DList(sameDirection).get(), mat);
}

void PatternLoopCutFeatureDrawer::DrawFeatureLoc(Point2D const& point, COLORREF color)
{
    boost::shared_ptr<GlViewPort> const vp = GetDrawer();
    if (!vp)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(color);
    vp->DrawRectPoint2D(point.X(), point.Y(), kFeatureLocPixels, 1);
}

void PatternLoopCutFeatureDrawer::DrawPosRing(Point2D const& point)
{
    boost::shared_ptr<GlViewPort> const vp = GetDrawer();
    if (!vp)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(ColorSelector::GetColor(COLOR_LIGHT_RED));
    vp->SetLineWidth(2);
    vp->DrawRoundPoint2D(point.X(), point.Y(), kPosRingPixels, 0);
}

} // namespace Quorvant
