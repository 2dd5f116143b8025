// The windows of the sheet layout editor under a display: the drawing import dialog over the
// drawing fixtures and a copy of the default installation, the intersection warning, and a
// floating bar over a real view.
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/ui/panes/CreatePartGridDlg.h"
#include "partlayout/editor/PartPmtMoveBase.h"
#include "partlayout/ui/panes/DisDetectDlg.h"
#include "materiallib/RectMaterial.h"
#include "partlayout/ui/panes/FloatingActionBar.h"
#include "partlayout/ui/panes/ImportDxfDwg2SheetDlg.h"
#include "partlayout/ui/panes/IntersectingPartsWarningDlg.h"
#include "partlayout/ui/panes/PartGridGapDlg.h"
#include "partlayout/ui/panes/SelectPartOrLoopActionBar.h"
#include "partlayout/ui/panes/AdjustStartCutPtActionBar.h"
#include "partlayout/ui/panes/SpreadSamePartDlg.h"
#include "basedata/ObserverBase.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "partlayout/ui/panes/WxSheetBarFactory.h"
#include "part/ui/NewPartFromDxfDwgDlg.h"
#include "part/ui/tests/DrawingDialogSupport.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "uitest/tests/WarningCapture.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/LangType.h"
#include "utility/MultiLanguageMgr.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "basedata/DataText.h"
#include "options/QVOptionInfo.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filectrl.h>
#include <wx/frame.h>
#include <wx/generic/filectrlg.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using namespace Testing;

// Fixture for the sheet editor windows. GoogleTest builds a new one for every test, so a test may
// delete database rows, add folders or raise warnings without the next one seeing it. The
// constructor opens the databases of a temporary installation and fills a scratch folder with two
// readable and two useless drawings; the destructor closes the databases again. The members are
// built before the constructor body runs, so warnings raised while the databases open are captured
// too.
class SheetEditorWindows : public DataUiTest {
protected:
    SheetEditorWindows()
    {
        // The product path is set before InitDB, so that the databases opened next are those of
        // the temporary installation. The destructor goes the other way round.
        QvFolderHelper::SetProductPath(m_install.Root());
        for (DBOpenFailure const& failure : DataBaseMgr::GetInstance()->InitDB())
            ADD_FAILURE() << failure.path << ": " << failure.detail;
        // The fixed folders, as the program makes them at start-up.
        auto const main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        // EXPECT rather than ASSERT, because the fatal macros return from the function and cannot
        // be used in a constructor. A failure here is reported and the test body still runs.
        EXPECT_TRUE(DataCenterItemWriter::CheckWorkspaceFolder(main));
        EXPECT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(main));
        // The copy gets an upper-case name and extension on purpose; the import test selects it to
        // show that the extension is matched without regard to case.
        fs::copy_file(FixturePath("dxf/plate-holes.dxf"), m_dir.Path() / "PLATE-HOLES.DXF");
        fs::copy_file(FixturePath("dxf/square-lines.dxf"), m_dir.Path() / "square-lines.dxf");
        // A well-formed DXF of code and value pairs: an ENTITIES section that opens and closes
        // with nothing in it, then the end of file. It can be read but yields no geometry, unlike
        // the next file, which cannot be read at all.
        std::ofstream(m_dir.Path() / "empty.dxf") << "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
        // Starts with a DWG version tag and goes on as plain text, so the extension is accepted
        // and the failure comes from the reader.
        std::ofstream(m_dir.Path() / "plate.dwg") << "AC1027 not a drawing we can read";
    }
    // The databases are closed and the manager released before the path is cleared. The members
    // are destroyed after this body, so m_install still exists while its databases are being
    // closed. Releasing the singleton makes the next fixture start from a new manager instead of
    // one tied to this installation.
    ~SheetEditorWindows() override
    {
        DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Counts the captured warnings whose whole text equals the text of the code. A warning with
    // anything added to that text would not be counted.
    int Warned(std::string const& code) const
    {
        std::vector<std::string> const texts = m_warnings.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), DebugWarner::Text(code)));
    }
    // Dereferences the OK button without a check, so the dialog must already have its buttons; the
    // tests call it from inside the RunModal callback.
    static bool OkEnabled(ImportDxfDwg2SheetDlg& dialog) { return dialog.FindWindow(wxID_OK)->IsEnabled(); }

    TempInstallation m_install;
    TempDir m_dir;
    WarningCapture m_warnings;
};

// The events a bar hands its observers.
struct CountingObserver : ObserverBase {
    // Keeps the events in order of arrival. The tests compare the whole vector, so a notification
    // sent twice fails as surely as a missing one.
    void Update(int event) override { events.push_back(event); }
    std::vector<int> events;
};

// Quit on a spread or start-cut bar posts 14997 with 3 and hides the bar.
void ExpectQuitReturnsToTheSelection(SpreadSamePartDlg& bar, const RecordingSheetMessenger& messenger)
{
    Click(bar.GetPanel(), SpreadSamePartDlg::QuitID);
    using Way = SheetMessage::Way;
    // The whole log is compared, so this also proves that nothing was posted before Quit. A caller
    // whose earlier steps post messages cannot use this helper with the same messenger.
    EXPECT_EQ(messenger.Log(), (std::vector<SheetMessage>{{Way::Post, 14997, 3, {}}}));
    EXPECT_FALSE(bar.IsBarVisible());
}

// A 800 x 400 view window in a container of a shown 900 x 600 frame; null when the frame
// does not show.
wxWindow* NewShownView(wxFrame*& frame)
{
    // The frame is handed out before it is shown, so the caller has it even when null is returned.
    // Container and view belong to their wx parents; destroying the frame is enough to remove all
    // three.
    frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(900, 600));
    auto* container = new wxPanel(frame);
    // The view sits in a container rather than directly in the frame because a bar becomes a
    // sibling of its view: the view's parent is the parent of the bar's panel.
    auto* view = new wxWindow(container, wxID_ANY, wxPoint(0, 0), wxSize(800, 400));
    return ShowAndWait(frame) ? view : nullptr;
}

