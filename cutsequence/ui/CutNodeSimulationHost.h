#pragma once
// What the frame host sets up for the cutting simulation with its main frame, before any
// simulation: the cut-node bar (created hidden), the simulator's wxTimer, the progress dialog
// that runs a software-offset path, and the filling and showing of the bar when a run ends
// with the options' debug view on. The sheet view's host
// also draws the bar's highlight after its action's drawing at every repaint:
// CutNodeHighlight::GetInstance()->Draw(viewPort).
class wxWindow;

namespace Quorvant {

class CutNodeSimulationHost {
public:
    // The bar, or null when it cannot be created.
    static class CutNodeViewBar* Install(wxWindow* frame);
    // The simulator without timer and bar filler (the frame is going).
    static void Uninstall();
};

} // namespace Quorvant
