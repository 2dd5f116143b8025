#pragma once
// What a process test of the test build sees of the main program's windows, so that it can
// drive them with real input (the X server's pointer and keys): with QV_UI_MAP=<file>, the
// program rewrites the file five times a second with one line per thing a person could
// click or read, each "<kind>\t<label>\t<x> <y> <width> <height>" in screen coordinates:
//   ribbon    a button of the ribbon's active page
//   page      the ribbon's active page (its label)
//   tab       the tab of a ribbon page in view
//   scroll    a scroll button of the active page ("left", "right") while it is wider than
//             the bar
//   quick     a tool of the quick-access bar
//   button    a push button of a shown dialog, pane or of the start page
//   dialog    a shown dialog (its title)
//   list      an item of a shown list box
//   cell      a cell of a shown grid (a pane's or dialog's list), clipped to what the grid
//             shows
//   field     a text field (labelled by the text before it)
//   text      a static text (a message box's message, say)
//   status    a field of the status bar (the prompt, the cursor position, the work mode)
//   sheet     the outline of the sheet the active task shows (its name)
//   document  the active document's class name
// Nothing is drawn, posted or called: the map only tells where things are. A release build
// has no map. The toolkit's own file chooser is not mapped (no timer runs while it is up): a
// test finds it among the X server's windows by its title.
namespace Quorvant {

class CMainFrame;

class UiMapSeam {
public:
    UiMapSeam() = delete;

    // Starts rewriting the map for the frame when the variable is set in the test build.
    static void Start(CMainFrame* frame);
};

} // namespace Quorvant
