/*
 * Registers the part view for dynamic creation and gives it a PartFrame as its window.
 */
#include "frame/ui/PartView.h"

#include "frame/ui/PartFrame.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(PartView, HostView);

void PartView::Init() {}

wxFrame* PartView::MakeFrame(wxDocument* document)
{
    return new PartFrame(document, this);
}

} // namespace Quorvant
