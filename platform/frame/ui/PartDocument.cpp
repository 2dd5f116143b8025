#include "frame/ui/PartDocument.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(PartDocument, wxDocument);

} // namespace Quorvant
