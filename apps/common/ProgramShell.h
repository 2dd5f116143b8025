#pragma once
// What every program of the suite does around its own start-up: the resource module is
// loaded by name, the main window is shown with the program's title, and a program started
// with QV_AUTOCLOSE_MS in its environment closes its main window after that many
// milliseconds (the smoke tests use it).
#include "uilib/ui/Application.h"
#include "utility/ResourceModule.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdlib>
#include <string>

namespace Quorvant::Programs {

class ProgramShell : public Application {
public:
    explicit ProgramShell(std::string title) : m_title(std::move(title)) {}

    bool OnInit() override
    {
        ResourceModule::Load();
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(m_title), wxDefaultPosition,
                                  wxSize(1024, 720));
        SetTopWindow(frame);
        frame->Show();
        ArmAutoClose(frame);
        return true;
    }

    int OnExit() override
    {
        ResourceModule::Unload();
        return Application::OnExit();
    }

private:
    static void ArmAutoClose(wxFrame* frame)
    {
        const char* ms = std::getenv("QV_AUTOCLOSE_MS");
        if (!ms || !*ms)
            return;
        auto* timer = new wxTimer(frame);
        frame->Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Close(true); }, timer->GetId());
        timer->StartOnce(std::atoi(ms));
    }

    std::string m_title;
};

} // namespace Quorvant::Programs
