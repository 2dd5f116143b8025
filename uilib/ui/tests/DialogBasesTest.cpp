// The dialog bases under a display: a real template opens translated (text controls
// excepted) on the light-blue background, buttons 1 and 2 close it as OK and Cancel (wxID_OK
// and wxID_CANCEL), pages
// inside it are initialised after it, and the resizable base keeps its least size, follows
// its anchors and brings a saved placement back.
#include "uilib/ui/tests/TranslationFixture.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include "uilib/ui/DialogLook.h"
#include "uilib/ui/QVDialog.h"
#include "uilib/ui/QVDialogPage.h"
#include "uilib/ui/QVResizableDialog.h"
#include "uilib/ui/QVResizablePage.h"
#include "utility/ResourceModule.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace Quorvant {
namespace {

using namespace Testing;

// The template behind most tests here. They use its edits 1161 and 1162, its labels 8102 and 4020
// and its buttons 1 and 2.
constexpr int kFolderInfo = 30115;

class DialogBases : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the tests of the suite; the templates come from the resource module, so
        // it has to be loaded before a dialog is built.
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    // Pairs of source text and German text. Each expected label below must match an entry here.
    GermanTexts german{{{"Folder Info", "Ordnerinfo"}, {"Folder Name:", "Ordnername:"}, {"Comment:", "Kommentar:"},
        {"OK", "Gut"}, {"Cancel", "Abbrechen"}, {"Basic Info", "Grunddaten"}, {"Name:", "Name (de):"}}};
    Input input;
};

// A derived dialog sets a text after the base's initialisation.
class FolderInfoDialog : public QVDialog {
public:
    FolderInfoDialog() : QVDialog(kFolderInfo, nullptr) {}
    bool OnInitDialog() override
    {
        QVDialog::OnInitDialog();
        static_cast<wxTextCtrl*>(GetDlgItem(1162))->ChangeValue("set by the dialog");
        // This text is also a key of the German table, so an edit that got translated by mistake
        // would read "Ordnerinfo" and fail the test.
        static_cast<wxTextCtrl*>(GetDlgItem(1161))->ChangeValue("Folder Info");
        return true;
    }
};

TEST_F(DialogBases, ARealTemplateOpensTranslatedOnTheLightBlueBackground)
{
    ASSERT_TRUE(german.Ok());
    // Made with new because it is shown without a modal loop; Destroy at the end lets the toolkit
    // delete it once its pending events are done.
    auto* dialog = new FolderInfoDialog;
    ASSERT_TRUE(dialog->IsBuiltFromTemplate());
    EXPECT_EQ(dialog->GetTemplateID(), kFolderInfo);
    // The template's number is kept apart from the window id, so GetId cannot be used to find out
    // which template a dialog has.
    EXPECT_NE(dialog->GetId(), kFolderInfo);
    EXPECT_EQ(Str(dialog->GetTitle()), "Folder Info"); // not before it opens

    ASSERT_TRUE(ShowAndWait(dialog));
    EXPECT_EQ(Str(dialog->GetTitle()), "Ordnerinfo");
    EXPECT_EQ(Str(dialog->GetDlgItem(8102)->GetLabel()), "Ordnername:");
    EXPECT_EQ(Str(dialog->GetDlgItem(4020)->GetLabel()), "Kommentar:");
    EXPECT_EQ(Str(dialog->GetDlgItem(1)->GetLabel()), "Gut");
    EXPECT_EQ(Str(dialog->GetDlgItem(2)->GetLabel()), "Abbrechen");
    // The edits keep their texts, what the dialog set afterwards stays.
    EXPECT_EQ(Str(static_cast<wxTextCtrl*>(dialog->GetDlgItem(1161))->GetValue()), "Folder Info");
    EXPECT_EQ(Str(static_cast<wxTextCtrl*>(dialog->GetDlgItem(1162))->GetValue()), "set by the dialog");
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(239, 247, 253));
    EXPECT_EQ(DialogLook::Background(), wxColour(239, 247, 253));
    EXPECT_EQ(dialog->GetDialogCaption(), dialog->GetTitle());
    dialog->Destroy();
}

