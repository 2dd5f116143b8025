#pragma once
// The child frame of a task in the main frame's notebook.
#include "frame/ui/HostChildFrame.h"

namespace Quorvant {

class TaskFrame : public HostChildFrame {
public:
    using HostChildFrame::HostChildFrame;

private:
    wxDECLARE_CLASS(TaskFrame);
};

} // namespace Quorvant
