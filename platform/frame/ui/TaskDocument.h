#pragma once
// The document of a task in the main program.
#include "frame/ui/COrvaneDoc.h"

namespace Quorvant {

class TaskDocument : public COrvaneDoc {
    wxDECLARE_DYNAMIC_CLASS(TaskDocument);
};

} // namespace Quorvant
