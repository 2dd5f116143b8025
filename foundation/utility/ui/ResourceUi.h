#pragma once
// The resources of the process's resource module (utility/ResourceModule.h) as wxWidgets
// objects: menus, menu bars, accelerator tables, toolbars, bitmaps, icons, cursors and the
// animation. Every function gives an empty or invalid result when the resource is absent
// (or no module is loaded). UI thread only, like every wx object.
#include <wx/accel.h>
#include <wx/animate.h>
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <memory>

class wxToolBar;

namespace Quorvant {

class ResourceUi {
public:
    // The menu with its top-level items in order (commands keep their ids; texts keep & and
    // \t); null when absent.
    static std::unique_ptr<wxMenu> LoadMenu(int id);
    // A frame menu (128, 130, 8463, 8466): each top-level popup becomes a menu of the bar.
    // Null when absent or when the menu has a top-level command.
    static std::unique_ptr<wxMenuBar> LoadMenuBar(int id);
    // The first submenu of a context menu resource; null when absent or when it has none.
    static std::unique_ptr<wxMenu> LoadPopupMenu(int id);
    // The accelerator table (wxACCEL_* flags and WXK_* keys); invalid when absent.
    static wxAcceleratorTable LoadAccelerators(int id);
    // Appends the toolbar's buttons, with the cells of its strip bitmap and the tooltips and
    // status prompts of their command texts, and realizes the bar. False when absent.
    static bool FillToolBar(wxToolBar* toolBar, int id);

    static wxImage LoadImage(int kind, int id);
    static wxBitmap LoadBitmap(int id);
    // Cell `index` of a strip of square images of the size, for a button: a strip without
    // alpha has the colour of its first pixel (the background the cells were drawn on) made
    // transparent. A blank transparent cell where the strip has none.
    static wxBitmap StripCell(const wxBitmap& strip, int index, int size);
    // Every image of the icon group, one per size (the deepest one where a size repeats).
    static wxIconBundle LoadIcon(int id);
    static wxCursor LoadCursor(int id);
    static wxAnimation LoadAnimation(int id);
};

} // namespace Quorvant
