#pragma once
// The dockable panes that a sheet's editors reach through GetInstance(frame), with the wx
// seams of the sheet editor: the placement view, part topology, add-part and placement
// property panes, the NC pane and the sequence pane. The main frame creates them when it is
// made; a sheet view's host calls it too, for frames that did not (each pane is made once).
//
// The right dock would hold them all at once, each too low to use. So the main frame arranges
// them (Arrange): the placement view stands from the start; the part topology and the add-part
// pane start hidden (their toggles show them); the panes of the sheet's modes, adding parts,
// sequencing and NC, take turns: the one that shows (by its toggle or as its mode starts)
// hides the others of them, which leaves it room below the placement view.
class wxFrame;

namespace Quorvant {

class SheetPanes {
public:
    SheetPanes() = delete;

    // The docking name of the add-part pane ("Load part into sheet").
    static constexpr const char* AddPartPaneName = "PrtPmtAddPane";

    static void Create(wxFrame* mainFrame);
    // Hides the panes that start hidden and lets the mode panes take turns, for the panes
    // docked in the frame.
    static void Arrange(wxFrame* mainFrame);
};

} // namespace Quorvant
