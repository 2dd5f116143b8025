#pragma once
// The document of the start page in the main program.
#include <wx/docview.h>

namespace Quorvant {

class StartPageDoc : public wxDocument {
    wxDECLARE_DYNAMIC_CLASS(StartPageDoc);
};

} // namespace Quorvant
