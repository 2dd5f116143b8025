/*
 * Registers the task frame's run-time type, without creation by name.
 */
#include "frame/ui/TaskFrame.h"

namespace Quorvant {

wxIMPLEMENT_CLASS(TaskFrame, HostChildFrame);

} // namespace Quorvant
