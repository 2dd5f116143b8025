/*
 * Places micro-joints on a loop in two steps: the first click fixes the loop, and later clicks
 * each try to add a joint at the projected cursor position. In step 0 MovePoint tracks the loop
 * under the cursor; in step 1 it moves only the position along the chosen loop. AddJoint takes the
 * width from the configured rule, checks that the gap fits, and passes the new joint to an
 * undoable command. The cancel key leads back to step 0.
 */
#include "cutfeature/editor/AddMicroJointOnPatternLoopAction.h"

#include "cutfeature/MicroJointManager.h"
#include "cutfeature/editor/AddMicroJointOnPatternLoopCommand.h"
#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/CutFeatureWarning.h"
#include "cutfeature/editor/LoopUnderCursor.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "expertlib/MicroJointAssignmentRule.h"

#include "geometrybase/CursorDrawer.h"
#include "uilib/CommandManager.h"
#include "uilib/ValInputMgr.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// Besides the four common inputs, this factory passes the parameter configuration, from which
// AddJoint later reads the micro-joint rule.
const CutFeatureActionTable::Row kAddMicroJointOnPatternLoopRow(ADD_MICROJOINT,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<AddMicroJointOnPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort, in.paramConfig);
                                      });

} // namespace

AddMicroJointOnPatternLoopAction::AddMicroJointOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                                   PatternLoopCutFeatureListPtr features,
                                                                   boost::shared_ptr<GlViewPort> viewPort,
                                                                   ParamConfigPtr paramConfig)
    : CutFeatureEditBase(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort)),
      m_pParamConfig(std::move(paramConfig))
{
    m_iPromptID = CutFeatureEditorText::PlaceMicroJoint;
}

int AddMicroJointOnPatternLoopAction::GetActionType() const
{
    return ADD_MICROJOINT;
}

// Position and node index belong together and are replaced only when the projection succeeds. The
// locals keep a failed call from changing just one of them; the last good pair then stays in use.
void AddMicroJointOnPatternLoopAction::UpdateNewPosition(Point2D const& point)
{
    Point2D onLoop;
    int node = -1;
    if (LoopUnderCursor::Project(m_pChosenLoop, point, onLoop, node)) {
        m_newPosition = onLoop;
        m_iNodeIndex = node;
    }
}

int AddMicroJointOnPatternLoopAction::MovePoint(double& x, double& y)
{
    // The hovered loop is no longer updated once a loop is chosen, so moving over another loop in
    // step 1 does not change the target.
    if (m_iStep == 0)
        m_pActiveLoop = LoopUnderCursor::Find(m_pPatList.get(), m_pPatLoopList.get(), Point2D(x, y), m_pActiveLoop);
    else
        UpdateNewPosition(Point2D(x, y));
    return 1;
}

int AddMicroJointOnPatternLoopAction::LButtonDown(double& x, double& y)
{
    if (m_iStep == 0) {
        if (!m_pActiveLoop)
            return 0;
        m_pChosenLoop = m_pActiveLoop;
        // Cleared before projecting: if the projection fails, no position from an earlier loop may
        // remain, and AddJoint then does nothing.
        m_newPosition.reset();
        m_iNodeIndex = -1;
        // The picking click already sets a position but adds no joint. A second click without
        // moving the mouse therefore adds one at that spot.
        UpdateNewPosition(Point2D(x, y));
        m_iStep = 1;
        return 1;
    }
    AddJoint();
    return 1;
}

void AddMicroJointOnPatternLoopAction::AddJoint()
{
    // Still unset when no projection on this loop has succeeded yet.
    if (!m_newPosition || m_iNodeIndex < 0)
        return;
    // Null without a configuration, without an item of this type, or when the item is of another
    // class; all three end in the same log message.
    auto const rule = m_pParamConfig ? boost::dynamic_pointer_cast<MicroJointAssignmentRule>(
                                           m_pParamConfig->GetItemByType(PARAMCONFIG_ITEM_MICROJOINT))
                                     : MicroJointAssignmentRulePtr();
    if (!rule) {
        MessageSink::WriteEventLog("Cut-feature editor: no micro-joint rule in the configuration; no micro-joint is added.");
        return;
    }
    PatternLoopCutFeaturePtr const feature = m_pLoopFeatureList ? m_pLoopFeatureList->FindByPatternLoop(m_pChosenLoop)
                                                                : PatternLoopCutFeaturePtr();
    PatternLoopMicroJointPtr const loopJoints = feature ? feature->GetLoopMicroJoint() : PatternLoopMicroJointPtr();
    if (!loopJoints || !loopJoints->GetMicroJointList())
        return; // a loop without features is passed over
    double const width = rule->GetManualWidth();
    IPatternPtr const pattern = m_pChosenLoop->GetPatByNodeIdx(m_iNodeIndex);
    // Tested with the same node, position and width that BuildMicroJoint gets below, so the check
    // holds for the joint that is built.
    if (!MicroJointManager::PatternCanHoldMicroJoint(pattern, *m_newPosition, width)) {
        CutFeatureWarning::Show(CutFeatureEditorText::MicroJointCannotGo);
        return;
    }
    MicroJointPtr const joint =
        MicroJointManager::BuildMicroJoint(loopJoints.get(), m_iNodeIndex, *m_newPosition, width, rule.get());
    // A joint that could not be built is dropped without a warning, and no command is recorded.
    if (!joint)
        return;
    // One command for each joint, so joints placed in a row are undone one by one. Step and loop
    // are left as they are for the next click.
    auto command = boost::make_shared<AddMicroJointOnPatternLoopCommand>(GetEditorData(), loopJoints, joint);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

int AddMicroJointOnPatternLoopAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    // In step 0 there is nothing to give up, so the key has no effect there. In step 1 every field
    // set by the pick is reset; joints already added stay.
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar) && m_iStep == 1) {
        m_iStep = 0;
        m_iPromptID = CutFeatureEditorText::PlaceMicroJoint;
        m_pChosenLoop.reset();
        m_newPosition.reset();
        m_iNodeIndex = -1;
    }
    return 1;
}

int AddMicroJointOnPatternLoopAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    // Highlights the loop the next click would act on: the hovered one before the pick, the chosen
    // one after it. The ring appears only once a projection has succeeded.
    if (m_iStep == 0) {
        LoopUnderCursor::DrawActive(m_pDrawer, m_pLoopFeatureList.get(), m_pActiveLoop);
    } else {
        LoopUnderCursor::DrawActive(m_pDrawer, m_pLoopFeatureList.get(), m_pChosenLoop);
        if (m_newPosition)
            PatternLoopCutFeatureDrawer(m_pDrawer).DrawPosRing(*m_newPosition);
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
