// The sheet size selection and the default size dialog under Xvfb, over the seeded library
// with a remnant in the first two thicknesses of the first material, a polygon size with an
// unusable region in the first, and a visible material without thicknesses: what opening
// shows, the remnant box, the preview, creating and importing sizes (and what fails on the
// way), the recorded import, what OK hands back and the default size's texts.
#include "MatDlgSupport.h"

#include "basedata/QvFileHelper.h"
#include "drawwrapper/GlViewPort.h"
#include "dxfdwg/DxfReadError.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "materiallib/MatProcessor.h"
#include "materiallib/ui/DflMatSelectDlg.h"
#include "materiallib/ui/ImpMatDlg.h"
#include "materiallib/ui/MatSizeInfoDlg.h"
#include "materiallib/ui/MatSizeSelDlg.h"
#include "testsupport/FailingFileConnect.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMFCButton.h"
#include "uitest/TestCaseEvents.h"

#include <wx/generic/filectrlg.h>

#include <filesystem>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Keeps the order and the direction of the given lines, so a size built here in memory has the
// same outline as a drawing written from the same list. SetUp uses it to make the polygon size
// without going through a file.
boost::shared_ptr<LineArc2DList> Lines(const std::vector<DxfLine>& lines)
{
    auto list = boost::make_shared<LineArc2DList>();
    for (const DxfLine& l : lines)
        list->push_back(boost::make_shared<Line2D>(Point2D(l.x0, l.y0), Point2D(l.x1, l.y1)));
    return list;
}

// A plate of 200 by 100 with a square hole of 20.
std::vector<DxfLine> HoledPlate()
{
    std::vector<DxfLine> lines = Rectangle(200, 100);
    // The shift keeps the hole's edges clear of the plate's. With a rectangle that starts at the
    // origin the hole spans 50 to 70 across and 40 to 60 up, inside 200 by 100. The outline is
    // thus eight lines in two loops, and the preview test counts the hole's four.
    for (const DxfLine& l : Rectangle(20, 20))
        lines.push_back({l.x0 + 50, l.y0 + 40, l.x1 + 50, l.y1 + 40});
    return lines;
}

// The row numbers and counts in the tests rest on the stock laid here. The first thickness lists
// 3000x1500, 2500x1250, Rest A and Holed as rows 0 to 3, the second 3000x1500, 2500x1250 and Rest
// B. A size added to SetUp moves those numbers in nearly every test below.
class SizeSelection : public MatDlgTest {
protected:
    void SetUp() override
    {
        MatDlgTest::SetUp();
        const MaterialListPtr library = Library();
        m_thin = Thickness(library, 0, 0);
        // Stored before the polygon, which makes the remnant row 2 and the polygon row 3.
        m_remnant = Store(m_thin, Remnant("Rest A", 800, 600));
        Store(Thickness(library, 0, 1), Remnant("Rest B", 700, 500));
        m_polygon = Store(m_thin, MatProcessor::BuildMatSize("Holed", GeomLoopMgr::BuildGeomLoop(Lines(HoledPlate()), 0.01)));
        auto copper = boost::make_shared<Material>();
        copper->SetName("Copper");
        // Copper comes last in the material list, at index 3, which is the index the tests choose
        // for a material without thicknesses. A fatal failure here also keeps the test body from
        // running on half a stock.
        ASSERT_TRUE(MatLibWriter::SaveMat(Conn(), copper, 1, 1, 1));
    }

