#pragma once
// What a process test of the test build sees of a program's windows, so that it can read what
// they show and drive them with real input (the X server's pointer and keys): with
// QV_UI_MAP=<file>, the program rewrites the file five times a second (also when nothing
// changed: the file's time shows that its event loop runs) with one line per thing a person
// could click or read in its shown windows, each
// "<kind>\t<label>\t<x> <y> <width> <height>" in screen coordinates (0 0 0 0 where the
// toolkit tells no place):
//   frame     a shown frame (its title)
//   dialog    a shown dialog (its title)
//   menu      a menu of a frame's menu bar
//   menuitem  an item of those menus or their submenus (label without access key and shortcut)
//   popup     an item of a menu that is open now, a popup or a menu of the bar (the toolkit
//             tells no place: keys choose it)
//   tab       the tab of a ribbon page, as drawn
//   page      the ribbon's active page (its label)
//   panel     a ribbon panel, as drawn (a minimised one opens on a click)
//   ribbon    a ribbon button, as drawn on a shown button bar
//   scroll    a scroll button of the active ribbon page ("left", "right") while the page is
//             wider than the bar
//   quick     a tool of a shown tool bar (the main window's quick-access tools)
//   button    a push button
//   label     a static text (a message box's message, say), check box, radio button or group
//             box
//   field     a text field, labelled by the static text on its left, else the one above it
//   notebook  the text of a notebook page (the document tabs among them)
//   pane      the caption of a shown docking pane
//   column    a column title of a list or grid
//   cell      a cell of a shown grid, clipped to what the grid shows
//   status    a field of a frame's status bar that shows a text
//   list      an item of a shown list box
//   choice    a drop-down list, by the entry it shows
//   treeitem  a visible item of a tree
//   document  the current document's class name
// and what the program adds of its own (the main program: `sheet`, the outline of the sheet
// the active task shows, by the sheet's name).
// The ribbon's texts are those its art provider drew last (the bar keeps no labels that could
// be read back): the test build draws through a provider that notes them and paints as the
// default one does, so a button bar that has never been in view is not in the map yet.
// Nothing is posted or called: the map only tells. A release build has no map. The toolkit's
// own file and print dialogs are not mapped (no timer runs while they are up): a test finds
// them among the X server's windows by their titles.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

namespace Quorvant::Programs {

class UiMapSeam {
public:
    UiMapSeam() = delete;

    // One line of the map; the rectangle on the screen.
    struct Item {
        const char* kind;
        wxString label;
        wxRect rect;
    };
    // A program's own lines, asked for at each rewrite after those of its windows.
    using Source = std::function<void(std::vector<Item>&)>;

    // Starts rewriting the map when the variable is set in the test build; once per process.
    // The programs start it before their start-up work, so that its boxes (a translation
    // workbook that cannot be read, say) are mapped too; a later call with the program's
    // own lines adds them.
    static void Start(Source programItems = {});
};

} // namespace Quorvant::Programs
