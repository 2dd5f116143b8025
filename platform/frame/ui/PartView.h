#pragma once
// The view of a part: a PartFrame in the main frame's notebook.
#include "frame/ui/HostView.h"

namespace Quorvant {

class PartView : public HostView {
protected:
    wxFrame* MakeFrame(wxDocument* document) override;

private:
    wxDECLARE_DYNAMIC_CLASS(PartView);
};

} // namespace Quorvant