    static Texts Entries(wxChoice* choice)
    {
        Texts texts;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            texts.push_back(choice->GetString(i).utf8_string());
        return texts;
    }
    static Texts Row(QvGroupListCtrl* grid, int row)
    {
        Texts texts;
        // Column 0 is left out, so an index into the result is the column number less one:
        // Row(grid, 3)[2] is column 3, the kind of the size, and [4] is column 5, its length.
        for (int column = 1; column <= 8; ++column)
            texts.push_back(grid->GetItemText(row, column).utf8_string());
        return texts;
    }
    static Texts Names(QvGroupListCtrl* grid)
    {
        Texts texts;
        for (int row = 0; row < grid->GetItemCount(); ++row)
            texts.push_back(grid->GetItemText(row, 2).utf8_string());
        return texts;
    }
    static size_t StoredSizes(const MaterialThicknessPtr& thickness)
    {
        // Counts what the database holds, not what the dialog has in memory. Compared with
        // HeldSizes and the grid's row count, it tells a size that was really written from one
        // that is merely shown.
        return MatLibLoader::GetMatSizeProp(Conn(), thickness->GetID()).size();
    }
    // The sizes the dialog holds for its selected thickness.
    static MaterialSizeListPtr HeldSizes(MatSizeSelDlg& dialog)
    {
        // Takes the first thickness of the first material without asking the dialog what is
        // selected, so it fits tests that stay on the opening selection. It needs at least one
        // material with a thickness, since neither step checks for an empty list.
        return (*dialog.GetMaterials()->front()->GetMatThickList())[0]->GetMatSizeList();
    }

    MaterialThicknessPtr m_thin;
    IMaterialSizePtr m_remnant;
    IMaterialSizePtr m_polygon;
    TempDir m_dir;
};

TEST_F(SizeSelection, OpeningSelectsTheFirstMaterialAndThicknessAndShowsTheSizes)
{
    MatSizeSelDlg dialog;
    // The checks run while the dialog is modal. An ASSERT that fails in the lambda returns from
    // the lambda alone, so the checks after RunModal still run. The dialog object outlives its
    // modal loop, which is why its getters can be asked afterwards.
    RunModal(dialog, [&] {
        EXPECT_EQ(Entries(dialog.GetMaterialList()), (Texts{"Mild Steel", "Stainless Steel", "Aluminium", "Copper"}));
        EXPECT_EQ(dialog.GetMaterialList()->GetSelection(), 0);
        EXPECT_EQ(Entries(dialog.GetThicknessList()), (Texts{"1.00", "2.00", "3.00"}));
        EXPECT_EQ(dialog.GetThicknessList()->GetSelection(), 0);
        QvGroupListCtrl* grid = dialog.GetGrid();
        ASSERT_EQ(grid->GetItemCount(), 4);
        EXPECT_EQ(grid->GetColumnHeading(1), "Num");
        EXPECT_EQ(grid->GetColumnHeading(8), "Available");
        EXPECT_EQ(Row(grid, 0), (Texts{"1", "3000x1500", "Rect", "No", "3000.0", "1500.0", "100", "100"}));
        EXPECT_EQ(Row(grid, 2), (Texts{"3", "Rest A", "Rect", "Yes", "800.0", "600.0", "1", "1"}));
        EXPECT_EQ(Row(grid, 3)[2], "Irregular");
        // The length is that of the outer plate; the hole of 20 does not count towards it.
        EXPECT_EQ(Row(grid, 3)[4], "200.0");
        EXPECT_EQ(dialog.GetRowSizeID(3), m_polygon->GetID());
        EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{0})) << "the first row ends selected";
        // The focus may arrive only once pending events have been handled, so it is polled for. It
        // may also sit on a child window of the grid, hence the second test on the parent.
        EXPECT_TRUE(YieldUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == grid || focus->GetParent() == grid);
        })) << "the grid has the keyboard focus";

        // The import records an event of its own that carries the file paths. A recorded click on
        // the button would come on top of it, and the recorded import test below expects exactly
        // one event. The create button keeps its click recording.
        EXPECT_TRUE(Control<QvMFCButton>(&dialog, MatSizeSelDlg::ImportID)->IsRecordingSwitchedOff());
        EXPECT_FALSE(Control<QvMFCButton>(&dialog, MatSizeSelDlg::CreateID)->IsRecordingSwitchedOff());
        EXPECT_EQ(dialog.GetBackgroundColour(), DialogLook::Background());
        EXPECT_EQ(Control<wxWindow>(&dialog, MatSizeSelDlg::HideRemnantID)->GetBackgroundColour(), DialogLook::Background());

        // The preview: the selected size's border solid, fitted to it.
        LineArc2DStaticControl* preview = dialog.GetPreview();
        // The preview gets its lines while events are handled, so the test waits for them. It has
        // to be an ASSERT, because the next line dereferences the pointer.
        ASSERT_TRUE(YieldUntil([&] { return preview->Preview().GetSolidLineArc2Ds() != nullptr; }));
        EXPECT_DOUBLE_EQ(preview->Preview().GetSolidLineArc2Ds()->GetRectBox().GetWidth(), 3000.0);
        // A size without an unusable region gives a dashed list that is there but empty. A null
        // list means something else, that no size is shown at all, as the test of the deleted size
        // checks.
        EXPECT_TRUE(preview->Preview().GetDashLineArc2Ds()->empty());
        EXPECT_TRUE(YieldUntil([&] { return preview->GetViewPort()->GetWnd() == preview; }));
    });
    EXPECT_FALSE(dialog.GetPreview()->GetViewPort()->GetWnd()) << "the viewport is released on close";
}

