/*
 * Lets the user choose holes by a click or a drag window and replaces their sequences by a fly
 * cut. m_iDragState is 1 between press and release and 2 afterwards. MovePoint keeps either the
 * window's loops or the nearest loop up to date, LButtonUp settles the choice and checks it, and
 * Replace builds and runs the command. DrawBeforeFinish shows the same candidates that a release
 * would use.
 */
#include "cutsequence/editor/ReplaceAsFlyCutSequenceAction.h"

#include "cutsequence/FlyCutSequenceManager.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/ReplaceAsFlyCutSequenceCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "options/DisplayParam.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

// The loops are read through the base's m_pPartLayoutData because the layoutData argument has
// already been moved from. They are collected once here, and none of the methods below collects
// them again.
ReplaceAsFlyCutSequenceAction::ReplaceAsFlyCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                             ConfigDataPtr configData,
                                                             boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pWindowLoops(boost::make_shared<LoopInstanceList>()),
      m_pAllLoops(LoopInstManager::GetLoopInstList(m_pPartLayoutData->GetPartInsts()))
{
    m_iPromptID = PromptText;
}

ReplaceAsFlyCutSequenceAction::~ReplaceAsFlyCutSequenceAction() = default;

int ReplaceAsFlyCutSequenceAction::GetActionType() const
{
    return REPLACE_AS_FLY_CUT_SEQUENCE;
}

int ReplaceAsFlyCutSequenceAction::MovePoint(double& x, double& y)
{
    // Each branch fills one kind of candidate and clears the other, so a window that catches
    // nothing does not fall back to the loop hovered before the drag.
    if (m_iDragState == 1) {
        m_dSecondX = x;
        m_dSecondY = y;
        // The drag may run in any direction, so the corners are sorted: from (10, 8) to (4, 20)
        // the window spans x 4 to 10 and y 8 to 20.
        Rect2D const window(std::min(m_dFirstX, x), std::max(m_dFirstX, x), std::min(m_dFirstY, y), std::max(m_dFirstY, y));
        m_pWindowLoops = LoopInstManager::GetLoopInstsInRect(m_pAllLoops, window);
        m_pActiveLoop.reset();
    } else {
        m_pActiveLoop = LoopInstManager::GetClosestLoopInstEx(m_pAllLoops, Point2D(x, y));
        m_pWindowLoops = boost::make_shared<LoopInstanceList>();
    }
    return 1;
}

int ReplaceAsFlyCutSequenceAction::LButtonDown(double& x, double& y)
{
    // A second press during a drag is ignored and keeps the first corner. After a release the
    // state is 2, so a new drag can start. Both corners start at the same point, which gives an
    // empty rectangle until the mouse moves.
    if (m_iDragState != 1) {
        m_iDragState = 1;
        m_dFirstX = m_dSecondX = x;
        m_dFirstY = m_dSecondY = y;
    }
    return 1;
}

LoopInstanceListPtr ReplaceAsFlyCutSequenceAction::ChosenHoles() const
{
    // The window's loops take precedence. After a hover, a press and release with no move in
    // between still finds m_pActiveLoop set, which is how a plain click picks one hole. The result
    // can be empty but is never null.
    auto holes = boost::make_shared<LoopInstanceList>();
    if (m_pWindowLoops && !m_pWindowLoops->empty())
        holes->assign(m_pWindowLoops->begin(), m_pWindowLoops->end());
    else if (m_pActiveLoop)
        holes->push_back(m_pActiveLoop);
    return holes;
}

int ReplaceAsFlyCutSequenceAction::LButtonUp(double&, double&)
{
    if (m_iDragState != 1)
        return 1;
    // The drag ends before any check, so a refused choice also leaves the action ready for the
    // next press.
    m_iDragState = 2;
    LoopInstanceListPtr const holes = ChosenHoles();
    // The order matters: Replace reads the first hole and needs a list that is not empty. The
    // second test stops only when no sequence is found for any chosen hole; one sequenced hole is
    // enough to pass. If the last check fails, nothing is replaced.
    if (holes->empty())
        SequenceWarning::Show(NoHoleText);
    else if (m_pCutSequences->GetCutSequencesByLoopInstances(holes.get())->empty())
        SequenceWarning::Show(NotSequencedText);
    else if (FlyCutSequenceManager::CheckLoopInsts_4_flyCutSeq(m_pConfigData.get(), m_pDrawer.get(), holes))
        Replace(holes);
    return 1;
}

void ReplaceAsFlyCutSequenceAction::Replace(const LoopInstanceListPtr& holes)
{
    PartInstanceListPtr const instances = m_pPartLayoutData->GetPartInsts();
    // The question is asked only when the first hole's part instance has brothers; otherwise the
    // answer is false without a prompt. Instances of the other chosen holes are not looked at
    // here.
    bool const others = !instances->GetPartInsts_brother(holes->front()->GetPartInstance())->empty() &&
                        SequenceWarning::Ask(OthersText);
    auto const command = boost::make_shared<ReplaceAsFlyCutSequenceCommand>(GetEditorData(), m_pCutSequences,
                                                                            m_pConfigData, instances, holes, others);
    // Tested before Do and AddCommand, so returning here discards the command without running it
    // or leaving an undo step.
    if (command->LoopLeftOut()) {
        SequenceWarning::Show(ReplaceAsFlyCutSequenceCommand::LoopsLeftOutText);
        return;
    }
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // Comes after Do, so the path is computed from the replaced sequences.
    RefreshCutNodes();
}

int ReplaceAsFlyCutSequenceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    DrawPenGuard const pen(m_pDrawer);
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetActivePatColor());
    PatternLoopDrawer drawer(m_pDrawer);
    // A null loop, or one without cached pattern data, is skipped. This covers the case of no loop
    // under the cursor.
    auto const draw = [&](const LoopInstancePtr& loop) {
        LoopInstanceCachePtr const cache = loop ? loop->GetCacheData() : LoopInstanceCachePtr();
        if (cache && cache->GetPatternLoop())
            drawer.DrawLoopData(cache->GetPatternLoop(), loop->GetTransformMat());
    };
    if (m_iDragState == 1) {
        // The current stipple is saved and put back right after the rectangle, so the dashes apply
        // to the window frame and not to the holes drawn next.
        bool stipple = false;
        int factor = 1;
        unsigned short pattern = 0xFFFF;
        m_pDrawer->GetLineStipple(stipple, factor, pattern);
        m_pDrawer->SetLineStipple(true, 2, 0xCCCC);
        m_pDrawer->DrawRect(m_dFirstX, m_dFirstY, m_dSecondX, m_dSecondY);
        m_pDrawer->SetLineStipple(stipple, factor, pattern);
        for (LoopInstancePtr const& loop : *m_pWindowLoops)
            draw(loop);
    } else {
        draw(m_pActiveLoop);
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

void ReplaceAsFlyCutSequenceAction::UpdateForUndoRedo()
{
    // Undo and redo change the sequences, not the choice, so the hovered loop and window loops
    // stay as they are.
    RefreshCutNodes();
}

} // namespace Quorvant