// Selects four drawings one after another in an open dialog. A good drawing replaces the preview
// and clears the error text; an empty or refused one leaves the last good preview in place.
TEST_F(SheetEditorWindows, TheImportDialogPreviewsDrawingsWhateverTheCaseOfTheirExtension)
{
    ImportDxfDwg2SheetDlg dialog;
    EXPECT_EQ(dialog.GetFlags(), 0x1004u);
    EXPECT_FALSE(dialog.IsMultiSelect());
    ASSERT_TRUE(dialog.SetDirectory(m_dir.Path().string()));
    LineArc2DStaticControl* preview = dialog.GetPreview();
    int const code = RunModal(dialog, [&] {
        EXPECT_EQ(preview->GetId(), ImportDxfDwg2SheetDlg::PreviewID);
        ASSERT_TRUE(preview->GetViewPort());
        EXPECT_FALSE(preview->Preview().GetSolidLineArc2Ds()) << "nothing drawn on opening";

        SelectAlone(dialog, "PLATE-HOLES.DXF");
        // This pointer is kept for the next two selections. Comparing it with the current list
        // compares addresses, so it shows that the preview still holds the very same list and not
        // an equal one loaded again.
        LineArc2DListPtr const plate = preview->Preview().GetSolidLineArc2Ds();
        ASSERT_TRUE(plate) << "the extension is compared without case";
        EXPECT_FALSE(plate->empty());
        EXPECT_TRUE(dialog.GetPreviewError()->GetLabel().empty());

        SelectAlone(dialog, "empty.dxf");
        EXPECT_EQ(preview->Preview().GetSolidLineArc2Ds(), plate) << "a drawing without geometry";
        SelectAlone(dialog, "plate.dwg");
        EXPECT_EQ(preview->Preview().GetSolidLineArc2Ds(), plate) << "a drawing the reader refuses";
        // The error must name the file that was refused, since the preview still shows the drawing
        // selected before it.
        EXPECT_NE(dialog.GetPreviewError()->GetLabel().Find("plate.dwg"), wxNOT_FOUND)
            << dialog.GetPreviewError()->GetLabel();
        SelectAlone(dialog, "square-lines.dxf");
        ASSERT_TRUE(preview->Preview().GetSolidLineArc2Ds());
        // The square is drawn as four separate lines, hence four elements. The replaced list and
        // the emptied error label show that a refused drawing does not block the next one.
        EXPECT_EQ(preview->Preview().GetSolidLineArc2Ds()->size(), 4u);
        EXPECT_TRUE(dialog.GetPreviewError()->GetLabel().empty());
        Click(&dialog, wxID_OK);
    });
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(fs::path(dialog.GetPathName()).filename(), "square-lines.dxf");
    // The dialog lives on the stack and outlasts its modal run, so the preview and its viewport
    // can still be asked here; only the viewport's window must be gone.
    EXPECT_FALSE(preview->GetViewPort()->GetWnd()) << "the viewport is released on close";
}

// Both drawing dialogs in languages whose texts are longer than the English ones: the labels
// and buttons of the panel under the list, and OK and Cancel, translated, as wide as their
// texts and inside the dialog.
TEST_F(SheetEditorWindows, TheDrawingDialogsShowTheirTranslatedTextsWhole)
{
    struct Case {
        const char* name;
        // The factories return different dialog types, so std::function converts both results to a
        // pointer to the common base. This lets one loop body check either dialog.
        std::function<std::unique_ptr<DrawingFileDialog>()> make;
    } const dialogs[] = {
        {"new part from a drawing", [] { return std::make_unique<NewPartFromDxfDwgDlg>(); }},
        {"import into the sheet", [] { return std::make_unique<ImportDxfDwg2SheetDlg>(); }},
    };
    for (LANG_TYPE const lang : {LANG_GERMAN, LANG_RUSSIAN, LANG_FRENCH}) {
        MultiLanguageMgr::GetInstance()->LoadTranslationData((m_install.Root() / "Resource" / "TranslationLib.xlsx").string(),
                                                             lang);
        for (Case const& c : dialogs) {
            SCOPED_TRACE(std::string(c.name) + " in " + LangCode(lang));
            // Built only after the translations of this language are loaded, and anew for each
            // language, so that no text from the previous round is left in it.
            std::unique_ptr<DrawingFileDialog> const dialog = c.make();
            RunModal(*dialog, [&] {
                // OK and Cancel belong to the dialog itself and are looked up by id; the labels
                // and buttons of the options panel are added below. The edit fields are left out,
                // as their content may be longer than the field.
                std::vector<wxWindow*> texts{dialog->FindWindow(wxID_OK), dialog->FindWindow(wxID_CANCEL)};
                for (wxWindow* child : dialog->GetOptionsPanel()->GetChildren())
                    if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child))
                        texts.push_back(child);
                EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(),
                          wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString("Cancel")));
                EXPECT_NE(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Cancel") << "translated";
                // The toolkit's buttons take their final size once the dialog is active.
                const auto whole = [&] {
                    for (wxWindow* text : texts) {
                        // Drops the cached best size so that the next line measures the current
                        // text. One pixel of shortfall is tolerated: with a best width of 80, a
                        // width of 79 passes (79 + 1 is not below 80) and 78 does not.
                        text->InvalidateBestSize();
                        if (text->GetSize().x + 1 < text->GetBestSize().x)
                            return false;
                    }
                    return true;
                };
                EXPECT_TRUE(YieldUntil(whole));
                Settle();
                const wxRect inside(wxPoint(0, 0), dialog->GetClientSize());
                for (wxWindow* text : texts) {
                    ASSERT_TRUE(text);
                    SCOPED_TRACE(text->GetLabel().utf8_string());
                    EXPECT_GE(text->GetSize().x + 1, text->GetBestSize().x) << "as wide as its text";
                    EXPECT_GE(text->GetSize().y + 1, text->GetCharHeight()) << "as high as a line";
                    // The panel's children have positions relative to the panel, not to the
                    // dialog. Going through screen coordinates brings them and the dialog's own
                    // buttons into the same client area.
                    const wxRect rect(dialog->ScreenToClient(text->GetScreenPosition()), text->GetSize());
                    EXPECT_TRUE(inside.Contains(rect)) << "inside the dialog";
                }
                Click(dialog.get(), wxID_CANCEL);
            });
        }
        // Discards the loaded translations after each language, so that neither the next language
        // nor a later test finds them.
        MultiLanguageMgr::DeleteInstance();
    }
}

