/*
 * Plays the sheet's machine path in the view and steers the playback. Start builds the path, turns
 * it into shapes and hands both to the shared CutNodeSimulator; from then on clicks and keys only
 * send it orders. Each repaint reads the simulator's state for the prompt and brings the vertex
 * cache up to the shapes simulated so far. Start has to run before input has any effect, because
 * it sets the simulator pointer.
 */
#include "cutsequence/editor/ViewCutSequenceAction.h"

#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/SimulationPathBuilder.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "uilib/ValInputMgr.h"

#include <algorithm>

namespace Quorvant {

ViewCutSequenceAction::ViewCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                             ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : CutSequenceActionBase(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
}

ViewCutSequenceAction::~ViewCutSequenceAction() = default;

int ViewCutSequenceAction::GetActionType() const
{
    return VIEW_CUT_SEQUENCE;
}

int ViewCutSequenceAction::GetMsgBySpeed(int speed)
{
    // A speed of 12 is held to 8 and gives 15939 + 8 = 15947; 0 is held to 1 and gives 15940.
    return SpeedPromptBase + std::clamp(speed, 1, 8);
}

void ViewCutSequenceAction::Start()
{
    m_pSimulator = CutNodeSimulator::GetInstance();
    // Vertices of an earlier run must not be drawn in front of the new one.
    m_cache->Clear();
    CutNodeListPtr const path = m_pPartLayoutData && m_pConfigData
                                    ? SimulationPathBuilder::BuildPath(*m_pPartLayoutData, m_pCutSequences,
                                                                       *m_pConfigData)
                                    : CutNodeListPtr();
    // The simulator pointer is already set here, but the simulator was neither initialised nor
    // started by this action.
    if (!path)
        return;
    m_pSimShapes = CutNodeManager::CutNode2SimShape(path);
    m_pSimulator->Init(m_pDrawer, path, m_pSimShapes);
    m_pSimulator->StartSimulation();
}

int ViewCutSequenceAction::LButtonDown(double&, double&)
{
    if (!m_pSimulator)
        return 1;
    if (m_pSimulator->IsPaused())
        m_pSimulator->ResumeSimulation();
    else
        m_pSimulator->PauseSimulation();
    return 1;
}

int ViewCutSequenceAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    auto* const keys = ValInputMgr::GetInstance();
    // Not finished is the only test, so a paused run still takes the speed, step and cancel keys.
    bool const running = m_pSimulator && !m_pSimulator->IsFinished();
    if (keys->IsInputCancel(nChar)) {
        if (running)
            m_pSimulator->StopSimulation();
        // Copies of the action share this cache, so it is emptied for them as well.
        m_cache->Clear();
        PartLayoutActionBase::SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    } else if (keys->IsInputAdd(nChar)) {
        if (running)
            m_pSimulator->SpeedUp();
    } else if (keys->IsInputDes(nChar)) {
        if (running)
            m_pSimulator->SpeedDown();
    } else if (keys->IsInputRightArrow(nChar)) {
        if (running)
            m_pSimulator->StepSimulation();
    }
    return 1;
}

int ViewCutSequenceAction::DrawBeforeFinish()
{
    // Before Start the member is null, and the shared simulator is asked instead so that a prompt
    // can still be chosen.
    CutNodeSimulator* const simulator = m_pSimulator ? m_pSimulator : CutNodeSimulator::GetInstance();
    if (simulator->IsPaused())
        m_iPromptID = PausedPrompt;
    else if (simulator->IsFinished())
        m_iPromptID = FinishedPrompt;
    else
        m_iPromptID = GetMsgBySpeed(simulator->GetSpeed());

    // The prompt is set before this return, so it stays current even without a view to draw on.
    if (!m_pDrawer)
        return 1;
    {
        // The block ends the saver's life before the cursor is drawn, so the cursor does not take
        // the simulation's colour and width.
        DrawStateSaver keep(m_pDrawer);
        m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetSimulateColor());
        m_pDrawer->SetLineWidth(2);
        // Another run's shapes (or none) are not this action's to draw.
        auto const shown = m_pSimulator && m_pSimulator->GetDrawer() == m_pDrawer ? m_pSimulator->GetSimulatedShapes()
                                                                                 : SequenceSimulateShapeListPtr();
        m_cache->Sync(shown.get(), *m_pDrawer);
        m_cache->Draw(*m_pDrawer);
    }
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
