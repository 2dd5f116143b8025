#pragma once
// The view of the start page: a StartPageFrame in the main frame's notebook.
#include "frame/ui/HostView.h"

namespace Quorvant {

class StartPageView : public HostView {
protected:
    wxFrame* MakeFrame(wxDocument* document) override;

private:
    wxDECLARE_DYNAMIC_CLASS(StartPageView);
};

} // namespace Quorvant
