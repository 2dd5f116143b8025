/*
 * Replays a prepared list of shapes by moving them, a batch per timer tick, from the full list to
 * the shown one. Init sets the lists, the position and the speed, and must come before
 * StartSimulation, which only sets the timer going. TimerFunc then drives UpdateSimShapes until
 * the position passes the last shape. Stepping advances the same position, so a resumed run goes
 * on from the last stepped shape.
 */
#include "cutsequence/CutNodeSimulator.h"

#include "options/QVOptionInfo.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartLayoutActionBase.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>

namespace Quorvant {

CutNodeSimulator::CutNodeSimulator() : m_pSimulatedShapes(boost::make_shared<SequenceSimulateShapeList>()) {}

CutNodeSimulator* CutNodeSimulator::GetInstance()
{
    static CutNodeSimulator simulator;
    return &simulator;
}

void CutNodeSimulator::Init(boost::shared_ptr<GlViewPort> viewPort, CutNodeListPtr cutNodes,
                            SequenceSimulateShapeListPtr shapes)
{
    m_pViewPort = std::move(viewPort);
    m_pCutNodeList = std::move(cutNodes);
    m_pSimShapes = std::move(shapes);
    m_iIndex = 0;
    m_iFinished = 0;
    m_iPaused = 0;
    // Emptied in place, not replaced, so a caller holding the pointer from GetSimulatedShapes
    // keeps seeing the current run.
    m_pSimulatedShapes->clear();
    m_iSpeed = std::clamp(QVOptionInfo::GetInstance()->GetDisplayParam()->GetSimulateSpeed(), 1, 8);
}

int CutNodeSimulator::GetTimeInterval() const
{
    switch (m_iSpeed) {
    case 1:
        return 1000;
    case 2:
        return 100;
    case 3:
        return 10;
    default:
        // Speeds 4 to 8 share this interval; above 4 only the batch from GetShapesPerTick grows.
        return 1;
    }
}

int CutNodeSimulator::GetShapesPerTick() const
{
    switch (m_iSpeed) {
    case 5:
        return 30;
    case 6:
        return 150;
    case 7:
        return 500;
    case 8:
        return std::numeric_limits<int>::max();
    default:
        return 1;
    }
}

void CutNodeSimulator::StartTimer()
{
    if (m_timer)
        m_timer->Start(GetTimeInterval());
}

void CutNodeSimulator::KillTimer()
{
    if (m_timer)
        m_timer->Stop();
}

void CutNodeSimulator::StartSimulation()
{
    StartTimer();
}

void CutNodeSimulator::StopSimulation()
{
    KillTimer();
    m_pSimulatedShapes->clear();
    m_iFinished = 1;
    m_iPaused = 0;
}

void CutNodeSimulator::PauseSimulation()
{
    KillTimer();
    m_iPaused = 1;
}

void CutNodeSimulator::ResumeSimulation()
{
    StartTimer();
    m_iPaused = 0;
}

void CutNodeSimulator::StepSimulation()
{
    if (m_iFinished)
        return;
    // Pausing stops the timer first, so ticks do not go on adding shapes between steps.
    if (!m_iPaused)
        PauseSimulation();
    const size_t total = m_pSimShapes ? m_pSimShapes->size() : 0;
    // The run stays paused and unfinished here, with everything still shown, until a resumed tick
    // ends it.
    if (m_iIndex >= total)
        return;
    m_pSimulatedShapes->push_back(m_pSimShapes->at(m_iIndex));
    ++m_iIndex;
    if (auto const messenger = SheetViewMessenger::Current())
        messenger->Invalidate(m_pViewPort);
}

void CutNodeSimulator::SpeedUp()
{
    // Speed 8 returns here too and stays 8, while SpeedDown takes it to 7.
    if (m_iSpeed >= 7)
        return;
    ++m_iSpeed;
    if (!m_iPaused) {
        // The timer is given its interval only on Start, hence the restart.
        KillTimer();
        StartTimer();
    }
}

void CutNodeSimulator::SpeedDown()
{
    if (m_iSpeed <= 1)
        return;
    --m_iSpeed;
    if (!m_iPaused) {
        KillTimer();
        StartTimer();
    }
}

void CutNodeSimulator::UpdateSimShapes()
{
    size_t const total = m_pSimShapes ? m_pSimShapes->size() : 0;
    if (m_iIndex < total) {
        // The cap keeps the copied range inside the list, whatever the batch size. With 100 shapes
        // at speed 5 the ticks add 30, 30, 30 and 10, and a fifth tick ends the run.
        size_t const count = std::min<size_t>(static_cast<size_t>(GetShapesPerTick()), total - m_iIndex);
        m_pSimulatedShapes->insert(m_pSimulatedShapes->end(), m_pSimShapes->begin() + m_iIndex,
                                   m_pSimShapes->begin() + m_iIndex + count);
        m_iIndex += count;
    } else {
        KillTimer();
        m_pSimulatedShapes->clear();
        m_iFinished = 1;
        m_iPaused = 0;
    }
    if (auto const messenger = SheetViewMessenger::Current())
        messenger->Invalidate(m_pViewPort);
}

void CutNodeSimulator::TimerFunc()
{
    auto* const simulator = GetInstance();
    // A tick that was already queued when the run ended does nothing.
    if (simulator->IsFinished())
        return;
    simulator->UpdateSimShapes();
    if (!simulator->IsFinished())
        return;
    // Only the tick that ends a run gets here; after StopSimulation the check at the top has
    // already returned.
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction();
    if (QVOptionInfo::GetInstance()->GetConcealConfig()->GetDebugUIInfo()->IsShowCutNodeBar() &&
        simulator->m_barFiller)
        simulator->m_barFiller(simulator->m_pCutNodeList, simulator->m_pViewPort);
}

} // namespace Quorvant
