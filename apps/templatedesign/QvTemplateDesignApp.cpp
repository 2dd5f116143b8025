// The report template designer program: one main window with the ribbon, in which template
// pages of the report library are made, edited and saved, each page in a tab of its own. It
// opens no page at start-up and takes no arguments.
#include "common/AutoClose.h"
#include "common/ProgramExit.h"
#include "common/ProgramResources.h"
#include "common/ScreenPlacement.h"
#include "common/TestSeams.h"
#include "common/UiMapSeam.h"

#include "templatedesign/designer/ui/CMainFrame.h"

#include "basedata/DataBaseMgr.h"
#include "options/QVOptionInfo.h"
#include "reportconfig/TplDesignConfigLoader.h"
#include "reporttemplate/dialogs/ui/WxEntityPropDlgFactory.h"
#include "uilib/ui/Application.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/RandomGen.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"

#include <wx/config.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

namespace Quorvant {

class QvTemplateDesignApp : public Application {
public:
    // The profile settings' key of this program.
    static constexpr const char* ProfileKey = "Local AppWizard-Generated Applications";
    static constexpr int TitleText = 11501; // "Quorvant"

    bool OnInit() override
    {
        Programs::UiMapSeam::Start();
        Programs::TestSeams::ThrowAtStartIfAsked();
        const bool started = InitInstance();
        Programs::NoteStart(started ? Programs::StartOutcome::Started : Programs::StartOutcome::Failed);
        return started;
    }
    int OnExit() override { return ExitInstance(); }

    bool InitInstance()
    {
        SetAppName(ProfileKey);
        // A shared database that cannot be opened whole (missing, damaged, the wrong key) ends
        // the start with a box naming it, as in the other programs: no template is edited over
        // a damaged report library.
        if (!Programs::DatabasesOpened(InitAppResources(), nullptr, TitleText))
            return false;
        // Property (the ribbon's, the context menu's) and a double click open the entity's
        // dialog through the entity manager; each accepted edit is one undoable command.
        WxEntityPropDlgFactory::Install();
        m_docManager.reset(CMainFrame::CreateDocManager());
        auto* frame = new CMainFrame(m_docManager.get());
        SetTopWindow(frame);
        Programs::PlaceOnScreen(frame);
        frame->Show();
        SetUnsavedWorkWriter([kept = wxWeakRef<CMainFrame>(frame)] {
            if (kept)
                kept->WriteUnsavedPages();
        });
        frame->OfferUnsavedPages();
        Programs::ArmAutoClose(frame, [frame] { frame->Close(true); });
        return true;
    }

    // The process's resources, in this order; the databases come last.
    static std::vector<DBOpenFailure> InitAppResources()
    {
        RandomGen::Initialize(RandomGen::MixedSeed());
        Programs::EndInterruptedRecovery();
        TplDesignConfig::Init(TplDesignConfigLoader::LoadTplDesignConfig(Programs::OptionFile()));
        Programs::LoadOptions();
        const auto product = QVOptionInfo::GetInstance()->GetProductParam();
        // One resolution per installation, whatever the screen: an inch of the rulers and of
        // the status text is an inch of the printed template.
        UnitHelper::Init(product->GetReportResolution());
        // A missing resource library is not reported: the program shows what it finds.
        ResourceModule::Load();
        Programs::LoadTranslations(product->GetLanguage());
        return DataBaseMgr::GetInstance()->InitDB();
    }

    int ExitInstance()
    {
        SetUnsavedWorkWriter(nullptr);
        RandomGen::UnInitialize();
        m_docManager.reset();
        return Application::OnExit();
    }

private:
    std::unique_ptr<wxDocManager> m_docManager;
};

} // namespace Quorvant

wxIMPLEMENT_APP_NO_MAIN(Quorvant::QvTemplateDesignApp);

// wxEntry gives -1 when the start ended early (a database that cannot be opened); 1 then,
// with the reason on standard error, as when the program could not start at all.
int main(int argc, char** argv)
{
    const int code = wxEntry(argc, argv);
    return Quorvant::Programs::ExitCode(argv[0], code < 0 ? 1 : code);
}
