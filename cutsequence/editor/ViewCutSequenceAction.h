#pragma once
// The simulation mode of the sheet view (action 150 of the sequence editor): Start computes
// the machine path of the whole sheet (SimulationPathBuilder: with software offset behind the
// progress dialog), turns it into simulation shapes and starts the program's CutNodeSimulator
// on the view. While current:
//  - a left click pauses a running simulation and resumes a paused one;
//  - Esc stops a simulation that has not finished and always posts 14997 with 3 (back to
//    the placement-or-loop selection); plus (187, 107) speeds up and minus (189, 109) slows
//    down while the simulation has not finished; the right arrow key pauses it and shows
//    the next piece, one piece a press;
//  - every repaint sets the prompt (15948 paused, else 15949 finished, else 15939 + speed)
//    and draws the shapes shown so far in the simulation colour at width 2, as the sequence
//    drawer draws them with every cut shown, from a vertex cache that grows by each tick's
//    shapes, then the aim cursor. The colour and width are put back.
// A path that cannot be made (a canceled task) starts nothing: the simulator stays idle.
// The run's end is the simulator's: it clears the drawing and posts 14997 with 2.
#include "cutsequence/SimulationVertexCache.h"
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/ISequenceSimulateShape.h"

#include <memory>

namespace Quorvant {

class CutNodeSimulator;

class ViewCutSequenceAction : public CutSequenceActionBase {
public:
    static constexpr int PausedPrompt = 15948;
    static constexpr int FinishedPrompt = 15949;
    static constexpr int SpeedPromptBase = 15939;

    ViewCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                          boost::shared_ptr<GlViewPort> viewPort);
    ViewCutSequenceAction(const ViewCutSequenceAction&) = default;
    ViewCutSequenceAction& operator=(const ViewCutSequenceAction&) = default;
    ~ViewCutSequenceAction() override;

    // Called once, right after construction, before the action becomes current.
    void Start();

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    int LButtonDown(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    // All shapes of the path; null before Start or when no path could be made.
    SequenceSimulateShapeListPtr GetSimShapes() const { return m_pSimShapes; }
    const SimulationVertexCache& GetVertexCache() const { return *m_cache; }

    // The prompt of a speed: 15940 for 1 up to 15947 for 8; a speed outside them is held to
    // the nearest.
    static int GetMsgBySpeed(int speed);

private:
    CutNodeSimulator* m_pSimulator = nullptr;
    SequenceSimulateShapeListPtr m_pSimShapes;
    // The run's vertices; copies of the action share them.
    std::shared_ptr<SimulationVertexCache> m_cache = std::make_shared<SimulationVertexCache>();
};

} // namespace Quorvant
