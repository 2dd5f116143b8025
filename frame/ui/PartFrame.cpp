/*
 * Registers the part frame in wxWidgets' run-time class information, without dynamic creation.
 */
#include "frame/ui/PartFrame.h"

namespace Quorvant {

wxIMPLEMENT_CLASS(PartFrame, HostChildFrame);

} // namespace Quorvant
