#pragma once
// The child frame of a part in the main frame's notebook.
#include "frame/ui/HostChildFrame.h"

namespace Quorvant {

class PartFrame : public HostChildFrame {
public:
    using HostChildFrame::HostChildFrame;

private:
    wxDECLARE_CLASS(PartFrame);
};

} // namespace Quorvant