TEST_F(SizeSelection, TheRemnantBoxHidesRemnantsUntilAnotherThicknessIsChosen)
{
    MatSizeSelDlg dialog;
    RunModal(dialog, [&] {
        QvGroupListCtrl* grid = dialog.GetGrid();
        // Ticking fills the grid again without Rest A, so Holed moves up from row 3 to row 2, and
        // the first row is selected anew. The polygon stays, since it is no remnant.
        Tick(&dialog, MatSizeSelDlg::HideRemnantID, true);
        EXPECT_EQ(Names(grid), (Texts{"3000x1500", "2500x1250", "Holed"}));
        EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{0}));

        // Another thickness lists its remnant whatever the box says, with no row selected.
        Choose(&dialog, MatSizeSelDlg::ThicknessID, 1);
        EXPECT_EQ(Names(grid), (Texts{"3000x1500", "2500x1250", "Rest B"}));
        EXPECT_TRUE(grid->GetSelectedItems().empty());
        // The names do not change, as Rest B was listed already while the box was ticked. What
        // shows that the grid was filled again is the selection, which goes from none to the first
        // row.
        Tick(&dialog, MatSizeSelDlg::HideRemnantID, false);
        EXPECT_EQ(Names(grid), (Texts{"3000x1500", "2500x1250", "Rest B"}));
        EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{0}));

        // Another material lists its first thickness's sizes; one without thicknesses none.
        Choose(&dialog, MatSizeSelDlg::MaterialID, 1);
        EXPECT_EQ(Entries(dialog.GetThicknessList()), (Texts{"1.00", "2.00"}));
        EXPECT_EQ(dialog.GetThicknessList()->GetSelection(), 0);
        EXPECT_EQ(Names(grid), (Texts{"3000x1500", "2500x1250"}));
        EXPECT_TRUE(grid->GetSelectedItems().empty());
        Choose(&dialog, MatSizeSelDlg::MaterialID, 3);
        EXPECT_TRUE(Entries(dialog.GetThicknessList()).empty());
        EXPECT_EQ(grid->GetItemCount(), 0);
        Tick(&dialog, MatSizeSelDlg::HideRemnantID, true); // nothing to fill
        EXPECT_EQ(grid->GetItemCount(), 0);

        // OK without a row stays open and says nothing.
        Click(&dialog, 1);
        // Still being modal shows that OK was refused. The cancel that follows is what ends the
        // modal loop; without it RunModal would have nothing to close the dialog.
        EXPECT_TRUE(dialog.IsModal());
        Click(&dialog, 2);
    });
    EXPECT_FALSE(dialog.GetSelMatSize());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SizeSelection, ThePreviewShowsTheStoredSizeAndNothingOnceItIsGone)
{
    MatSizeSelDlg dialog;
    RunModal(dialog, [&] {
        QvGroupListCtrl* grid = dialog.GetGrid();
        LineArc2DStaticControl* preview = dialog.GetPreview();
        // Opening leaves row 0 selected, so it is cleared first and the polygon's row becomes the
        // sole selection.
        grid->ClearSelection();
        grid->SelectRow(3, true);
        ASSERT_TRUE(YieldUntil([&] {
            auto dashed = preview->Preview().GetDashLineArc2Ds();
            // Waiting for a list that is not null would not do: the size shown before, 3000x1500,
            // already has an empty one. Four lines, the sides of the hole, can come only from the
            // polygon.
            return dashed && dashed->size() == 4u;
        })) << "the polygon's region dashed";
        EXPECT_DOUBLE_EQ(preview->Preview().GetSolidLineArc2Ds()->GetRectBox().GetWidth(), 200.0);

        // The size is deleted in the database behind the dialog's back. The repaint asked for next
        // finds it gone and empties the preview, while the grid is not filled again and keeps its
        // four rows.
        ASSERT_TRUE(MatLibWriter::DeleteMatSize(Conn(), m_polygon->GetID(), 1));
        dialog.Refresh();
        ASSERT_TRUE(YieldUntil([&] { return !preview->Preview().GetSolidLineArc2Ds(); })) << "a size that is gone";
        EXPECT_FALSE(preview->Preview().GetDashLineArc2Ds());
        EXPECT_EQ(grid->GetItemCount(), 4) << "the row stays";
    });
}

