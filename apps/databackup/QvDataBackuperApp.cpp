// The database backup program: the backup and recovery dialog as its only window. It opens
// no database itself, keeps no single instance and takes no arguments; the dialog refuses to
// work while another program of the suite (or another backup program) runs.
#include "common/AutoClose.h"
#include "common/ProgramExit.h"
#include "common/ProgramResources.h"
#include "common/ScreenPlacement.h"
#include "common/TestSeams.h"
#include "common/UiMapSeam.h"

#include "importexport/ui/DataBackupDlg.h"
#include "options/QVOptionInfo.h"
#include "uilib/ui/Application.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/ResourceModule.h"

#include <wx/app.h>

namespace Quorvant {

class QvDataBackuperApp : public Application {
public:
    // The profile settings' key of this program.
    static constexpr const char* ProfileKey = "Local AppWizard-Generated Applications";

    // Always false: the program ends when the dialog closes.
    bool OnInit() override { return InitInstance(); }

    bool InitInstance()
    {
        Programs::UiMapSeam::Start();
        Programs::TestSeams::ThrowAtStartIfAsked();
        Programs::EndInterruptedRecovery();
        Programs::LoadOptions();
        const LANG_TYPE lang = QVOptionInfo::GetInstance()->GetProductParam()->GetLanguage();
        // A missing resource library or workbook is not reported: the dialog shows what it finds.
        ResourceModule::Load();
        Programs::LoadTranslations(lang);
        SetAppName(ProfileKey);

        DataBackupDlg dialog(nullptr);
        SetTopWindow(&dialog);
        dialog.Init(0, 0);
        Programs::PlaceOnScreen(&dialog);
        Programs::ArmAutoClose(&dialog, [&dialog] { dialog.EndModal(DataBackupDlg::IdQuit); });
        dialog.ShowModal();
        SetTopWindow(nullptr);
        s_ranToEnd = true;
        NoteOwnExit();
        return false;
    }

    // wxWidgets calls no OnExit after OnInit answered false: main does the exit work.
    static int ExitInstance()
    {
        MultiLanguageMgr::DeleteInstance();
        ResourceModule::Unload();
        return s_ranToEnd ? 0 : 1;
    }

private:
    static inline bool s_ranToEnd = false;
};

} // namespace Quorvant

wxIMPLEMENT_APP_NO_MAIN(Quorvant::QvDataBackuperApp);

int main(int argc, char** argv)
{
    wxEntry(argc, argv);
    const int code = Quorvant::QvDataBackuperApp::ExitInstance();
    // Without a display the dialog never came up: the reason on standard error, code 1.
    return Quorvant::Programs::ExitCode(argv[0], code);
}
