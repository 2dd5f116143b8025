#pragma once
// The main program's printer settings: what the print setup command (57606) chose, and what
// every report print window starts its previews and print runs with. UI thread only.
#include <wx/cmndata.h>

namespace Quorvant {

class ProgramPrintSetup {
public:
    static wxPrintData& GetData();
    // The toolkit's print dialog, as the printer setup, on the data; true when the user confirmed (the
    // data then hold the choice).
    static bool RunDialog(wxWindow* parent, wxPrintData& data);
};

} // namespace Quorvant