TEST_F(SizeSelection, CreatingAddsAStoredRowAndOkReturnsTheLoadedObject)
{
    MatSizeSelDlg dialog;
    const size_t stored = StoredSizes(m_thin);
    int64_t created = -1;
    EXPECT_EQ(RunModal(dialog, [&] {
                  // The click opens a second modal dialog and does not return until that one
                  // closes, so its answer has to be handed over beforehand as the second function.
                  EXPECT_TRUE(AnswerModal<MatSizeInfoDlg>([&] { Click(&dialog, MatSizeSelDlg::CreateID); },
                      [](MatSizeInfoDlg& info) { Click(&info, 1); }));
                  QvGroupListCtrl* grid = dialog.GetGrid();
                  ASSERT_EQ(grid->GetItemCount(), 5);
                  // The size dialog is accepted with the values it opens with: 50 by 50, named
                  // after them, and a stock of 100. An imported drawing gets a stock of 1 instead.
                  EXPECT_EQ(Row(grid, 4), (Texts{"5", "50x50", "Rect", "No", "50.0", "50.0", "100", "100"}));
                  created = dialog.GetRowSizeID(4);
                  // The new size must reach three places under one id: the grid's row, the list in
                  // memory and the database. The count is asserted first because back() on an
                  // empty list is undefined.
                  ASSERT_EQ(HeldSizes(dialog)->size(), 5u);
                  EXPECT_EQ(HeldSizes(dialog)->back()->GetID(), created);

                  // A cancelled creation adds nothing.
                  EXPECT_TRUE(AnswerModal<MatSizeInfoDlg>([&] { Click(&dialog, MatSizeSelDlg::CreateID); },
                      [](MatSizeInfoDlg& info) { Click(&info, 2); }));
                  EXPECT_EQ(grid->GetItemCount(), 5);

                  grid->ClearSelection();
                  grid->SelectRow(2, true);
                  Click(&dialog, 1);
              }),
              wxID_OK);
    ASSERT_TRUE(dialog.GetSelMatSize());
    // Comparing shared pointers compares addresses, so a copy loaded afresh with equal values
    // would fail here. Index 2 matches the selected row because the grid lists the sizes in the
    // order of this list.
    EXPECT_EQ(dialog.GetSelMatSize(), (*HeldSizes(dialog))[2]) << "the very object of the thickness's list";
    EXPECT_EQ(dialog.GetSelMatSize()->GetName(), "Rest A");
    // One more and not two: the cancelled creation left nothing in the database either.
    EXPECT_EQ(StoredSizes(m_thin), stored + 1);
    const IMaterialSizePtr reloaded = MatLibLoader::LoadMatSize(Conn(), created);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetName(), "50x50");
    EXPECT_EQ(reloaded->GetParentID(), m_thin->GetID());
    EXPECT_EQ(reloaded->GetAvailableNum(), 100);
    // Choosing wrote nothing: the chosen remnant keeps its stock.
    EXPECT_EQ(MatLibLoader::LoadMatSize(Conn(), m_remnant->GetID())->GetAvailableNum(), 1);
}

