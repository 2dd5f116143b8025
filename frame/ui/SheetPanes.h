#pragma once
// The dockable panes that a sheet's editors reach through GetInstance(frame), with the wx
// seams of the sheet editor: the placement view, part topology, add-part and placement
// property panes, the NC pane and the sequence pane. The main frame creates them when it is
// made; a sheet view's host calls it too, for frames that did not (each pane is made once).
class wxFrame;

namespace Quorvant {

class SheetPanes {
public:
    SheetPanes() = delete;

    static void Create(wxFrame* mainFrame);
};

} // namespace Quorvant
