#pragma once
// What a process test of the test build sees of a program's windows, so that it can read what
// they show and drive them with real input (the X server's pointer and keys): with
// QV_UI_MAP=<file>, the program rewrites the file five times a second with one line per thing
// a person could click or read in its shown windows, each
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
//   button    a push button
//   label     a static text, check box, radio button or group box
//   notebook  the text of a notebook page (the document tabs among them)
//   pane      the caption of a shown docking pane
//   column    a column title of a list or grid
//   status    a field of a frame's status bar
//   list      an item of a shown list box
//   treeitem  a visible item of a tree
//   document  the current document's class name
// The ribbon's texts are those its art provider drew last (the bar keeps no labels that could
// be read back): the test build draws through a provider that notes them and paints as the
// default one does. Nothing is posted or called: the map only tells. A release build has no
// map. The toolkit's own file chooser is not mapped (no timer runs while it is up): a test
// finds it among the X server's windows by its title.
namespace Quorvant::Programs {

class UiMapSeam {
public:
    UiMapSeam() = delete;

    // Starts rewriting the map when the variable is set in the test build; once per process.
    static void Start();
};

} // namespace Quorvant::Programs