TEST_F(SizeSelection, ImportingAddsTheDrawingsWithLoopsAndReportsTheOthers)
{
    // Six drawings, of which two can be imported and four fail, each for its own reason. The name
    // of a size is the file name without its extension, blanks kept, and the extension is accepted
    // in capitals too.
    WriteDxf(m_dir.Path() / "Sheet 300.dxf", Rectangle(300, 200));
    // Two sides that meet at one corner but never come back to the start, so no loop closes.
    WriteDxf(m_dir.Path() / "open.dxf", {{0, 0, 100, 0}, {100, 0, 100, 50}});
    WriteDxf(m_dir.Path() / "HOLED.DXF", HoledPlate());
    WriteDxf(m_dir.Path() / "flat.dxf", {{0, 0, 100, 0}, {100, 0, 50, 0}, {50, 0, 0, 0}}); // a loop of no area
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the import opens it.
    std::ofstream(m_dir.Path() / "plate.dwg") << "AC1027";
    std::ofstream(m_dir.Path() / "notes.txt") << "text";
    const auto path = [&](const char* name) { return (m_dir.Path() / name).string(); };
    const size_t stored = StoredSizes(m_thin);

    MatSizeSelDlg dialog;
    // One answer for each message box expected, so four for the failing drawings. The object has
    // to live through the modal run, and its texts are read afterwards.
    ScopedMessageBoxAnswers answers({IDOK, IDOK, IDOK, IDOK});
    RunModal(dialog, [&] {
        // Failing and good drawings are mixed on purpose: HOLED.DXF comes after two failures and
        // still has to be added, so a failure must not end the import. The messages appear in the
        // order of the paths.
        dialog.AddDxfdwgToMaterialLib({path("Sheet 300.dxf"), path("open.dxf"), path("plate.dwg"), path("HOLED.DXF"),
            path("notes.txt"), path("flat.dxf")});
        QvGroupListCtrl* grid = dialog.GetGrid();
        ASSERT_EQ(grid->GetItemCount(), 6);
        EXPECT_EQ(Row(grid, 4), (Texts{"5", "Sheet 300", "Rect", "No", "300.0", "200.0", "1", "1"}));
        EXPECT_EQ(Row(grid, 5)[1], "HOLED");
        EXPECT_EQ(Row(grid, 5)[2], "Irregular");
        EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{5})) << "the imported row is selected";
        EXPECT_EQ(HeldSizes(dialog)->size(), 6u);
        for (int row : {4, 5}) {
            const IMaterialSizePtr size = MatLibLoader::LoadMatSize(Conn(), dialog.GetRowSizeID(row));
            ASSERT_TRUE(size) << row;
            EXPECT_EQ(size->GetParentID(), m_thin->GetID());
        }
        EXPECT_EQ(MatLibLoader::LoadMatSize(Conn(), dialog.GetRowSizeID(5))->GetType(), MAT_SIZE_POLYGON);
    });
    EXPECT_EQ(StoredSizes(m_thin), stored + 2);
    const Texts texts = answers.AnsweredTexts();
    // The count is asserted before the texts are indexed, since a missing message would otherwise
    // be read past the end.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Cannot find the close loop.");
    EXPECT_EQ(texts[1], DxfReadError(DxfReadError::DwgNotSupported, path("plate.dwg")).Message());
    EXPECT_EQ(texts[2], "The file " + path("notes.txt") + " is not a DXF or DWG drawing.");
    EXPECT_EQ(texts[3], "Cannot find the close loop.") << "loops without an outer one";
}

TEST_F(SizeSelection, ImportWithoutAMaterialOrAThicknessIsAnInternalError)
{
    WriteDxf(m_dir.Path() / "a.dxf", Rectangle(10, 10));
    const std::string drawing = (m_dir.Path() / "a.dxf").string();
    {
        // The inner scope destroys this dialog before the visible materials are changed below, so
        // the second dialog starts from the changed library alone.
        MatSizeSelDlg dialog;
        RunModal(dialog, [&] {
            Choose(&dialog, MatSizeSelDlg::MaterialID, 3); // Copper: no thickness
            dialog.AddDxfdwgToMaterialLib({drawing});
            EXPECT_EQ(dialog.GetGrid()->GetItemCount(), 0);
        });
    }
    // A library without visible materials: empty lists and grid; OK does nothing.
    ASSERT_TRUE(MatLibWriter::SetVisibleMat(Conn(), boost::make_shared<IntegerList>()));
    MatSizeSelDlg dialog;
    EXPECT_EQ(RunModal(dialog, [&] {
                  EXPECT_EQ(dialog.GetMaterialList()->GetCount(), 0u);
                  EXPECT_EQ(dialog.GetThicknessList()->GetCount(), 0u);
                  EXPECT_EQ(dialog.GetGrid()->GetItemCount(), 0);
                  // There is no thickness here either, yet the warning is the one about the
                  // material, so that check comes first. The warnings at the end cover both
                  // dialogs in the order of the two calls, and the refused OK adds none.
                  dialog.AddDxfdwgToMaterialLib({drawing});
                  Click(&dialog, 1);
                  EXPECT_TRUE(dialog.IsModal());
                  Click(&dialog, 2);
              }),
              wxID_CANCEL);
    EXPECT_FALSE(dialog.GetSelMatSize());
    EXPECT_EQ(Warnings(), (std::vector<int>{MatSizeSelDlg::NoThicknessCode, MatSizeSelDlg::NoMaterialCode}));
}

