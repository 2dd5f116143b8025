#pragma once
// The knowledge-base program's application object started in the test process on a temporary
// installation (InProcessProgram): its start-up steps and the database files opened are written
// into one list, and its single-instance rule counts the processes of a program file that none
// runs. Boxes of the libraries go to a headless sink.
#include "knowledgebase/ui/CMainFrame.h"
#include "knowledgebase/ui/QvKnowledgeBaseApp.h"

#include "common/tests/InProcessProgram.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/SQLiteConnect.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>
#include <wx/string.h> // before AssertsFail.h, which needs it
#include "utility/ui/tests/AssertsFail.h"
#include <wx/app.h>
#include <wx/config.h>
#include <wx/docview.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Quorvant::Testing {

class KbAppFixture : public ::testing::Test {
protected:
    KbAppFixture()
    {
        FailOnWxAsserts();
        m_sink->SetEchoToStderr(false);
        m_app = new QvKnowledgeBaseApp;
        m_program.Install(m_app);
        m_app->SetArguments({});
        m_app->SetProgramFile((m_install.Root() / "QvKnowledgeBaseApp").string());
        m_app->SetStepObserver([this](const std::string& step) { m_steps.push_back(step); });
    }
    ~KbAppFixture() override
    {
        End();
        // The program leaves its databases to the process's end; the next test opens its own.
        if (DataBaseMgr::pDataBaseMgr)
            DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        delete m_app;
    }

    KnowledgeBase::CMainFrame* Frame() const { return m_app->GetMainFrame(); }

    // Runs the exit work once and lets the windows go.
    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_app->ExitInstance();
        Settle();
    }

    // Lets queued events and idle work run a few rounds.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }
    // Runs the events until done() is true, within a bound; false when the bound passed.
    static bool RunUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::ptrdiff_t IndexOf(const std::string& step) const { return InProcessProgram::IndexOf(m_steps, step); }
    // The open documents of the template.
    std::vector<wxDocument*> DocumentsOf(wxDocTemplate* pageTemplate) const
    {
        std::vector<wxDocument*> docs;
        for (wxDocument* doc : m_app->GetDocManager()->GetDocumentsVector())
            if (doc->GetDocumentTemplate() == pageTemplate)
                docs.push_back(doc);
        return docs;
    }
    size_t DocumentCount() const { return m_app->GetDocManager()->GetDocumentsVector().size(); }
    // The title of the active page; empty without one.
    wxString ActiveTitle() const
    {
        wxAuiMDIChildFrame* child = Frame() ? Frame()->GetActiveChild() : nullptr;
        auto* page = dynamic_cast<wxDocChildFrameAnyBase*>(child);
        return page && page->GetDocument() ? page->GetDocument()->GetTitle() : wxString();
    }

    std::vector<std::string> m_steps;
    InProcessProgram m_program{m_steps};
    TempInstallation& m_install = m_program.m_install;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_sinkScope{m_sink};
    QvKnowledgeBaseApp* m_app = nullptr;

private:
    bool m_ended = false;
};

} // namespace Quorvant::Testing
