/*
 * Registers the task document so wxWidgets can create it dynamically.
 */
#include "frame/ui/TaskDocument.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(TaskDocument, COrvaneDoc);

} // namespace Quorvant
