/*
 * Connects the cutting simulator to the user interface and disconnects it again. Install gives it
 * a timer, a path runner and a callback that fills the cut-node bar; Uninstall takes them away
 * before the frame goes.
 */
#include "cutsequence/ui/CutNodeSimulationHost.h"

#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/ui/CutNodeViewBar.h"
#include "cutsequence/ui/ProgressDlgPathRunner.h"
#include "cutsequence/ui/WxSimulationTimer.h"

#include <memory>

namespace Quorvant {

CutNodeViewBar* CutNodeSimulationHost::Install(wxWindow* frame)
{
    auto* const bar = CutNodeViewBar::GetInstance(frame);
    auto* const simulator = CutNodeSimulator::GetInstance();
    simulator->SetTimer(std::make_shared<WxSimulationTimer>());
    CutPathTaskRunner::Install(std::make_shared<ProgressDlgPathRunner>(frame));
    // The callback captures no bar pointer, and the null frame makes GetInstance look the bar up
    // without creating one.
    simulator->SetBarFiller([](const CutNodeListPtr& cutNodes, const boost::shared_ptr<GlViewPort>& viewPort) {
        // The bar may have gone with its frame: checked at every use.
        if (auto* const shown = CutNodeViewBar::GetInstance(nullptr)) {
            shown->InitBar(cutNodes, viewPort);
            if (!shown->IsBarShown())
                shown->ShowBar(true, false);
        }
    });
    return bar;
}

void CutNodeSimulationHost::Uninstall()
{
    auto* const simulator = CutNodeSimulator::GetInstance();
    // Stopped first, while the simulator still has its timer.
    simulator->StopSimulation();
    simulator->SetTimer(nullptr);
    simulator->SetBarFiller(nullptr);
    CutPathTaskRunner::Install(nullptr);
}

} // namespace Quorvant
