#pragma once
// The document of a part in the main program.
#include <wx/docview.h>

namespace Quorvant {

class PartDocument : public wxDocument {
    wxDECLARE_DYNAMIC_CLASS(PartDocument);
};

} // namespace Quorvant
