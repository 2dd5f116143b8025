/*
 * Registers the document base class with wxWidgets' run-time type information as abstract.
 */
#include "frame/ui/COrvaneDoc.h"

namespace Quorvant {

wxIMPLEMENT_ABSTRACT_CLASS(COrvaneDoc, wxDocument);

} // namespace Quorvant
