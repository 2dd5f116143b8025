#pragma once
// The view of a part: a PartFrame in the main frame's notebook.
#include "frame/ui/HostView.h"

namespace Quorvant {

class PartView : public HostView {
public:
    // Prepares the view for the part item its document was just given (SetPartItem).
    virtual void Init();

protected:
    wxFrame* MakeFrame(wxDocument* document) override;

private:
    wxDECLARE_DYNAMIC_CLASS(PartView);
};

} // namespace Quorvant
