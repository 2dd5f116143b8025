#pragma once
// The pictures of the ribbon, the quick-access bar and the menus, by name: a name of the
// desktop's icon theme ("document-save", "edit-undo", "zoom-in", ...) comes through
// wxArtProvider; the CAM commands' names are small SVG drawings of our own
// (resources/icons/<name>.svg, built into the frame library), rendered at the size asked for.
// A name that is neither gives the generic "action" drawing, never an empty picture.
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>

#include <string>
#include <vector>

namespace Quorvant {

class RibbonIcons {
public:
    RibbonIcons() = delete;

    static wxBitmap Get(const std::string& name, int size);
    static wxBitmapBundle Bundle(const std::string& name, int size);
    // Whether the name is one of our own drawings.
    static bool HasOwn(const std::string& name);
    // Our own drawings' names.
    static std::vector<std::string> OwnNames();
    // The program's own icon (the window icon), in the sizes of a window icon.
    static wxIconBundle ProductIcon();
};

} // namespace Quorvant