TEST_F(DialogBases, ButtonsOneAndTwoCloseTheDialogAsOkAndCancel)
{
    const std::pair<int, int> buttons[] = {{1, wxID_OK}, {2, wxID_CANCEL}};
    for (const auto& [id, result] : buttons) {
        QVDialog dialog(kFolderInfo, nullptr);
        wxWindow* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        // Queued before ShowModal, which blocks, so the click is made from within the modal loop.
        // The button pointer is captured by value.
        wxTheApp->CallAfter([&, button] {
            // Aims at the middle of the button's width, 5 pixels below its top edge, in screen
            // coordinates as the simulator expects.
            input.Sim().MouseMove(button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, 5)));
            Testing::BeforePress();
            input.Sim().MouseClick();
        });
        // A click gone astray fails the test instead of leaving it waiting.
        wxTimer guard;
        // After 10 seconds the run ends with -1, which equals neither expected result.
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(-1); });
        guard.StartOnce(10000);
        EXPECT_EQ(dialog.ShowModal(), result);
    }
}

// Whatever ends the run with a template button's id, the caller sees wxID_OK or wxID_CANCEL;
// a dialog's own results pass unchanged.
TEST_F(DialogBases, TheModalRunEndsWithTheToolkitsOkAndCancel)
{
    // Each pair is the code passed to EndModal and the result expected from ShowModal: 1 and 2 are
    // mapped, while 1146 and wxID_OK come back as they are.
    const std::pair<int, int> cases[] = {{1, wxID_OK}, {2, wxID_CANCEL}, {1146, 1146}, {wxID_OK, wxID_OK}};
    for (const auto& [code, result] : cases) {
        QVDialog dialog(kFolderInfo, nullptr);
        // The code is copied under its own name because a structured binding cannot be captured
        // directly before C++20.
        wxTheApp->CallAfter([&dialog, code = code] { dialog.EndModal(code); });
        EXPECT_EQ(dialog.ShowModal(), result) << code;
    }
    // Escape is Cancel.
    QVDialog dialog(kFolderInfo, nullptr);
    wxTheApp->CallAfter([&] {
        // The key goes to the focused window, so Escape is tried from inside an edit, where it
        // still has to reach the dialog.
        input.Focus(dialog.GetDlgItem(1161));
        input.Key(WXK_ESCAPE);
    });
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(-1); });
    guard.StartOnce(10000);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

TEST_F(DialogBases, AnUnknownTemplateGivesAnEmptyDialog)
{
    // No template has this number: construction still succeeds, keeps the number and creates no
    // controls, so callers must ask IsBuiltFromTemplate.
    QVDialog dialog(4242, nullptr);
    EXPECT_FALSE(dialog.IsBuiltFromTemplate());
    EXPECT_EQ(dialog.GetTemplateID(), 4242);
    EXPECT_TRUE(dialog.GetChildren().empty());
}

// Page 30120 inside a dialog: initialised when the dialog opens, after it.
TEST_F(DialogBases, APageInsideADialogIsTranslatedWhenTheDialogOpens)
{
    auto* dialog = new QVDialog(kFolderInfo, nullptr);
    // The page is a child window of the dialog, so destroying the dialog destroys it too.
    auto* page = new QVDialogPage(30120, dialog);
    // Construction alone must not initialise the page; the same check after showing proves that
    // opening the dialog does it.
    EXPECT_FALSE(page->IsInitialised());
    EXPECT_EQ(page->GetTemplateID(), 30120);
    ASSERT_TRUE(ShowAndWait(dialog));
    EXPECT_TRUE(page->IsInitialised());
    EXPECT_EQ(Str(page->GetDlgItem(4017)->GetLabel()), "Grunddaten");
    EXPECT_EQ(Str(page->GetDlgItem(1373)->GetLabel()), "Name (de):");
    EXPECT_EQ(page->GetBackgroundColour(), wxColour(239, 247, 253));
    // The lookup starts from a plain wxWindow pointer and must lead back to the same page object.
    EXPECT_EQ(IQvDialog::Of(static_cast<wxWindow*>(page)), page);
    dialog->Destroy();
}

// Makes the two base methods public so that the tests can call them from outside.
class ResizableFolderInfo : public QVResizableDialog {
public:
    ResizableFolderInfo() : QVResizableDialog(kFolderInfo, nullptr) {}
    using QVResizableDialog::AddAnchor;
    using QVResizableDialog::EnableSaveRestore;
};

