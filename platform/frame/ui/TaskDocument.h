#pragma once
// The document of a task in the main program.
#include <wx/docview.h>

namespace Quorvant {

class TaskDocument : public wxDocument {
    wxDECLARE_DYNAMIC_CLASS(TaskDocument);
};

} // namespace Quorvant
