// The add-part pane under a display over the editor harness: three parts saved with their
// files and previews in two sub-folders of the parts library, listed, previewed, searched,
// added by a double click and refused without a row; a pane high enough showing the page
// whole, its button clicked with the pointer; the pane scrolled while lower than its dialog.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/testing/FakeTranslator.h"
#include "basedata/ui/SearchPartDlg.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "drawwrapper/ui/tests/ScreenPicture.h"
#include "part/PartLoader.h"
#include "part/PartManager.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/ui/panes/PrtPmtAddPane.h"
#include "uilib/ui/QvGroupListCtrl.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <set>

namespace Quorvant {
namespace {

using namespace Testing;

// The parts library of the stored tree.
FolderNodePtr Library()
{
    // Goes through the stored tree on each call, so a call after a write can see the new folders
    // and parts. The result is null when there is no tree or the library item is not a folder.
    FolderNodePtr const root = DataCenterItemLoader::LoadProductTree(DataBaseMgr::GetInstance()->GetMainDBConnect());
    return root ? boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(DataCenterItemWriter::PartLibraryFolderID))
                : FolderNodePtr();
}

// Fills the parts library with two folders, "Plates" with two parts and "Rings" with one, then
// opens the pane in a shown frame. m_parts keeps the parts in the order they were saved; the tests
// do not rely on the list using that order and match rows to parts by name.
class SheetAddPartPane : public DataUiTest {
protected:
    SheetAddPartPane()
    {
        auto const main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        // The workspace and library folders are ensured first, because the library is looked up in
        // the stored tree right after.
        EXPECT_TRUE(DataCenterItemWriter::CheckWorkspaceFolder(main));
        EXPECT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(main));
        FolderNodePtr const library = Library();
        if (!library) {
            ADD_FAILURE() << "no parts library";
            return;
        }
        for (auto const& [name, kinds] : {std::pair{"Plates", std::vector<SheetPart>{SheetPart::P, SheetPart::L}},
                                          std::pair{"Rings", std::vector<SheetPart>{SheetPart::Ring}}}) {
            auto folder = AddFolder(library, 0, name);
            // Set before the folder is written, so that the stored record and the folder passed to
            // SaveNewPart carry the same id.
            folder->SetID(RandomGenId());
            EXPECT_TRUE(DataCenterItemWriter::CreateDataCenterItem(main, folder, 1));
            for (SheetPart kind : kinds) {
                PartPtr const part = m_h.Sheet().GetPart(kind);
                EXPECT_TRUE(PartManager::SaveNewPart(part, folder, 0));
                m_parts.push_back(part);
            }
        }
        // Fetched again now that folders and parts are stored; this is the tree the tests hand to
        // the pane.
        m_library = Library();
        m_frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(900, 600));
        // Attached before the pane is requested, as SheetPane::Dock adds a pane only to a manager
        // it finds on the frame.
        m_manager = std::make_unique<wxAuiManager>(m_frame);
        m_frame->Show();
        m_pane = PrtPmtAddPane::GetInstance(m_frame);
        Settle();
    }
    ~SheetAddPartPane() override
    {
        // Detached first, since a wxAuiManager must let go of its frame before the frame is
        // destroyed.
        m_manager->UnInit();
        m_frame->Destroy();
        Settle();
    }
    static int64_t RandomGenId()
    {
        // Counts up and is not random: the first call gives 900001, the next 900002. Being static,
        // it goes on across the tests of one process, so no id comes twice.
        static int64_t next = 900000;
        return ++next;
    }
    QvGroupListCtrl& List() { return *m_pane->GetDialog()->GetList(); }
    // The stored preview of the part named in the list's row.
    ImgDataPtr StoredPreviewOfRow(int row)
    {
        // Column 2 holds the part name, the only link from a row back to a saved part.
        wxString const name = List().GetItemText(row, 2);
        auto const part = std::find_if(m_parts.begin(), m_parts.end(),
                                       [&](PartPtr const& p) { return wxString::FromUTF8(p->GetName()) == name; });
        // Reads the image from the part's own database, not from the pane, so it can serve as the
        // expected value. Null when no saved part has the row's name.
        return part == m_parts.end() ? ImgDataPtr() : PartLoader::LoadPreviewData(DataBaseMgr::ConnectPartDB((*part)->GetID()));
    }

    EditorHarness m_h;
    // Members are built before the constructor's body runs, so these texts are in place when the
    // pane creates its captions and column titles.
    FakeTranslator m_texts{{{14580, "Please select part."}, {10530, "Num"}, {13521, "Part Name"}}};
    std::vector<PartPtr> m_parts;
    FolderNodePtr m_library;
    wxFrame* m_frame = nullptr;
    std::unique_ptr<wxAuiManager> m_manager;
    PrtPmtAddPane* m_pane = nullptr;
};

