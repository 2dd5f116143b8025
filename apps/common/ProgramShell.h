#pragma once
// What every program of the suite does around its own start-up: the resource module is
// loaded by name; the options and the report design configuration are read from the
// installation's options file, and the report resolution of the options is handed to
// UnitHelper (one resolution per installation, whatever the screen); the main window is shown with the program's title, and a program started
// with QV_AUTOCLOSE_MS in its environment closes its main window after that many
// milliseconds (the smoke tests use it).
#include "basedata/QvFolderHelper.h"
#include "common/AutoClose.h"
#include "options/QVOptionLoader.h"
#include "reportconfig/TplDesignConfigLoader.h"
#include "uilib/ui/Application.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"

#include <wx/frame.h>

#include <filesystem>
#include <string>

namespace Quorvant::Programs {

class ProgramShell : public Application {
public:
    explicit ProgramShell(std::string title) : m_title(std::move(title)) {}

    bool OnInit() override
    {
        // The options come first: they name the language of everything after.
        const std::filesystem::path optionFile = QvFolderHelper::GetOptionPath() / "UserOption.xml";
        QVOptionInfo::Init(QVOptionLoader::LoadQVOption(optionFile, 1));
        ResourceModule::Load();
        UnitHelper::Init(QVOptionInfo::GetInstance()->GetProductParam()->GetReportResolution());
        TplDesignConfig::Init(TplDesignConfigLoader::LoadTplDesignConfig(optionFile));
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(m_title), wxDefaultPosition,
                                  wxSize(1024, 720));
        SetTopWindow(frame);
        frame->Show();
        ArmAutoClose(frame, [frame] { frame->Close(true); });
        return true;
    }

    int OnExit() override
    {
        ResourceModule::Unload();
        return Application::OnExit();
    }

private:
    std::string m_title;
};

} // namespace Quorvant::Programs
