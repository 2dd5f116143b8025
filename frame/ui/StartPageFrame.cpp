/*
 * Implements the start page child frame's wx run-time class information.
 */
#include "frame/ui/StartPageFrame.h"

namespace Quorvant {

// Gives type information only; wx cannot create the frame from it.
wxIMPLEMENT_CLASS(StartPageFrame, HostChildFrame);

} // namespace Quorvant
