/*
 * Finds the loop near a point, projects a point onto a loop, fetches a loop's start cut and draws
 * a loop as active or hovered. The functions keep no state: the caller passes in the lists, the
 * view port and the present loop, and null input leads to a fallback, an empty result or no
 * drawing.
 */
#include "cutfeature/editor/LoopUnderCursor.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

IPatternLoopPtr LoopUnderCursor::Find(PatternList const* patterns, PatternLoopList const* loops, Point2D const& point,
                                      IPatternLoopPtr current)
{
    // Without lists there is nothing to search, so the caller's loop is handed back unchanged.
    if (!patterns || !loops)
        return current;
    IPatternPtr const pattern = patterns->GetPatternClosestTo(point, 1);
    // The fallback covers only a missing pattern; once one is found, the result of the loop lookup
    // is returned as it is.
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

bool LoopUnderCursor::Project(IPatternLoopPtr const& loop, Point2D const& point, Point2D& onLoop, int& nodeIndex)
{
    return Project(loop, point, Matrix2D(), onLoop, nodeIndex);
}

// On false, onLoop and nodeIndex are left untouched, so callers must test the result before using
// them.
bool LoopUnderCursor::Project(IPatternLoopPtr const& loop, Point2D const& point, Matrix2D const& placed,
                              Point2D& onLoop, int& nodeIndex)
{
    if (!loop)
        return false;
    // An array loop is projected onto the first instance of its array pattern, and the node index
    // is then 0. It fails if node 0 is not an array pattern or has no first instance.
    if (loop->GetLoopType() == LOOP_ARRAY) {
        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop->GetPatByNodeIdx(0));
        IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr();
        if (!first)
            return false;
        onLoop = Point2D(first->GetClosestPt(point, placed));
        nodeIndex = 0;
        return true;
    }
    Point2D closest;
    int node = -1;
    loop->GetClosestPt(point, closest, node, placed);
    onLoop = Point2D(closest);
    nodeIndex = node;
    return true;
}

void LoopUnderCursor::DrawActive(boost::shared_ptr<GlViewPort> const& viewPort, PatternLoopCutFeatureList const* features,
                                 IPatternLoopPtr const& loop)
{
    // The tool list is tested as well, because the lookup below dereferences it.
    if (!viewPort || !features || !loop || !features->GetLoopToolList())
        return;
    PatternLoopToolPtr const tool = features->GetLoopToolList()->GetLoopTool_by_loopID(loop->GetID());
    // The colour is taken from the loop's tool, so a loop without a tool is not drawn.
    if (tool)
        PatternLoopDrawer(viewPort).DrawActiveLoop(loop, PatternLoopToolManager::GetLoopDisplayColor(tool.get()), Matrix2D());
}

// Unlike DrawActive, this needs no tool: the colour comes from the display options. The cursor is
// drawn even when no loop is hovered.
void LoopUnderCursor::DrawHovered(boost::shared_ptr<GlViewPort> const& viewPort, IPatternLoopPtr const& loop)
{
    if (!viewPort)
        return;
    {
        // The saver's block ends before the cursor is drawn, so the loop's drawing settings are
        // limited to the loop.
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