// The save folder starts as the parts library, and the folder button replaces it. The path field
// cannot be typed into, so its text always comes from one of these two sources.
TEST_F(SheetEditorWindows, TheSaveFolderIsThePartsLibraryOrTheChosenFolder)
{
    FolderNodePtr const root = DataCenterItemLoader::LoadProductTree(DataBaseMgr::GetInstance()->GetMainDBConnect());
    ASSERT_TRUE(root);
    // 234 is the id of the parts library folder, the same row the next test deletes. The cast
    // gives null for an item that is not a folder as well as for a missing one, and both end the
    // test here.
    auto const library = boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(234));
    ASSERT_TRUE(library);
    FolderNodePtr const chosen = AddFolder(library, 777, "Brackets");

    ImportDxfDwg2SheetDlg dialog;
    // Stands in for the real folder picker, so that clicking the button opens no second modal
    // window that the test would have to close.
    dialog.SetFolderChooser([&](wxWindow*) { return chosen; });
    RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetSavePathEdit()->GetValue(), wxString::FromUTF8(library->GetName()));
        EXPECT_FALSE(dialog.GetSavePathEdit()->IsEditable());
        ASSERT_TRUE(dialog.GetSavePath());
        EXPECT_EQ(dialog.GetSavePath()->GetID(), 234);
        EXPECT_TRUE(OkEnabled(dialog));
        EXPECT_EQ(dialog.GetOptionsPanel()->FindWindow(ImportDxfDwg2SheetDlg::SelectFolderID)->GetLabel(), "...");
        Click(dialog.GetOptionsPanel(), ImportDxfDwg2SheetDlg::SelectFolderID);
        EXPECT_EQ(dialog.GetSavePath(), chosen);
        // The item path holds the path of the parents without the folder's own name, so the name
        // is appended after a backslash. The library is shown above by its bare name instead.
        EXPECT_EQ(dialog.GetSavePathEdit()->GetValue(), wxString::FromUTF8(chosen->GetItemPath() + "\\Brackets"));
        Click(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(Warned(ImportDxfDwg2SheetDlg::NoPartsLibraryCode), 0);
}

TEST_F(SheetEditorWindows, WithoutThePartsLibraryTheDialogWarnsAndOkWaitsForAFolder)
{
    // The row is removed before the dialog is made, so the dialog finds no default folder when it
    // opens.
    DataBaseMgr::GetInstance()->GetMainDBConnect()->ExecuteModify("delete from productStruct_folder where id = 234;", 0);
    FolderNodePtr const picked = Folder(888, 123, "Elsewhere");
    picked->SetItemPath("Root");
    ImportDxfDwg2SheetDlg dialog;
    // Captured by reference, so the test can change the chooser's answer while the dialog is open.
    // Null means the user cancelled: the save path stays empty and OK stays disabled until a real
    // folder comes back.
    FolderNodePtr answer;
    dialog.SetFolderChooser([&](wxWindow*) { return answer; });
    RunModal(dialog, [&] {
        EXPECT_EQ(Warned("58469"), 1);
        EXPECT_FALSE(dialog.GetSavePath());
        EXPECT_EQ(dialog.GetSavePathEdit()->GetValue(), "");
        EXPECT_FALSE(OkEnabled(dialog));
        Click(dialog.GetOptionsPanel(), ImportDxfDwg2SheetDlg::SelectFolderID); // cancelled
        EXPECT_FALSE(OkEnabled(dialog));
        answer = picked;
        Click(dialog.GetOptionsPanel(), ImportDxfDwg2SheetDlg::SelectFolderID);
        EXPECT_EQ(dialog.GetSavePathEdit()->GetValue(), "Root\\Elsewhere");
        EXPECT_TRUE(OkEnabled(dialog));
        Click(&dialog, wxID_CANCEL);
    });
}

// Both buttons end the dialog with wxID_OK, so the result code cannot tell them apart; only the
// flag does. The flag outlives the dialogs, which is why the plain close is tested first: after
// the second dialog it would read true in any case.
TEST_F(SheetEditorWindows, DoNotShowAgainSetsTheFlagAndClosesTheWarning)
{
    {
        IntersectingPartsWarningDlg dialog(nullptr);
        EXPECT_TRUE(dialog.IsBuiltFromTemplate());
        int const code = RunModal(dialog, [&] {
            EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(239, 247, 253));
            Click(&dialog, 1);
        });
        EXPECT_EQ(code, wxID_OK);
        EXPECT_FALSE(IntersectingPartsWarningDlg::IsSuppressed()) << "Close leaves the flag";
    }
    IntersectingPartsWarningDlg dialog(nullptr);
    int const code = RunModal(dialog, [&] { Click(&dialog, IntersectingPartsWarningDlg::DoNotShowAgainID); });
    EXPECT_EQ(code, wxID_OK);
    EXPECT_TRUE(IntersectingPartsWarningDlg::IsSuppressed());
}

