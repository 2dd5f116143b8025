/*
 * Turns the plain resource records that ResourceModule finds by id into wx objects. Menus of each
 * kind go through the recursive FillMenu; bitmaps, icons and cursors go through Decode, while an
 * animation is read by wx's own animation loader. Toolbars combine a command list, a strip bitmap
 * and the command texts. A failed lookup or decode ends in a null, invalid or empty result, so
 * callers test the result.
 */
#include "utility/ui/ResourceUi.h"

#include "utility/ResourceModule.h"

#include <algorithm>

#include <wx/icon.h>
#include <wx/imagbmp.h>
#include <wx/imaggif.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <vector>

namespace Quorvant {

namespace {

wxString Text(const char* utf8)
{
    return utf8 ? wxString::FromUTF8(utf8) : wxString();
}

void FillMenu(wxMenu& menu, std::span<const QvResMenuItem> items)
{
    for (const QvResMenuItem& item : items) {
        switch (item.kind) {
        case QV_MENU_SEPARATOR:
            menu.AppendSeparator();
            break;
        case QV_MENU_POPUP: {
            auto* sub = new wxMenu;
            // The parent menu takes ownership of sub when it is appended. A null children pointer
            // gives an empty span whatever childCount says, so the recursion ends there.
            FillMenu(*sub, {item.children, item.children ? item.childCount : 0u});
            const wxString label = Text(item.text);
            if (label.empty()) {
                // An untitled submenu (context menus) is valid data, but wx asserts on an
                // empty label that is not a stock item's; it keeps the empty label.
                const wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                // The assert handler is global to the process, so it is switched off for this one
                // call and put back at once.
                menu.AppendSubMenu(sub, label);
                wxSetAssertHandler(handler);
            } else {
                menu.AppendSubMenu(sub, label);
            }
            break;
        }
        default: {
            // Command ids keep their numbers, the framework's ones above 32767 included
            // (57600 ...). wx works with them but asserts on them at construction, for the
            // sake of 16-bit platforms; the item is made with a stand-in id and renumbered
            // before it joins the menu.
            auto* command = new wxMenuItem(&menu, 1, Text(item.text));
            command->SetId(item.id);
            menu.Append(command);
            break;
        }
        }
    }
}

// wxImage loads nothing, and says so only in a log line, when no handler of the type is
// registered: register ours before the first decode.
wxImage Decode(const QvResImage& image)
{
    if (!image.bytes || image.size == 0)
        return wxImage();
    const bool gif = image.format == QV_IMAGE_GIF;
    const wxBitmapType type = gif ? wxBITMAP_TYPE_GIF : wxBITMAP_TYPE_PNG;
    // The handler list is shared by the whole program, so a handler that is already registered is
    // used and no second one is added. wxImage owns and deletes the handlers it is given.
    if (!wxImage::FindHandler(type)) {
        if (gif)
            wxImage::AddHandler(new wxGIFHandler);
        else
            wxImage::AddHandler(new wxPNGHandler);
    }
    wxMemoryInputStream stream(image.bytes, image.size);
    wxImage result;
    if (!result.LoadFile(stream, type))
        return wxImage();
    return result;
}

int KeyCode(int key)
{
    // The twelve function keys are consecutive in both numberings: QV_KEY_F1 + 4 gives WXK_F1 + 4,
    // which is F5.
    if (key >= QV_KEY_F1 && key < QV_KEY_F1 + 12)
        return WXK_F1 + (key - QV_KEY_F1);
    switch (key) {
    case QV_KEY_BACK: return WXK_BACK;
    case QV_KEY_TAB: return WXK_TAB;
    case QV_KEY_RETURN: return WXK_RETURN;
    case QV_KEY_ESCAPE: return WXK_ESCAPE;
    case QV_KEY_DELETE: return WXK_DELETE;
    default: return key; // letters and digits
    }
}

int AccelFlags(int flags)
{
    int result = wxACCEL_NORMAL;
    if (flags & QV_ACCEL_SHIFT)
        result |= wxACCEL_SHIFT;
    if (flags & QV_ACCEL_CTRL)
        result |= wxACCEL_CTRL;
    if (flags & QV_ACCEL_ALT)
        result |= wxACCEL_ALT;
    return result;
}

} // namespace

std::unique_ptr<wxMenu> ResourceUi::LoadMenu(int id)
{
    const auto items = ResourceModule::FindMenu(id);
    if (items.empty())
        return nullptr;
    auto menu = std::make_unique<wxMenu>();
    FillMenu(*menu, items);
    return menu;
}

std::unique_ptr<wxMenuBar> ResourceUi::LoadMenuBar(int id)
{
    const auto items = ResourceModule::FindMenu(id);
    // A menu bar can hold only menus, so one top-level command or separator rejects the whole
    // resource before anything is built.
    if (items.empty() || std::any_of(items.begin(), items.end(), [](const QvResMenuItem& i) { return i.kind != QV_MENU_POPUP; }))
        return nullptr;
    auto bar = std::make_unique<wxMenuBar>();
    for (const QvResMenuItem& item : items) {
        auto* menu = new wxMenu;
        FillMenu(*menu, {item.children, item.children ? item.childCount : 0u});
        // The bar owns the menu from here on.
        bar->Append(menu, Text(item.text));
    }
    return bar;
}

std::unique_ptr<wxMenu> ResourceUi::LoadPopupMenu(int id)
{
    // Commands and separators before the first popup are skipped, and later popups are ignored.
    // The popup's own title is dropped.
    for (const QvResMenuItem& item : ResourceModule::FindMenu(id)) {
        if (item.kind == QV_MENU_POPUP) {
            auto menu = std::make_unique<wxMenu>();
            FillMenu(*menu, {item.children, item.children ? item.childCount : 0u});
            return menu;
        }
    }
    return nullptr;
}

wxAcceleratorTable ResourceUi::LoadAccelerators(int id)
{
    std::vector<wxAcceleratorEntry> entries;
    for (const QvResAccel& a : ResourceModule::FindAccelerators(id))
        entries.emplace_back(AccelFlags(a.flags), KeyCode(a.key), a.command);
    if (entries.empty())
        return wxAcceleratorTable();
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

bool ResourceUi::FillToolBar(wxToolBar* toolBar, int id)
{
    const QvResToolbar* bar = ResourceModule::FindToolbar(id);
    // Checked before the toolbar is touched, so a false result leaves it as it was.
    if (!toolBar || !bar || !bar->commands)
        return false;
    const int w = bar->buttonWidth, h = bar->buttonHeight;
    const wxBitmap strip = LoadBitmap(bar->bitmapId);
    toolBar->SetToolBitmapSize(wxSize(w, h));
    int cell = 0; // separators take no cell of the strip
    for (unsigned i = 0; i < bar->buttonCount; ++i) {
        const int command = bar->commands[i];
        if (command == 0) {
            // The continue skips ++cell. With commands A, 0, B and 16-pixel buttons, A is cut at x
            // = 0 and B at x = 16.
            toolBar->AddSeparator();
            continue;
        }
        wxBitmap image;
        // The cell must lie wholly inside the strip, since GetSubBitmap needs a valid rectangle: a
        // strip 48 wide has cells 0 to 2 of width 16, and cell 3 would need 64.
        if (strip.IsOk() && (cell + 1) * w <= strip.GetWidth() && h <= strip.GetHeight())
            image = strip.GetSubBitmap(wxRect(cell * w, 0, w, h));
        else
            image = wxBitmap(w, h); // a blank button rather than none
        ++cell;
        // Starts empty for each button. The result of LoadString is not checked, because a command
        // without a text still gets its button.
        std::string text;
        ResourceModule::LoadString(command, text);
        const CommandText help = ResourceModule::SplitCommandText(text);
        const wxString tooltip = wxString::FromUTF8(help.tooltip);
        toolBar->AddTool(command, tooltip, image, wxNullBitmap, wxITEM_NORMAL, tooltip, wxString::FromUTF8(help.prompt));
    }
    // wx lays out the added tools only on Realize, so it comes after the last one.
    toolBar->Realize();
    return true;
}

wxImage ResourceUi::LoadImage(int kind, int id)
{
    const auto images = ResourceModule::FindImages(kind, id);
    // Only the first image found is used; LoadIcon is the one that goes through them all.
    return images.empty() ? wxImage() : Decode(images.front());
}

wxBitmap ResourceUi::LoadBitmap(int id)
{
    const wxImage image = LoadImage(QV_RES_BITMAP, id);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap ResourceUi::StripCell(const wxBitmap& strip, int index, int size)
{
    // Index 2 of a strip 48 wide with size 16 needs 48 and fits; index 3 needs 64 and gets the
    // blank cell.
    if (!strip.IsOk() || index < 0 || (index + 1) * size > strip.GetWidth() || strip.GetHeight() < size) {
        wxImage blank(size, size);
        blank.InitAlpha();
        std::fill_n(blank.GetAlpha(), size * size, static_cast<unsigned char>(0));
        return wxBitmap(blank);
    }
    wxImage cell = strip.GetSubBitmap(wxRect(index * size, 0, size, size)).ConvertToImage();
    // A cell with its own alpha or mask is left alone. Otherwise the key colour comes from the
    // strip's top-left pixel, not the cell's, because a drawing may cover the cell's own corner.
    if (!cell.HasAlpha() && !cell.HasMask()) {
        const wxImage whole = strip.ConvertToImage();
        cell.SetMaskColour(whole.GetRed(0, 0), whole.GetGreen(0, 0), whole.GetBlue(0, 0));
        // The mask must be set first: InitAlpha converts an existing mask and would otherwise make
        // the cell fully opaque.
        cell.InitAlpha(); // the mask as alpha, which every button draws alike
    }
    return wxBitmap(cell);
}

wxIconBundle ResourceUi::LoadIcon(int id)
{
    const auto images = ResourceModule::FindImages(QV_RES_ICON, id);
    std::vector<const QvResImage*> byDepth;
    for (const QvResImage& image : images)
        byDepth.push_back(&image);
    // A bundle keeps one icon a size, the last one added: add the deepest last.
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const QvResImage* a, const QvResImage* b) { return a->depth < b->depth; });
    wxIconBundle bundle;
    for (const QvResImage* image : byDepth) {
        const wxImage decoded = Decode(*image);
        // One image that fails to decode costs only itself, so a shallower one of the same size
        // stays in the bundle.
        if (!decoded.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(decoded));
        bundle.AddIcon(icon);
    }
    return bundle;
}

wxCursor ResourceUi::LoadCursor(int id)
{
    const auto images = ResourceModule::FindImages(QV_RES_CURSOR, id);
    if (images.empty())
        return wxCursor();
    wxImage image = Decode(images.front());
    if (!image.IsOk())
        return wxCursor();
    // The cursor reads its hotspot from these options when it is constructed, so they are set
    // before that.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, images.front().hotspotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, images.front().hotspotY);
    return wxCursor(image);
}

wxAnimation ResourceUi::LoadAnimation(int id)
{
    const auto images = ResourceModule::FindImages(QV_RES_ANIMATION, id);
    wxAnimation animation;
    if (images.empty() || !images.front().bytes)
        return animation;
    wxMemoryInputStream stream(images.front().bytes, images.front().size);
    // Anything but a GIF is left to wx to recognise from the data.
    if (!animation.Load(stream, images.front().format == QV_IMAGE_GIF ? wxANIMATION_TYPE_GIF : wxANIMATION_TYPE_ANY))
        return wxAnimation();
    return animation;
}

} // namespace Quorvant
