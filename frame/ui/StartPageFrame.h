#pragma once
// The child frame of the start page in the main frame's notebook.
#include "frame/ui/HostChildFrame.h"

namespace Quorvant {

class StartPageFrame : public HostChildFrame {
public:
    using HostChildFrame::HostChildFrame;

private:
    wxDECLARE_CLASS(StartPageFrame);
};

} // namespace Quorvant
