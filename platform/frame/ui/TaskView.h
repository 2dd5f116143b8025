#pragma once
// The view of a task: a TaskFrame in the main frame's notebook.
#include "frame/ui/HostView.h"

namespace Quorvant {

class TaskView : public HostView {
protected:
    wxFrame* MakeFrame(wxDocument* document) override;

private:
    wxDECLARE_DYNAMIC_CLASS(TaskView);
};

} // namespace Quorvant