// Runs through the pane's normal use: three rows gathered from both folders, the first one
// selected and previewed without a click, and a double click that starts placing a part.
TEST_F(SheetAddPartPane, ListsThePartsOfTheSubFoldersPreviewsTheFirstAndAddsOnADoubleClick)
{
    ASSERT_NE(m_pane, nullptr);
    EXPECT_EQ(m_pane->GetPanelCaption(), "Load part into sheet");
    m_pane->DisplayPartList(m_h.EditorPtr(), m_h.Config(), m_library);
    QvGroupListCtrl& list = List();
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetColumnHeading(1), "Num");
    EXPECT_EQ(list.GetColumnHeading(2), "Part Name");
    // Numbers start at 1, so row 0 shows "1" and row 2 shows "3".
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.GetItemText(row, 1), wxString::Format("%d", row + 1));
    EXPECT_EQ(list.GetSelectedItems(), std::vector<int>{0});

    // The preview is the stored image of the first row's part.
    ImgDataPtr const shown = m_pane->GetDialog()->GetPreview();
    ASSERT_TRUE(shown);
    wxString const firstName = list.GetItemText(0, 2);
    PartPtr const first = *std::find_if(m_parts.begin(), m_parts.end(),
                                        [&](PartPtr const& p) { return wxString::FromUTF8(p->GetName()) == firstName; });
    ImgDataPtr const stored = PartLoader::LoadPreviewData(DataBaseMgr::ConnectPartDB(first->GetID()));
    ASSERT_TRUE(stored);
    // Compares the bytes, as the pane and the test each load an image object of their own.
    EXPECT_EQ(shown->GetBytes(), stored->GetBytes());

    // A double click on the second row starts placing its part.
    wxRect const cell = list.CellToRect(list.RowOfItem(1), 2);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    // CellToRect answers in the grid's unscrolled coordinates while a mouse event needs window
    // coordinates; the 3 pixels move the point off the cell's border.
    click.SetPosition(list.CalcScrolledPosition(cell.GetPosition()) + wxPoint(3, 3));
    click.SetEventObject(list.GetGridWindow());
    // ProcessEvent runs the handlers before it returns, so the action can be checked without
    // yielding.
    list.GetGridWindow()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_h.Editor().GetActionObject()->GetActionType(), ADD_PARTPMT_FROM_DATACENTER);
}

// Empties the list through a search and then presses Add, which must give a message and leave the
// current action alone.
TEST_F(SheetAddPartPane, ASearchWithoutResultsEmptiesListAndPreviewAndAddWithoutARowWarns)
{
    m_pane->DisplayPartList(m_h.EditorPtr(), m_h.Config(), m_library);
    ASSERT_EQ(List().GetItemCount(), 3);
    // "Search Part" for a name no part has.
    EXPECT_TRUE(AnswerModal<SearchPartDlg>([&] { Click(m_pane->GetDialog(), PartAddDlg::SearchID); },
                                           [](SearchPartDlg& dialog) {
                                               Tick(&dialog, SearchPartDlg::NameCheck, true);
                                               SetText(&dialog, SearchPartDlg::NameEdit, "no such part");
                                               Click(&dialog, 1);
                                           }));
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(m_pane->GetDialog()->GetPreview());
    // Remembered instead of naming an expected action, so the check holds whichever action is
    // current.
    int const type = m_h.Editor().GetActionObject()->GetActionType();
    // Drops messages from the steps before, so that only the one caused by Add is compared.
    m_h.Messages().Clear();
    Click(m_pane->GetDialog(), PartAddDlg::AddID);
    EXPECT_EQ(m_h.Messages().Texts(), std::vector<std::string>{"Please select part."});
    EXPECT_EQ(m_h.Editor().GetActionObject()->GetActionType(), type);
}

// Docked in the frame, the pane is high enough for the page: the page takes the pane's height,
// nothing scrolls, the preview and "Add to sheet" show inside the pane, and a click of the
// pointer on the button starts placing the selected part.
TEST_F(SheetAddPartPane, APaneHighEnoughShowsThePreviewAndTheButtonWithoutScrolling)
{
    m_pane->DisplayPartList(m_h.EditorPtr(), m_h.Config(), m_library);
    ASSERT_EQ(List().GetItemCount(), 3);
    Settle();
    wxScrolledWindow* host = m_pane->GetHost();
    PartAddDlg* page = m_pane->GetDialog();
    // A highest scroll position of 0 means there is no range to scroll.
    EXPECT_EQ(m_pane->GetScroll().Highest(), 0) << "the pane is " << host->GetClientSize().y << " high, the page "
                                                << page->GetSize().y;
    EXPECT_EQ(page->GetSize().y, host->GetClientSize().y) << "the page takes the pane's height";
    // Both this rectangle and those of the controls are in screen coordinates, so Contains
    // compares like with like even though the controls sit in nested windows.
    const wxRect shown(host->GetScreenPosition(), host->GetClientSize());
    for (int const id : {PartAddDlg::PreviewID, PartAddDlg::AddID}) {
        wxWindow* control = page->GetDlgItem(id);
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->IsShownOnScreen());
        EXPECT_TRUE(shown.Contains(wxRect(control->GetScreenPosition(), control->GetSize())))
            << "control " << id << " inside the pane";
    }
    Input input;
    // A real pointer click reaches the button only if it is visible and uncovered, which an event
    // sent straight to it would not prove. It arrives through the event queue, hence the
    // YieldUntil below.
    input.ClickOn(page->GetDlgItem(PartAddDlg::AddID));
    EXPECT_TRUE(YieldUntil([&] { return m_h.Editor().GetActionObject()->GetActionType() == ADD_PARTPMT_FROM_DATACENTER; }))
        << "the click on the button started placing";
}