TEST_F(SheetEditorWindows, ABarFloatsAtTheTopRightOfItsViewAlsoAfterAResize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(900, 600));
    auto* container = new wxPanel(frame);
    // The view is placed off the container's corner on purpose. A bar that forgot to add the
    // view's position to its own would pass with a view at 0,0 and fails here.
    auto* view = new wxWindow(container, wxID_ANY, wxPoint(10, 20), wxSize(700, 400));
    ASSERT_TRUE(ShowAndWait(frame));

    auto factory = std::make_shared<WxSheetBarFactory>();
    std::unique_ptr<IActionBar> made = factory->CreateBar(SheetBarKind::SelectPartOrLoop);
    auto* bar = dynamic_cast<FloatingActionBar*>(made.get());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetTemplateID(), 30231);
    EXPECT_FALSE(bar->IsBarVisible());
    int width = 0, height = 0;
    // The size must be known before there is a window, because the caller works out where the bar
    // goes from it.
    bar->GetBarSize(width, height);
    EXPECT_GT(width, 0) << "the template's size before the window exists";

    bar->ShowInWindow(view);
    ASSERT_TRUE(bar->GetPanel());
    EXPECT_TRUE(bar->IsBarVisible());
    EXPECT_EQ(bar->GetPanel()->GetParent(), container) << "a sibling of the view, above it";
    int const barWidth = bar->GetPanel()->GetSize().x;
    // The panel's position is in container coordinates: view origin plus view width, less the bar
    // width and a right gap of 7; the top gap is 2. A bar 300 wide would stand at x = 10 + 700 -
    // 300 - 7 = 403 and y = 22.
    EXPECT_EQ(bar->GetPanel()->GetPosition(), wxPoint(10 + 700 - barWidth - 7, 20 + 2));
    EXPECT_EQ(dynamic_cast<ISelectPartOrLoopBar*>(bar)->IsSelectLoop(), 0);

    // Narrower than the bar's row: the bar stacks its rows, never wider than its row, and
    // stays at the right where it fits, else at the left.
    view->SetSize(600, 300);
    // Lets the resize event reach the bar. Its size and position are still the old ones until
    // then.
    Settle();
    int const stackedWidth = bar->GetPanel()->GetSize().x;
    EXPECT_LE(stackedWidth, barWidth);
    // With a stacked width of 250 the bar stands at 10 + (600 - 250 - 7) = 353. From 593 upwards
    // the difference is zero or less, and std::max puts the bar at the view's left edge, x = 10.
    EXPECT_EQ(bar->GetPanel()->GetPosition(), wxPoint(10 + std::max(0, 600 - stackedWidth - 7), 20 + 2));
    int x = 0, y = 0;
    // GetBarPosition answers relative to the view, so the view's origin of 10,20 is absent from
    // the two values expected below, unlike in the panel position above.
    bar->GetBarPosition(x, y);
    EXPECT_EQ(x, std::max(0, 600 - stackedWidth - PartLayoutEditor::BarRightGap));
    EXPECT_EQ(y, PartLayoutEditor::BarTopGap);

    bar->HideBar();
    EXPECT_FALSE(bar->IsBarVisible());
    made.reset();
    // Destroy only queues a top-level window for deletion; Settle lets the event loop carry it out
    // before the next test opens its own frame.
    frame->Destroy();
    Settle();
}

