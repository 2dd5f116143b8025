/*
 * Registers the part document so wxWidgets can create it dynamically.
 */
#include "frame/ui/PartDocument.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(PartDocument, COrvaneDoc);

} // namespace Quorvant
