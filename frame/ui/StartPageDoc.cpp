/*
 * Implements the start page document's wx run-time class information.
 */
#include "frame/ui/StartPageDoc.h"

namespace Quorvant {

// Dynamic, so wx can create the document through its class information.
wxIMPLEMENT_DYNAMIC_CLASS(StartPageDoc, wxDocument);

} // namespace Quorvant