// Every bar of the sheet view in a wide view, in one far narrower than its row and in the view
// that the add-part pane leaves at 1024 x 768, and in one narrower than any bar: every control as large as its text needs and
// inside the bar, the bar starting inside the view and, stacked, as wide as its widest row,
// each label beside its field; in the pane's view the whole bar inside the view, a text too long
// for it on more lines; wide again, the bar is its one row again, as high as at first and with
// its texts on one line.
TEST_F(SheetEditorWindows, EveryBarShowsItsControlsWholeInANarrowView)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(1200, 600));
    auto* container = new wxPanel(frame);
    auto* view = new wxWindow(container, wxID_ANY, wxPoint(0, 0), wxSize(1150, 500));
    ASSERT_TRUE(ShowAndWait(frame));
    auto factory = std::make_shared<WxSheetBarFactory>();
    const auto expectWhole = [&](FloatingActionBar& bar, const std::string& where) {
        wxPanel* panel = bar.GetPanel();
        const wxRect inside(wxPoint(0, 0), panel->GetClientSize());
        for (wxWindow* child : panel->GetChildren()) {
            // Hidden controls take no room, and group frames enclose other controls, so both are
            // left out here. The frames get a check of their own further down.
            if (!child->IsShown() || dynamic_cast<wxStaticBox*>(child))
                continue;
            const wxSize best = child->GetBestSize();
            EXPECT_GE(child->GetSize().x + 1, best.x) << child->GetLabel() << " " << where;
            // The height need only hold one line of text, not the full best height, so a control
            // squeezed a little in height still passes.
            EXPECT_GE(child->GetSize().y + 1, child->GetCharHeight()) << child->GetLabel() << " " << where;
            EXPECT_TRUE(inside.Contains(child->GetRect())) << child->GetLabel() << " " << where;
        }
        // Only the left edge is checked for every width, because a bar wider than its view may run
        // past the right edge. The right edge is checked in the loop below, where the bar has to
        // fit.
        EXPECT_GE(panel->GetPosition().x, view->GetPosition().x) << where;
        // A group's caption, on as many lines as it takes, lies whole inside its frame, above
        // its members.
        for (wxWindow* child : panel->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->IsShown()) {
                // GetLabelText leaves out the mnemonic marks, which take no room on screen. One
                // character width is kept free on each side: a caption of 60 pixels with
                // characters 7 wide needs a frame of at least 74.
                const wxSize caption = box->GetTextExtent(box->GetLabelText());
                EXPECT_LE(caption.x + 2 * box->GetCharWidth(), box->GetSize().x) << box->GetLabel() << " " << where;
                // The strip at the top of the frame that the caption covers. A member is any shown
                // control whose rectangle lies wholly within the frame, and none of them may reach
                // into this strip.
                const wxRect lines(box->GetPosition(), wxSize(box->GetSize().x, caption.y));
                for (wxWindow* other : panel->GetChildren())
                    if (other != box && other->IsShown() && box->GetRect().Contains(other->GetRect())) {
                        EXPECT_FALSE(lines.Intersects(other->GetRect())) << other->GetLabel() << " over the caption "
                                                                         << box->GetLabel() << " " << where;
                    }
            }
    };
    // The sheet view beside the sheet list and the add-part pane on a screen of 1024 x 768.
    constexpr int besidePane = 327;
    for (const SheetBarKind kind : {SheetBarKind::DisDetect, SheetBarKind::SpreadSamePart, SheetBarKind::CreatePartGrid,
                                    SheetBarKind::SelectPartOrLoop, SheetBarKind::AdjustStartCutPt}) {
        std::unique_ptr<IActionBar> made = factory->CreateBar(kind);
        auto* bar = dynamic_cast<FloatingActionBar*>(made.get());
        ASSERT_TRUE(bar);
        SCOPED_TRACE(bar->GetTemplateID());
        // The view is made wide before the bar is shown, so that the size, texts and pairs taken
        // next describe the bar as a single row. They are the baseline for all the widths below.
        view->SetSize(1150, 500);
        bar->ShowInWindow(view);
        Settle();
        expectWhole(*bar, "in a wide view");
        const wxSize row = bar->GetPanel()->GetSize();
        std::vector<wxString> texts;
        for (wxWindow* child : bar->GetPanel()->GetChildren())
            texts.push_back(child->GetLabel());
        // A label and the field after it stand side by side in the row, and stay so stacked:
        // the bar stacks only as deep as the width needs.
        const auto beside = [](wxWindow* label, wxWindow* field) {
            // True when the label ends left of the field and their heights overlap. A label at x
            // 10 to 50, y 8 to 20 is beside a field that starts at x 55 and spans y 5 to 25; once
            // the field drops to y 30 the heights no longer overlap.
            const wxRect a = label->GetRect(), b = field->GetRect();
            return a.GetRight() < b.GetLeft() && a.GetBottom() >= b.GetTop() && b.GetBottom() >= a.GetTop();
        };
        // Collects each shown label whose next sibling stands beside it in the single row, so the
        // pairs depend on the order in which the children were created. The plain window pointers
        // stay usable because restacking moves the same controls rather than making new ones.
        std::vector<std::pair<wxWindow*, wxWindow*>> pairs;
        const wxWindowList& children = bar->GetPanel()->GetChildren();
        for (auto it = children.begin(); it != children.end() && std::next(it) != children.end(); ++it)
            if (dynamic_cast<wxStaticText*>(*it) && (*it)->IsShown() && beside(*it, *std::next(it)))
                pairs.emplace_back(*it, *std::next(it));
        // For a row of 900 the loop tries 860, just too narrow for it, then 490, 327 and 200. The
        // view shrinks step by step without going wide in between, so restacking from an already
        // stacked bar is covered too.
        const int narrow = row.x / 2 + 40;
        // (and one narrower than any bar can be: the bar starts at the view's left side)
        for (const int width : {row.x - 40, narrow, besidePane, 200}) {
            const std::string where = "in a view " + std::to_string(width) + " px wide";
            view->SetSize(width, 500);
            Settle();
            for (const auto& [label, field] : pairs)
                EXPECT_TRUE(beside(label, field)) << label->GetLabel() << " beside its field " << where;
            expectWhole(*bar, where);
            // Stacked, the bar is as wide as its widest row with the same margin on both sides,
            // and inside the view where that row fits.
            int left = row.x, right = 0;
            for (wxWindow* child : bar->GetPanel()->GetChildren())
                if (child->IsShown()) {
                    // Left is the smallest margin found and right the outer edge of the widest
                    // row; GetRight is inclusive, hence the + 1. With left 8 and right 300 the
                    // panel may be at most 308 wide, the same margin again on the far side.
                    left = std::min(left, child->GetPosition().x);
                    right = std::max(right, child->GetRect().GetRight() + 1);
                }
            EXPECT_LE(bar->GetPanel()->GetSize().x, right + left) << "no wider than its widest row " << where;
            // In the pane's view the bar must fit whatever its rows need. At other widths it must
            // fit only if the widest row, both margins and the right gap do: 300 + 8 + 7 = 315
            // fits a view of 327 but not one of 200.
            if (width == besidePane || right + left + PartLayoutEditor::BarRightGap <= width) {
                EXPECT_LE(bar->GetPanel()->GetRect().GetRight(), view->GetRect().GetRight()) << "inside the view " << where;
            }
            // Shown again while it shows, the editor moves it to the view's top right corner;
            // a bar wider than the view stays at the view's left side.
            bar->MoveBar(width - bar->GetPanel()->GetSize().x - PartLayoutEditor::BarRightGap, PartLayoutEditor::BarTopGap);
            // MoveBar takes a position relative to the view, and for a bar wider than the view it
            // is negative: 200 - 308 - 7 = -115. The bar must then stop at the view's left edge
            // instead of starting outside it.
            EXPECT_GE(bar->GetPanel()->GetPosition().x, view->GetPosition().x) << "moved, inside the view " << where;
        }
        view->SetSize(1150, 500);
        Settle();
        EXPECT_EQ(bar->GetPanel()->GetSize(), row) << "one row again, as high as at first";
        std::vector<wxString> again;
        for (wxWindow* child : bar->GetPanel()->GetChildren())
            again.push_back(child->GetLabel());
        // Wrapping a text changes the label itself, so equal labels show that every line break has
        // been taken out again. Equal size alone would not prove that.
        EXPECT_EQ(again, texts) << "every text on one line again";
        expectWhole(*bar, "in a wide view again");
        bar->HideBar();
    }
    frame->Destroy();
    Settle();
}