TEST_F(DialogBases, AResizableDialogCannotShrinkBelowItsCreationSize)
{
    auto* dialog = new ResizableFolderInfo;
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    // The size right after construction is the lower limit, so it is taken before the dialog is
    // shown or resized.
    const wxSize created = dialog->GetSize();
    EXPECT_EQ(dialog->GetMinSize(), created);
    ASSERT_TRUE(ShowAndWait(dialog));
    dialog->SetSize(created.x / 2, created.y / 2);
    // Lets the pending size events run before the size is read, as a window manager may apply it
    // late.
    Settle();
    EXPECT_GE(dialog->GetSize().x, created.x);
    EXPECT_GE(dialog->GetSize().y, created.y);
    dialog->Destroy();
}

TEST_F(DialogBases, AChildPageHasNoMinimumSize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(600, 400));
    auto* page = new QVResizablePage(30120, frame);
    // wxDefaultSize means that no minimum is set, so the page can shrink with its host, unlike a
    // resizable dialog.
    EXPECT_EQ(page->GetMinSize(), wxDefaultSize);
    frame->Destroy();
}

TEST_F(DialogBases, AnchoredControlsGrowAndTheOthersKeepTheirSize)
{
    auto* dialog = new ResizableFolderInfo;
    // Both anchors are at the top, one left and one right, so the edit follows the width only.
    ASSERT_TRUE(dialog->AddAnchor(1161, TOP_LEFT, TOP_RIGHT));
    // With a single corner the button moves with that corner and keeps its size.
    ASSERT_TRUE(dialog->AddAnchor(1, BOTTOM_RIGHT));
    // An id without a control is reported as false instead of being accepted.
    EXPECT_FALSE(dialog->AddAnchor(9999, TOP_LEFT, BOTTOM_RIGHT));
    ASSERT_TRUE(ShowAndWait(dialog));
    // Measured after showing, so that the first layout does not count as growth.
    const wxSize edit = dialog->GetDlgItem(1161)->GetSize();
    const wxSize button = dialog->GetDlgItem(1)->GetSize();
    const wxRect buttonRect = dialog->GetDlgItem(1)->GetRect();
    dialog->SetSize(dialog->GetSize().x + 200, dialog->GetSize().y + 50);
    // Layout follows the size event, so the test waits for the edit to grow before it compares:
    // the 200 added pixels of width must all go to the edit.
    ASSERT_TRUE(YieldUntil([&] { return dialog->GetDlgItem(1161)->GetSize().x > edit.x; }));
    EXPECT_EQ(dialog->GetDlgItem(1161)->GetSize().x, edit.x + 200);
    EXPECT_EQ(dialog->GetDlgItem(1)->GetSize(), button);
    // Aligned to the right of its column.
    EXPECT_GT(dialog->GetDlgItem(1)->GetRect().x, buttonRect.x);
    dialog->Destroy();
}

TEST_F(DialogBases, ASavedPlacementComesBackFromTheConfig)
{
    TempDir dir;
    auto* config = new wxFileConfig("QvTest", "", (dir / "settings.ini").string(), "", wxCONFIG_USE_LOCAL_FILE);
    // Made the current config before the dialogs exist, since they save and restore through it.
    // The previous one is kept to be put back.
    wxConfigBase* previous = wxConfigBase::Set(config);
    wxSize saved;
    {
        ResizableFolderInfo first;
        first.EnableSaveRestore("FolderInfoTest", true);
        // Changes the size from the template's, so that the restored size can be told from the
        // default one.
        first.SetSize(first.GetSize().x + 120, first.GetSize().y + 40);
        saved = first.GetSize();
    } // saved when it goes
    EXPECT_TRUE(config->HasGroup("/Persistent_Options/Dialog/FolderInfoTest"));
    {
        ResizableFolderInfo second;
        // Shows that a fresh dialog does not have the saved size yet; only the next call brings it
        // back.
        EXPECT_NE(second.GetSize(), saved);
        second.EnableSaveRestore("FolderInfoTest", true);
        EXPECT_EQ(second.GetSize(), saved);
    }
    // Set returns the config being replaced, here the test's own, which is deleted while the
    // temporary directory still exists.
    delete wxConfigBase::Set(previous);
}

} // namespace
} // namespace Quorvant
