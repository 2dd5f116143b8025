#pragma once
// What a test needs to start a program's application object in the test process on a
// temporary installation: the installation is the product folder; the program's sockets and
// start-up lock live in a runtime folder of its own; no profile settings are read or written;
// the database files opened are written into the step list; the application is the process's
// for the object's life. Everything is set back when it goes.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/SQLiteConnect.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "utility/ResourceModule.h"

#include <wx/app.h>
#include <wx/config.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class InProcessProgram {
public:
    explicit InProcessProgram(std::vector<std::string>& steps)
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
            m_runtimeBefore = runtime;
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
        delete wxConfigBase::Set(nullptr);
        wxConfigBase::DontCreateOnDemand();
        m_previous = wxApp::GetInstance();
        DataBaseMgr::SetConnectionFactory([&steps](const std::filesystem::path& file) {
            steps.push_back("open " + file.filename().string());
            return boost::shared_ptr<SQLiteConnect>(new SQLiteConnect);
        });
    }
    ~InProcessProgram()
    {
        DataBaseMgr::SetConnectionFactory(nullptr);
        wxApp::SetInstance(m_previous);
        QvFolderHelper::SetProductPath({});
        if (m_runtimeBefore)
            setenv("XDG_RUNTIME_DIR", m_runtimeBefore->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        // The next test loads the module again, as every start does.
        ResourceModule::Load();
    }
    InProcessProgram(const InProcessProgram&) = delete;
    InProcessProgram& operator=(const InProcessProgram&) = delete;

    // The application becomes the process's.
    void Install(wxAppConsole* app) { wxApp::SetInstance(app); }

    // Where the step is in the list; -1 when it is not there.
    static std::ptrdiff_t IndexOf(const std::vector<std::string>& steps, const std::string& step)
    {
        const auto it = std::find(steps.begin(), steps.end(), step);
        return it == steps.end() ? -1 : std::distance(steps.begin(), it);
    }

    TempInstallation m_install;
    TempDir m_runtime;

private:
    std::optional<std::string> m_runtimeBefore;
    wxAppConsole* m_previous = nullptr;
};

} // namespace Quorvant::Testing
