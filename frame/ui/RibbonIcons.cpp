/*
 * Turns a picture name into a bitmap of the size asked for. Bundle tries the drawings built into
 * the program, then the icon theme, then the generic drawing; Get takes its bitmap from there, and
 * ProductIcon renders one drawing at several sizes.
 */
#include "frame/ui/RibbonIcons.h"

#include "frame/ui/OwnIconData.h"

#include <wx/artprov.h>
#include <wx/iconbndl.h>

#include <cstring>

namespace Quorvant {
namespace {

// Exact, case-sensitive match; the pointer leads into OwnIconData's table, so nobody frees it.
const char* FindOwn(const std::string& name)
{
    for (size_t i = 0; i < OwnIconData::kCount; ++i)
        if (name == OwnIconData::kIcons[i].name)
            return OwnIconData::kIcons[i].svg;
    return nullptr;
}

wxBitmapBundle FromOwn(const char* svg, int size)
{
    // FromSVG parses a copy: the text is read-only data.
    return wxBitmapBundle::FromSVG(svg, wxSize(size, size));
}

} // namespace

bool RibbonIcons::HasOwn(const std::string& name)
{
    return FindOwn(name) != nullptr;
}

std::vector<std::string> RibbonIcons::OwnNames()
{
    std::vector<std::string> names;
    for (size_t i = 0; i < OwnIconData::kCount; ++i)
        names.emplace_back(OwnIconData::kIcons[i].name);
    return names;
}

wxBitmapBundle RibbonIcons::Bundle(const std::string& name, int size)
{
    if (const char* svg = FindOwn(name))
        return FromOwn(svg, size);
    wxBitmapBundle themed = wxArtProvider::GetBitmapBundle(wxString::FromUTF8(name), wxART_TOOLBAR, wxSize(size, size));
    if (themed.IsOk())
        return themed;
    // Relies on OwnIconData holding an "action" drawing.
    return FromOwn(FindOwn("action"), size);
}

wxBitmap RibbonIcons::Get(const std::string& name, int size)
{
    return Bundle(name, size).GetBitmap(wxSize(size, size));
}

wxIconBundle RibbonIcons::ProductIcon()
{
    wxIconBundle icons;
    const char* svg = FindOwn("quorvant");
    // Each size is rendered from the SVG itself, so small icons are not scaled-down large ones.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        wxIcon icon;
        icon.CopyFromBitmap(FromOwn(svg, size).GetBitmap(wxSize(size, size)));
        icons.AddIcon(icon);
    }
    return icons;
}

} // namespace Quorvant