TEST_F(SizeSelection, ARecordedImportIsOneEventWithThePathsAndNoClick)
{
    WriteDxf(m_dir.Path() / "b.dxf", Rectangle(120, 60));
    WriteDxf(m_dir.Path() / "c.dxf", Rectangle(80, 60));
    MatSizeSelDlg dialog;
    RecordingHub hub;
    RunModal(dialog, [&] {
        // Drops whatever opening the dialog recorded, so that the single event expected below can
        // come only from the import.
        hub.Clear();
        EXPECT_TRUE(AnswerModal<ImpMatDlg>([&] { Click(&dialog, MatSizeSelDlg::ImportID); },
            [&](ImpMatDlg& files) {
                EXPECT_EQ(files.GetFlags(), 0x1204u);
                // The directory is set before the files are looked up, as the list can find only
                // names of the directory it shows.
                files.SetDirectory(m_dir.Path().string());
                wxFileListCtrl* list = files.GetFileCtrl()->GetFileList();
                for (const char* name : {"b.dxf", "c.dxf"})
                    list->SetItemState(list->FindItem(-1, name), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                // The file dialog is closed with wxID_OK, whereas the other dialogs here take 1
                // for their OK button.
                Click(&files, wxID_OK);
            }));
        EXPECT_EQ(Names(dialog.GetGrid()).back(), "c");
    });
    ASSERT_EQ(hub.Events().size(), 1u) << ::testing::PrintToString(hub.Lines());
    auto* event = dynamic_cast<const AddDxfdwgToMaterialLibOnDialogEvent*>(hub.Events().front().get());
    // The cast gives null when the event is of another kind, so this also checks the type before
    // the paths are read.
    ASSERT_TRUE(event);
    EXPECT_EQ(event->GetDxfdwgFullPaths(),
        (std::vector<std::string>{(m_dir.Path() / "b.dxf").string(), (m_dir.Path() / "c.dxf").string()}));
    EXPECT_EQ(event->GetComment(), "在选择材料尺寸对话框中，添加dxfdwg文件到材料库");
}

TEST_F(SizeSelection, AFailedSaveIsReportedAndLeavesNoRow)
{
    // The open connection would not pass through the new factory. The order is therefore to close,
    // set the factory, and let InitDB open the databases again through it.
    DataBaseMgr::GetInstance()->CloseDB();
    boost::shared_ptr<FailingFileConnect> failing;
    DataBaseMgr::SetConnectionFactory([&](const fs::path& file) -> boost::shared_ptr<SQLiteConnect> {
        // Other databases get an ordinary connection. In the library just the statements that
        // insert a size fail, so the dialog can still load its materials and open as usual.
        if (file != QvFileHelper::GetMatLibDBPath())
            return boost::make_shared<SQLiteConnect>();
        failing = boost::make_shared<FailingFileConnect>();
        failing->Plan().OnSqlPrefix("insert into matLib_matSizeInfo");
        return failing;
    });
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
    // Proves that the factory was asked for the library file; without it the test would run on a
    // connection that never fails.
    ASSERT_TRUE(failing);
    WriteDxf(m_dir.Path() / "d.dxf", Rectangle(10, 10));
    const size_t stored = StoredSizes(m_thin);

    MatSizeSelDlg dialog;
    ScopedMessageBoxAnswers answers({IDOK, IDOK});
    RunModal(dialog, [&] {
        EXPECT_TRUE(AnswerModal<MatSizeInfoDlg>([&] { Click(&dialog, MatSizeSelDlg::CreateID); },
            [](MatSizeInfoDlg& info) { Click(&info, 1); }));
        dialog.AddDxfdwgToMaterialLib({(m_dir.Path() / "d.dxf").string()});
        EXPECT_EQ(dialog.GetGrid()->GetItemCount(), 4);
        EXPECT_EQ(HeldSizes(dialog)->size(), 4u);
    });
    // Shows that the planned failure did happen. Unchanged counts alone would also fit an insert
    // that was never tried.
    EXPECT_TRUE(failing->Plan().Failed());
    EXPECT_EQ(StoredSizes(m_thin), stored);
    const std::string library = QvFileHelper::GetMatLibDBPath().string();
    EXPECT_EQ(answers.AnsweredTexts(),
        (Texts{"The material size 50x50 could not be saved in the material library " + library + ".",
               "The material size d could not be saved in the material library " + library + "."}));
}

// Adds nothing to the stock; the class gives the default size tests a suite name of their own.
class DefaultSize : public SizeSelection {};

TEST_F(DefaultSize, ShowsTheDefaultAndTakesTheChosenSize)
{
    const int64_t seeded = MatLibLoader::GetDflMatSize(Conn());
    DflMatSelectDlg dialog;
    dialog.SetDflMatSize(seeded);
    int64_t chosen = -1;
    EXPECT_EQ(RunModal(dialog, [&] {
                  EXPECT_EQ(TextOf(&dialog, DflMatSelectDlg::MaterialID), "Mild Steel");
                  // This text has four decimals where the selection dialog's list has two, so the
                  // same thickness reads 2.0000 here and 2.00 there.
                  EXPECT_EQ(TextOf(&dialog, DflMatSelectDlg::ThicknessID), "2.0000");
                  EXPECT_EQ(TextOf(&dialog, DflMatSelectDlg::SizeID), "3000x1500");

                  // A cancelled choice changes nothing.
                  const int64_t before = dialog.GetDflMatSize();
                  EXPECT_TRUE(AnswerModal<MatSizeSelDlg>([&] { Click(&dialog, DflMatSelectDlg::SelectID); },
                      [](MatSizeSelDlg& select) { Click(&select, 2); }));
                  EXPECT_EQ(dialog.GetDflMatSize(), before);

                  EXPECT_TRUE(AnswerModal<MatSizeSelDlg>([&] { Click(&dialog, DflMatSelectDlg::SelectID); },
                      [&](MatSizeSelDlg& select) {
                          // Another material leaves no row selected, so one has to be picked
                          // before OK can close the dialog. Row 1 of its first thickness is
                          // 2500x1250, which the texts below confirm.
                          Choose(&select, MatSizeSelDlg::MaterialID, 1);
                          select.GetGrid()->SelectRow(1, true);
                          chosen = select.GetRowSizeID(1);
                          Click(&select, 1);
                      }));
                  EXPECT_EQ(TextOf(&dialog, DflMatSelectDlg::MaterialID), "Stainless Steel");
                  EXPECT_EQ(TextOf(&dialog, DflMatSelectDlg::ThicknessID), "1.0000");
                  EXPECT_EQ(TextOf(&dialog, DflMatSelectDlg::SizeID), "2500x1250");
                  Click(&dialog, 1);
              }),
              wxID_OK);
    EXPECT_EQ(dialog.GetDflMatSize(), chosen);
    // Guards the check after it: had the chosen size been the seeded one, an unchanged default in
    // the database would prove nothing.
    EXPECT_NE(chosen, seeded);
    EXPECT_EQ(MatLibLoader::GetDflMatSize(Conn()), seeded) << "the caller stores it";

    // An id that names no size shows three empty texts.
    DflMatSelectDlg unknown;
    unknown.SetDflMatSize(424242);
    RunModal(unknown, [&] {
        for (int id : {DflMatSelectDlg::MaterialID, DflMatSelectDlg::ThicknessID, DflMatSelectDlg::SizeID})
            EXPECT_EQ(TextOf(&unknown, id), "") << id;
    });
}

} // namespace
} // namespace Quorvant