// What the preview shows on the screen follows the row a person clicks: the stored image of
// its part, not a blank box.
TEST_F(SheetAddPartPane, AClickOnARowShowsItsPartInThePreviewOnTheScreen)
{
    m_pane->DisplayPartList(m_h.EditorPtr(), m_h.Config(), m_library);
    ASSERT_EQ(List().GetItemCount(), 3);
    Settle();
    PartAddDlg* page = m_pane->GetDialog();
    wxWindow* preview = page->GetDlgItem(PartAddDlg::PreviewID);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->IsShownOnScreen());
    // Makes sure there is an area worth photographing before its colours are counted.
    ASSERT_GT(preview->GetClientSize().x, 20);
    ASSERT_GT(preview->GetClientSize().y, 20);
    // Counts the different colours of a picture by packing each pixel into one number: red 1,
    // green 2, blue 3 becomes 65536 + 512 + 3 = 66051. A blank box yields 1.
    auto const colours = [](wxImage const& picture) {
        std::set<unsigned long> seen;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                seen.insert(static_cast<unsigned long>(picture.GetRed(x, y)) << 16 | picture.GetGreen(x, y) << 8 |
                            picture.GetBlue(x, y));
        return seen.size();
    };
    QvGroupListCtrl& list = List();
    Input input;
    wxImage first;
    // Row 0 is left out because it is selected from the start, so its preview would not prove that
    // a click did anything.
    for (int const row : {1, 2}) {
        ImgDataPtr const stored = StoredPreviewOfRow(row);
        ASSERT_TRUE(stored);
        wxRect const cell = list.CellToRect(list.RowOfItem(row), 2);
        // Aims at half the cell's height and 4 pixels in from its left edge, in window
        // coordinates.
        input.ClickAt(list.GetGridWindow(), list.CalcScrolledPosition(cell.GetPosition()) + wxPoint(4, cell.height / 2));
        // Waits for the pane's image data first; the screen is photographed only after that and a
        // further Settle, so that the repaint has had time to happen.
        ASSERT_TRUE(YieldUntil([&] { return page->GetPreview() && page->GetPreview()->GetBytes() == stored->GetBytes(); }))
            << "the click on row " << row << " previews its part";
        Settle();
        wxImage const shown = ScreenPicture(preview);
        EXPECT_GT(colours(shown), 1u) << "the preview of row " << row << " draws the part, not one colour";
        // The picture of row 1 is kept and that of row 2 compared with it. Sizes are compared
        // first, because std::equal reads width times height times 3 bytes from both: a 100 by 80
        // picture has 24000.
        if (row == 1)
            first = shown;
        else
            EXPECT_FALSE(first.GetSize() == shown.GetSize() &&
                         std::equal(first.GetData(), first.GetData() + first.GetWidth() * first.GetHeight() * 3, shown.GetData()))
                << "another part shows another picture";
    }
}

// Shrinks the pane and feeds it scroll events to check the page step, that the window follows the
// position, and that the bottom is a hard stop.
TEST_F(SheetAddPartPane, APaneLowerThanItsDialogScrollsByThePageStepAndStopsAtTheBottom)
{
    wxScrolledWindow* host = m_pane->GetHost();
    // Only the height is reduced; the width stays, so that the vertical range alone is under test.
    host->SetSize(host->GetSize().x, 150);
    Settle();
    DialogScroll const& scroll = m_pane->GetScroll();
    ASSERT_GT(scroll.Highest(), 0) << "the pane is lower than the dialog";
    // Handles each event at once, so the position can be read right after the call.
    auto const send = [&](wxEventType type, int position = 0) {
        wxScrollWinEvent event(type, position, wxVERTICAL);
        event.SetEventObject(host);
        host->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_SCROLLWIN_PAGEDOWN);
    // The step is a tenth of the range but at least 5: a range of 300 gives 30, a range of 40
    // gives 5 instead of 4. Scrolling began at 0, so the position equals one step.
    EXPECT_EQ(scroll.GetPosition(), std::max(5, scroll.Highest() / 10));
    EXPECT_EQ(host->GetViewStart().y, scroll.GetPosition());
    // Jumps straight to the bottom; the line down that follows must then leave the position where
    // it is.
    send(wxEVT_SCROLLWIN_THUMBRELEASE, scroll.Highest());
    send(wxEVT_SCROLLWIN_LINEDOWN);
    EXPECT_EQ(scroll.GetPosition(), scroll.Highest());
}

} // namespace
} // namespace Quorvant
