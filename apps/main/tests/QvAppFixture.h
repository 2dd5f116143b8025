#pragma once
// The main program's application object started in the test process on a temporary
// installation: it is made the process's application for the life of the fixture, its
// start-up steps and the database files opened are written into one list, the splash wait is
// short and no profile settings are read or written. Its sockets and start-up lock live in a
// runtime folder of its own, and its single-instance rule counts the processes of a program
// file that none runs, so that test processes running side by side never meet.
#include "main/QvApp.h"

#include "common/tests/InProcessProgram.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/SQLiteConnect.h"
#include "frame/ui/CMainFrame.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/docview.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class QvAppFixture : public ::testing::Test {
protected:
    QvAppFixture()
    {
        m_app = new QvApp;
        m_program.Install(m_app);
        m_app->SetSplashWait(std::chrono::milliseconds(50));
        m_app->SetCommandLineFiles({});
        m_app->SetProgramFile((m_install.Root() / "QvApp").string());
        m_app->SetStepObserver([this](const std::string& step) { m_steps.push_back(step); });
    }
    ~QvAppFixture() override
    {
        End();
        delete m_app;
    }

    // Runs the exit work once and lets the windows go.
    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_app->ExitInstance();
        wxTheApp->ProcessIdle();
        for (int i = 0; i < 5 && !wxTopLevelWindows.empty(); ++i) {
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }

    // As End, answering No for every unsaved document the exit would ask about (a test that
    // stopped early leaves its documents unsaved).
    void EndDiscardingUnsaved()
    {
        ScopedMessageBoxAnswers answers({});
        if (wxDocManager* manager = m_app->GetDocManager())
            for (wxDocument* doc : manager->GetDocumentsVector())
                if (doc->IsModified())
                    answers.Queue(IDNO);
        End();
    }

    std::ptrdiff_t IndexOf(const std::string& step) const { return InProcessProgram::IndexOf(m_steps, step); }

    static std::string Bytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<std::string> m_steps;
    InProcessProgram m_program{m_steps};
    TempInstallation& m_install = m_program.m_install;
    TempDir& m_runtime = m_program.m_runtime;
    QvApp* m_app = nullptr;

private:
    bool m_ended = false;
};

} // namespace Quorvant::Testing
