/*
 * Draws a part item in one of two modes. With cutting features, the outlines come from the
 * features' tools in the tool colours, so a loop without a tool gets no outline; otherwise the
 * geometry's loops are drawn. Open-path flags follow in both modes if the option is on, and the
 * features come last, on top.
 */
#include "part/PartDrawer.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"

#include "drawwrapper/GlViewPort.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

PartDrawer::PartDrawer(boost::shared_ptr<GlViewPort> viewPort) : LineArc2DDrawer(std::move(viewPort)) {}

void PartDrawer::DrawPart(PartItemPtr item, int drawCamFeature)
{
    boost::shared_ptr<GlViewPort> const vp = GetDrawer();
    // An item without CAM data draws nothing, even when only the plain loops are wanted.
    if (!vp || !item || !item->GetPart() || !item->GetPart()->GetCadData() || !item->GetCamData())
        return;
    PatternLoopListPtr const loops = item->GetPart()->GetCadData()->GetPatternLoopList();
    PatternLoopCutFeatureListPtr const features = item->GetCamData()->GetLoopFeatureList();
    Matrix2D const identity;
    PatternLoopDrawer loopDrawer(vp);

    if (drawCamFeature) {
        // Its scope ends with this branch, before the flags and features are drawn.
        DrawStateSaver keep(vp);
        vp->SetLineWidth(1);
        if (features) {
            for (PatternLoopCutFeaturePtr const& feature : *features) {
                PatternLoopToolPtr const tool = feature ? feature->GetLoopTool() : PatternLoopToolPtr();
                if (!tool)
                    continue;
                vp->SetDrawColor(tool->GetToolColor());
                loopDrawer.DrawPatternLoop_2(tool->GetPatternLoop(), identity);
            }
        }
    } else {
        loopDrawer.DrawPatternLoopList(loops, identity);
    }

    if (QVOptionInfo::GetInstance()->GetDisplayParam()->IsFlagOpenPath())
        loopDrawer.FlagOpenPatternLoops(loops);

    if (drawCamFeature && features) {
        PatternLoopCutFeatureDrawer featureDrawer(vp);
        for (PatternLoopCutFeaturePtr const& feature : *features)
            featureDrawer.DrawLoopFeature(feature);
    }
}

} // namespace Quorvant
