// The report template designer program.
#include "common/ProgramShell.h"

#include <wx/app.h>

namespace Quorvant {

class QvTemplateDesignApp : public wxApp {
public:
    bool OnInit() override
    {
        Programs::LoadResources();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Quorvant Template Designer", wxDefaultPosition, wxSize(1024, 720));
        SetTopWindow(frame);
        frame->Show();
        Programs::ArmAutoClose(frame);
        return true;
    }
    int OnExit() override
    {
        ResourceModule::Unload();
        return 0;
    }
};

} // namespace Quorvant

wxIMPLEMENT_APP(Quorvant::QvTemplateDesignApp);
