#pragma once
// The base of every program's application object: a wxApp that carries the hub of UI test
// recording (ApplicationCore). When wxWidgets starts it (wxEntryStart, wxEntry) it installs
// the UI's services (UiServices: the message sink, the editors' prompt target, the Ctrl-key
// state) and makes itself the hub that ApplicationCore::GetCurrent finds.
#include "uilib/ApplicationCore.h"

#include <wx/app.h>

namespace Quorvant {

class Application : public wxApp, public ApplicationCore {
public:
    Application();
    ~Application() override;

    // The program's application object (wxTheApp) as an Application; when it is not one,
    // warning 65452 and null.
    static Application* GetCurrentApplication();

    bool Initialize(int& argc, wxChar** argv) override;
    // True once the toolkit of a program's application object has started (its display
    // opened); false when wxEntry ended before (no display, say).
    static bool UserInterfaceStarted();
    void CleanUp() override;
};

} // namespace Quorvant