TEST_F(SheetEditorWindows, TheSelectBarPostsTheSwitchesOfItsBoxes)
{
    auto messenger = std::make_shared<RecordingSheetMessenger>();
    // Puts the recording messenger in place of the sheet view's for the length of this scope, so
    // the posts can be read from its log.
    SheetViewMessenger::Scoped scope(messenger);
    wxFrame* frame = nullptr;
    wxWindow* view = NewShownView(frame);
    ASSERT_TRUE(view);

    SelectPartOrLoopActionBar bar;
    EXPECT_FALSE(bar.IsBarVisible()) << "made hidden";
    // The three switches are added up so that one comparison covers them: the sum is zero when all
    // are off.
    EXPECT_EQ(bar.IsSelectLoop() + bar.IsAutoSelectSame() + bar.IsHideSequences(), 0);
    bar.ShowInWindow(view);
    wxPanel* panel = bar.GetPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(239, 247, 253));
    for (int id : {1613, 1614, 1615, 1455})
        EXPECT_TRUE(DialogBuilder::FindControl(panel, id)) << id;
    EXPECT_FALSE(Control<wxCheckBox>(panel, 1613)->GetValue());

    Tick(panel, 1613, true);
    Tick(panel, 1613, false);
    Tick(panel, 1614, true);
    Tick(panel, 1615, true);
    Tick(panel, 1615, false);
    using Way = SheetMessage::Way;
    // Five ticks give four messages. Box 1613 posts 14997 with 1 when ticked and 2 when cleared,
    // 1614 posts nothing, and 1615 posts 14996 with 0 when ticked and 1 when cleared, so its value
    // runs opposite to the box. The order is part of the check.
    std::vector<SheetMessage> const expected{
        {Way::Post, 14997, 1, {}},
        {Way::Post, 14997, 2, {}},
        {Way::Post, 14996, 0, {}},
        {Way::Post, 14996, 1, {}},
    };
    EXPECT_EQ(messenger->Log(), expected);
    EXPECT_EQ(bar.IsAutoSelectSame(), 1) << "stored only";
    EXPECT_EQ(bar.IsSelectLoop(), 0);
    bar.HideBar();
    frame->Destroy();
    Settle();
}

TEST_F(SheetEditorWindows, TheGridBarPreviewsTheGridOfItsCountsAndRefusesTooFew)
{
    auto messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped scope(messenger);
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    // Message boxes go to the sink from here on. A refused grid would otherwise open a modal box
    // and stop the test.
    ScopedMessageSink sinkScope(sink);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(900, 600));
    auto* container = new wxPanel(frame);
    auto* view = new wxWindow(container, wxID_ANY, wxPoint(0, 0), wxSize(800, 400));
    ASSERT_TRUE(ShowAndWait(frame));

    SheetFixture sheet;
    PartPlacementPtr const single = sheet.Place(SheetPart::R, Point2D(100, 100)); // 100 x 40
    auto preview = boost::make_shared<PartPlacementList>();
    CreatePartGridDlg bar;
    // The bar keeps the preview list passed in here and writes its grid into it, so the test reads
    // the results from its own pointer. The sheet data is handed over before the bar is shown.
    bar.ShowPartGridDlg(nullptr, sheet.Placements(), sheet.Instances(1), single, preview);
    bar.ShowInWindow(view);
    wxPanel* panel = bar.GetPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(239, 247, 253));
    auto* combo = Control<wxChoice>(panel, CreatePartGridDlg::DirectionID);
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->GetCount(), 4u);
    int index = 0;
    // The entries are compared in order, as the direction is taken from the list by position. The
    // text codes are not in rising order, so sorting them would change the list.
    for (int text : {11002, 11004, 11001, 11003})
        EXPECT_EQ(combo->GetString(index++).utf8_string(), DataText::TranslateString(text)) << text;
    EXPECT_EQ(combo->GetSelection(), 0);

    auto type = [panel](int id, wxString const& text) {
        auto* box = Control<QvNumberEditBox>(panel, id);
        ASSERT_TRUE(box) << id;
        // In wx, ChangeValue sends no text event, so typing alone changes nothing in the grid; the
        // counts are read when OnPreview or OnOK is called. A failed assertion above ends only
        // this lambda, not the test.
        box->ChangeValue(text);
    };
    type(CreatePartGridDlg::RowsID, "1");
    type(CreatePartGridDlg::ColumnsID, "3");
    type(CreatePartGridDlg::SpacingID, "5");
    bar.OnPreview();
    ASSERT_EQ(preview->size(), 1u);
    EXPECT_EQ(preview->front()->GetRowCount(), 1);
    EXPECT_EQ(preview->front()->GetColCount(), 3);
    // The spacing in the placement is the step from one part to the next, not the gap: part width
    // 100 plus the typed gap of 5 gives 105.
    EXPECT_NEAR(preview->front()->GetSpacingX(), 105, 1e-6);
    EXPECT_GE(messenger->Invalidates(), 1);

    Tick(panel, CreatePartGridDlg::CommonCutID, true);
    EXPECT_FALSE(DialogBuilder::FindControl(panel, CreatePartGridDlg::SpacingID)->IsEnabled());
    Tick(panel, CreatePartGridDlg::CommonCutID, false);
    EXPECT_TRUE(DialogBuilder::FindControl(panel, CreatePartGridDlg::SpacingID)->IsEnabled());

    // One by one is a single part and no grid, and zero rows give no part at all. The sink is
    // cleared in each round, so the expected single message belongs to that round.
    for (auto [rows, columns] : {std::pair{"1", "1"}, std::pair{"0", "4"}}) {
        sink->Clear();
        type(CreatePartGridDlg::RowsID, rows);
        type(CreatePartGridDlg::ColumnsID, columns);
        bar.OnOK();
        ASSERT_EQ(sink->Messages().size(), 1u) << rows << " x " << columns;
        EXPECT_EQ(sink->Messages()[0].text, DataText::TranslateString(14602));
        EXPECT_EQ(sink->Messages()[0].icon, MessageIcon::Information);
        EXPECT_EQ(bar.IsCreateGrid(), 0);
        EXPECT_TRUE(bar.IsBarVisible()) << "a refusal keeps the bar up";
    }
    EXPECT_EQ(preview->front()->GetColCount(), 3) << "the preview stays";
    // Only the rows are typed; the columns still hold the 4 left by the last refused round. The
    // accepted grid is therefore 2 x 4, and OK writes it into the preview list before the bar
    // hides.
    type(CreatePartGridDlg::RowsID, "2");
    bar.OnOK();
    EXPECT_EQ(bar.IsCreateGrid(), 1);
    EXPECT_FALSE(bar.IsBarVisible());
    EXPECT_EQ(preview->front()->GetRowCount(), 2);
    // The same bar object serves one grid after another. A flag left over from the last use would
    // make the caller take a grid as confirmed before the user has done anything.
    bar.ShowPartGridDlg(nullptr, sheet.Placements(), sheet.Instances(1), single, preview);
    EXPECT_EQ(bar.IsCreateGrid() + bar.IsCanceled(), 0) << "each show clears the flags";
    bar.OnQuit();
    EXPECT_EQ(bar.IsCanceled(), 1);
    frame->Destroy();
    Settle();
}

