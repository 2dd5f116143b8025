#include "cutfeature/editor/LoopUnderCursor.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

IPatternLoopPtr LoopUnderCursor::Find(PatternList const* patterns, PatternLoopList const* loops, Point2D const& point,
                                      IPatternLoopPtr current)
{
    if (!patterns || !loops)
        return current;
    IPatternPtr const pattern = patterns->GetPatternClosestTo(point, 1);
    return pattern ? loops->FindLoopByPat(pattern) : current;
}

boost::shared_ptr<PatternLoopStartCut> LoopUnderCursor::StartCutOf(PatternLoopCutFeatureList const* features,
                                                                   IPatternLoopPtr const& loop)
{
    if (!features || !loop)
        return {};
    PatternLoopCutFeaturePtr const feature = features->FindByPatternLoop(loop);
    return feature ? feature->GetLoopStartCutData() : PatternLoopStartCutPtr();
}

void LoopUnderCursor::DrawHovered(boost::shared_ptr<GlViewPort> const& viewPort, IPatternLoopPtr const& loop)
{
    if (!viewPort)
        return;
    {
        DrawStateSaver keep(viewPort);
        if (loop) {
            viewPort->SetROP(ROP_COPY);
            viewPort->SetLineWidth(2);
            viewPort->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetActivePatColor());
            PatternLoopDrawer(viewPort).DrawPatternLoop_2(loop, Matrix2D());
            viewPort->SetLineWidth(1);
        }
    }
    CursorDrawer::DrawAimSelCursor(viewPort);
}

} // namespace Quorvant
