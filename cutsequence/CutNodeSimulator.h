#pragma once
// The cutting simulation: one simulator for the whole program replays the machine path of a
// sheet on its view, moving the next shapes of the full list into the list shown so far at
// every tick of its timer and asking the view to repaint; the view's action draws the shown
// list. Eight speeds set the interval and the shapes per tick:
//   1: 1000 ms, 1   2: 100 ms, 1   3: 10 ms, 1   4: 1 ms, 1
//   5: 1 ms, 30     6: 1 ms, 150   7: 1 ms, 500  8: 1 ms, all that remain
// States: idle (finished 1), running (timer set), paused (no timer). UI thread only.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/ISequenceSimulateShape.h"
#include "cutsequence/ISimulationTimer.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>

namespace Quorvant {

class GlViewPort;

class CutNodeSimulator {
public:
    // Fills the cut-node bar with the simulated path and shows it (the debug view of the
    // options); installed by the wx layer.
    using BarFiller = std::function<void(const CutNodeListPtr&, const boost::shared_ptr<GlViewPort>&)>;

    CutNodeSimulator();
    CutNodeSimulator(const CutNodeSimulator&) = default;
    CutNodeSimulator& operator=(const CutNodeSimulator&) = default;
    ~CutNodeSimulator() = default;

    static CutNodeSimulator* GetInstance();

    // The timer and the bar filler of the program (the wx layer's, or a test's); null: none.
    void SetTimer(std::shared_ptr<ISimulationTimer> timer) { m_timer = std::move(timer); }
    void SetBarFiller(BarFiller filler) { m_barFiller = std::move(filler); }

    // Prepares a run (index 0, not finished, not paused, nothing shown) at the options' speed,
    // held to 1..8; the timer is not started.
    void Init(boost::shared_ptr<GlViewPort> viewPort, CutNodeListPtr cutNodes, SequenceSimulateShapeListPtr shapes);
    void StartSimulation();
    // Any state to idle: the timer stopped, nothing shown.
    void StopSimulation();
    void PauseSimulation();
    void ResumeSimulation();
    // One piece at a time: a running simulation pauses, and the next shape is shown; once
    // every shape is shown a step adds nothing (resuming ends the run). Nothing when idle.
    void StepSimulation();
    // Up to 7 (8 comes only from the options) and down to 1; a running timer takes the new
    // interval.
    void SpeedUp();
    void SpeedDown();
    // One tick: the next shapes appended, or, when all have been shown, idle and nothing shown;
    // the view is asked to repaint either way.
    void UpdateSimShapes();
    // The timer's tick: UpdateSimShapes, then when the run has finished the view goes back to
    // placement selection and, with the options' debug view, the bar gets the path.
    static void TimerFunc();

    SequenceSimulateShapeListPtr GetSimulatedShapes() const { return m_pSimulatedShapes; }
    CutNodeListPtr GetCutNodeList() const { return m_pCutNodeList; }
    boost::shared_ptr<GlViewPort> GetDrawer() const { return m_pViewPort; }
    int GetSpeed() const { return m_iSpeed; }
    int IsFinished() const { return m_iFinished; }
    int IsPaused() const { return m_iPaused; }

private:
    int GetTimeInterval() const;
    int GetShapesPerTick() const;
    void StartTimer();
    void KillTimer();

    CutNodeListPtr m_pCutNodeList;
    SequenceSimulateShapeListPtr m_pSimShapes;
    size_t m_iIndex = 0;
    SequenceSimulateShapeListPtr m_pSimulatedShapes;
    int m_iFinished = 1;
    int m_iPaused = 0;
    int m_iSpeed = 0;
    std::shared_ptr<ISimulationTimer> m_timer;
    boost::shared_ptr<GlViewPort> m_pViewPort;
    BarFiller m_barFiller;
};

} // namespace Quorvant