TEST_F(SheetEditorWindows, TheGapDialogGivesTheDistanceOrTheCommonCut)
{
    // Read from the options instead of written as a number, so the test holds whatever distance
    // the installation sets.
    double const optionDistance = QVOptionInfo::GetInstance()->GetSheetEditParam()->GetPartDistance();
    struct Case {
        bool commonCut;
        int button;
        int code;
        int commonCutOut;
        double distance;
    };
    // In all three rounds 7.25 is typed, but it counts only for OK without the common cut. With
    // the common cut, or after Cancel, the distance from the options comes back, and Cancel
    // reports the common cut as off.
    for (Case const c : {Case{false, 1, wxID_OK, 0, 7.25}, Case{true, 1, wxID_OK, 1, optionDistance},
                         Case{false, 2, wxID_CANCEL, 0, optionDistance}}) {
        PartGridGapDlg dialog(nullptr);
        EXPECT_TRUE(dialog.IsBuiltFromTemplate());
        int const code = RunModal(dialog, [&] {
            auto* box = Control<QvNumberEditBox>(&dialog, 3902);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->GetDigits(), 4);
            EXPECT_NEAR(box->Get_Number(), optionDistance, 1e-9);
            box->ChangeValue("7.25");
            Tick(&dialog, 1126, c.commonCut);
            EXPECT_EQ(dialog.FindWindow(3902)->IsEnabled(), !c.commonCut);
            Click(&dialog, c.button);
        });
        EXPECT_EQ(code, c.code);
        // Starts at a value that is neither 0 nor 1, so the check below fails if GetPartDis leaves
        // the argument untouched.
        int commonCut = -1;
        EXPECT_NEAR(dialog.GetPartDis(commonCut), c.distance, 1e-9) << c.button << c.commonCut;
        EXPECT_EQ(commonCut, c.commonCutOut);
    }
}

// A carrying part over an empty 1000 x 500 sheet, for the bar to be bound to.
class BarCarrier : public PartPmtMoveBase {
public:
    // The sheet size is set at construction, so it is there when the bar's Apply makes the action
    // rebuild its outlines and regions.
    BarCarrier()
    {
        auto size = boost::make_shared<RectMaterial>();
        size->SetWidth(1000);
        size->SetHeight(500);
        m_pMatSize = size;
    }
};

