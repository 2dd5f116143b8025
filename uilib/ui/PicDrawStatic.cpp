/*
 * Forwards construction to wxStaticText and adds nothing to it, so painting and events stay those
 * of the base.
 */
#include "uilib/ui/PicDrawStatic.h"

namespace Quorvant {

PicDrawStatic::PicDrawStatic() = default;

PicDrawStatic::PicDrawStatic(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style)
    : wxStaticText(parent, id, label, pos, size, style)
{
}

PicDrawStatic::~PicDrawStatic() = default;

} // namespace Quorvant