TEST_F(SheetEditorWindows, TheDistanceBarOpensWithTheDefaultsAppliesToTheBoundActionAndQuits)
{
    auto messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped scope(messenger);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(900, 600));
    auto* container = new wxPanel(frame);
    auto* view = new wxWindow(container, wxID_ANY, wxPoint(0, 0), wxSize(800, 400));
    ASSERT_TRUE(ShowAndWait(frame));

    SheetEditParam const& edit = *QVOptionInfo::GetInstance()->GetSheetEditParam();
    DisDetectDlg bar;
    bar.ShowInWindow(view);
    wxPanel* panel = bar.GetPanel();
    ASSERT_TRUE(panel);
    auto* distance = Control<QvNumberEditBox>(panel, DisDetectDlg::PartDistanceID);
    auto* margin = Control<QvNumberEditBox>(panel, DisDetectDlg::SheetMarginID);
    ASSERT_TRUE(distance && margin);
    // Compared as text made by the box's own conversion with four digits, so the check covers the
    // formatting shown to the user as well as the number.
    EXPECT_EQ(distance->GetValue(), QvNumberEditBox::NumberToText(edit.GetPartDistance(), 4));
    EXPECT_EQ(margin->GetValue(), QvNumberEditBox::NumberToText(edit.GetSheetMargin(), 4));
    EXPECT_EQ(distance->GetDigits(), 4);
    EXPECT_FALSE(distance->GetAllowNegative());
    EXPECT_FALSE(Control<wxCheckBox>(panel, DisDetectDlg::CommonCutID)->GetValue());
    EXPECT_TRUE(distance->IsEnabled());
    Tick(panel, DisDetectDlg::CommonCutID, true);
    EXPECT_FALSE(distance->IsEnabled());
    Tick(panel, DisDetectDlg::CommonCutID, false);
    EXPECT_TRUE(distance->IsEnabled());

    {
        BarCarrier carrier;
        // The link is made in both directions: the carrier learns its bar and the bar learns its
        // action. The carrier needs the first to unbind itself when it ends at the close of this
        // block; otherwise the bar would be left pointing at a destroyed action.
        carrier.SetDisDetectBar(&bar);
        bar.InitAction(&carrier);
        distance->ChangeValue("7.5");
        margin->ChangeValue("3.25");
        Click(panel, DisDetectDlg::ApplyID);
        EXPECT_DOUBLE_EQ(carrier.GetAttachConfig().dPartDistance, 7.5);
        EXPECT_DOUBLE_EQ(carrier.GetAttachConfig().dSheetMargin, 3.25);
        EXPECT_TRUE(carrier.GetRemnantRegions()) << "the outlines and regions were rebuilt";
    }
    EXPECT_FALSE(bar.GetBoundAction()) << "the ended action unbound itself";
    distance->ChangeValue("9");
    Click(panel, DisDetectDlg::ApplyID); // nothing bound: only kept
    // With no action bound, Apply still stores the typed distance in the bar's own configuration,
    // where an action started later can find it.
    EXPECT_DOUBLE_EQ(bar.GetPartAttachConfig().dPartDistance, 9);

    Click(panel, DisDetectDlg::QuitID);
    std::vector<SheetMessage> const expected{{SheetMessage::Way::Post, 14997, 3, {}}};
    // One entry in the whole log: ticking the common cut and both uses of Apply post nothing, and
    // only Quit speaks to the sheet view.
    EXPECT_EQ(messenger->Log(), expected);
    EXPECT_FALSE(bar.IsBarVisible());
}

TEST_F(SheetEditorWindows, TheSpreadBarTellsItsObserversAndQuits)
{
    auto messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped scope(messenger);
    wxFrame* frame = nullptr;
    wxWindow* view = NewShownView(frame);
    ASSERT_TRUE(view);

    SpreadSamePartDlg bar;
    CountingObserver observer;
    bar.AddObserver(&observer);
    EXPECT_FALSE(bar.IsBarVisible()) << "made hidden";
    EXPECT_EQ(bar.IsSpread(), 0);
    bar.ShowInWindow(view);
    wxPanel* panel = bar.GetPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(239, 247, 253));
    EXPECT_FALSE(Control<wxCheckBox>(panel, SpreadSamePartDlg::SpreadID)->GetValue());
    EXPECT_EQ(DialogBuilder::FindControl(panel, SpreadSamePartDlg::QuitID)->GetToolTipText().ToStdString(),
              DataText::TranslateString(SpreadSamePartDlg::QuitTip));

    Tick(panel, SpreadSamePartDlg::SpreadID, true);
    EXPECT_EQ(bar.IsSpread(), 1);
    EXPECT_EQ(observer.events, std::vector<int>{-1});
    // Ticking the box goes to the observers alone. The empty log is also what the Quit check below
    // relies on, since it compares the log from its beginning.
    EXPECT_TRUE(messenger->Log().empty());

    ExpectQuitReturnsToTheSelection(bar, *messenger);
    // The observer is declared after the bar and so is destroyed before it. Taking it off the list
    // here keeps the bar from holding a pointer to an object that is gone.
    bar.RemoveObserver(observer.GetID());
    frame->Destroy();
    Settle();
}

TEST_F(SheetEditorWindows, TheStartCutBarSnapsAtTheStartAndTellsItsObservers)
{
    auto messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped scope(messenger);
    wxFrame* frame = nullptr;
    wxWindow* view = NewShownView(frame);
    ASSERT_TRUE(view);

    AdjustStartCutPtActionBar bar;
    CountingObserver observer;
    bar.AddObserver(&observer);
    EXPECT_FALSE(bar.IsBarVisible());
    EXPECT_EQ(bar.IsSpread(), 0);
    // Snapping is on before any window exists, and the box must come up ticked to match. The
    // spread switch of the same bar starts off.
    EXPECT_EQ(bar.IsSnapGeometryEndPt(), 1);
    bar.ShowInWindow(view);
    wxPanel* panel = bar.GetPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Control<wxCheckBox>(panel, AdjustStartCutPtActionBar::SnapID)->GetValue());
    Tick(panel, AdjustStartCutPtActionBar::SnapID, false);
    EXPECT_EQ(bar.IsSnapGeometryEndPt(), 0);
    EXPECT_EQ(observer.events, std::vector<int>{-1});
    Tick(panel, SpreadSamePartDlg::SpreadID, true);
    EXPECT_EQ(bar.IsSpread(), 1);
    // Both boxes send the same event value, -1, so an observer cannot tell from it which one
    // changed and has to ask the bar for its current switches.
    EXPECT_EQ(observer.events, (std::vector<int>{-1, -1}));
    // This bar passes as a SpreadSamePartDlg, so its spread box and Quit are reached by the ids of
    // that class. The log must still be empty here, which shows that neither tick above posted a
    // message.
    ExpectQuitReturnsToTheSelection(bar, *messenger);
    bar.RemoveObserver(observer.GetID());
    frame->Destroy();
    Settle();
}

} // namespace
} // namespace Quorvant
