// The creating dialogs of the material library and the drawing import dialog under Xvfb: the
// objects made from the defaults and from typed values, cancelling, and the drawing preview
// as the selection moves through a folder of files.
#include "MatDlgSupport.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "materiallib/ui/ImpMatDlg.h"
#include "materiallib/ui/MatInfoDlg.h"
#include "materiallib/ui/MatSizeInfoDlg.h"
#include "materiallib/ui/MatThickInfoDlg.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "testsupport/TestPaths.h"
#include "utility/DateHelper.h"

#include <wx/generic/filectrlg.h>
#include <wx/textctrl.h>

#include <filesystem>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class MatDialogs : public MatDlgTest {};

// Runs the three creating dialogs in turn, first with their defaults and then with typed values,
// and reads the getters after the modal run has ended. The last part cancels all three.
TEST_F(MatDialogs, TheCreatingDialogsBuildTheirObjectFromTheEnteredValues)
{
    // The material: defaults, then typed values; created and modified now.
    {
        MatInfoDlg dialog;
        // Taken before the run, so the create time may equal it but not precede it.
        const int64_t before = DateHelper::GetTickCount();
        EXPECT_EQ(RunModal(dialog, [&] {
                      EXPECT_EQ(TextOf(&dialog, MatInfoDlg::NameID), "New Material");
                      // The proposed name is selected, so that the first keys typed replace it.
                      auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(MatInfoDlg::NameID));
                      // A failed ASSERT returns from this lambda only, not from the test, and the
                      // click that closes the dialog would then be skipped.
                      ASSERT_TRUE(name);
                      long from = -1, to = -1;
                      name->GetSelection(&from, &to);
                      EXPECT_EQ(from, 0);
                      EXPECT_EQ(to, name->GetLastPosition());
                      EXPECT_EQ(TextOf(&dialog, MatInfoDlg::GravityID), "1.0000");
                      EXPECT_EQ(TextOf(&dialog, MatInfoDlg::CommentID), "");
                      Click(&dialog, 1);
                  }),
                  wxID_OK);
        ASSERT_TRUE(dialog.GetMat());
        EXPECT_EQ(dialog.GetMat()->GetName(), "New Material");
        EXPECT_DOUBLE_EQ(dialog.GetMat()->GetGravity(), 1.0);
        EXPECT_GE(dialog.GetMat()->GetCreateTime(), before);
        // Compared with each other rather than with a clock: a new material must carry one and the
        // same time twice.
        EXPECT_EQ(dialog.GetMat()->GetModifyTime(), dialog.GetMat()->GetCreateTime());
        EXPECT_EQ(dialog.GetMat()->GetParentID(), -1);
    }
    {
        MatInfoDlg dialog;
        RunModal(dialog, [&] {
            SetText(&dialog, MatInfoDlg::NameID, "");
            SetText(&dialog, MatInfoDlg::GravityID, "999999");
            SetText(&dialog, MatInfoDlg::CommentID, "Baustahl");
            Click(&dialog, 1);
        });
        ASSERT_TRUE(dialog.GetMat());
        EXPECT_EQ(dialog.GetMat()->GetName(), "") << "an empty name is taken";
        EXPECT_DOUBLE_EQ(dialog.GetMat()->GetGravity(), 999999.0) << "not the box's no-value mark";
        EXPECT_EQ(dialog.GetMat()->GetComment(), "Baustahl");
    }

    // The thickness is named by its value with two decimals.
    struct ThicknessCase {
        // A null pointer leaves the box untouched, which differs from typing an empty text; the
        // first case thus checks that the default 0.1 gives the name "0.10".
        const char* typed; // null: the default
        const char* name;
        double value;
    } thicknesses[] = {{nullptr, "0.10", 0.1}, {"2", "2.00", 2.0}, {"1.5", "1.50", 1.5}, {"0", "0.00", 0.0}};
    for (const ThicknessCase& c : thicknesses) {
        // A fresh dialog for each case, so that the default checked below is not a value left by
        // the case before.
        MatThickInfoDlg dialog;
        RunModal(dialog, [&] {
            EXPECT_EQ(TextOf(&dialog, MatThickInfoDlg::ThicknessID), "0.1000");
            if (c.typed)
                SetText(&dialog, MatThickInfoDlg::ThicknessID, c.typed);
            SetText(&dialog, MatThickInfoDlg::CommentID, "note");
            Click(&dialog, 1);
        });
        ASSERT_TRUE(dialog.GetMatThick()) << c.name;
        EXPECT_EQ(dialog.GetMatThick()->GetName(), c.name);
        EXPECT_DOUBLE_EQ(dialog.GetMatThick()->GetThickness(), c.value);
        EXPECT_EQ(dialog.GetMatThick()->GetComment(), "note");
        EXPECT_EQ(dialog.GetMatThick()->GetParentID(), -1);
    }

    // The size: named by its whole lengths, whatever their size, the count held as a whole number.
    struct SizeCase {
        // As above, null keeps the default of that box.
        const char *width, *height, *total; // null: the default
        // The name drops the fractions instead of rounding: 3000.7 by 1500 gives "3000x1500" and
        // 0.5 gives "0". The width 1000000000000 must come out in full, which a 32-bit whole
        // number could not hold.
        const char* name;
        double w, h;
        // The expected count stops at the largest int: 99999999999 typed gives 2147483647 and does
        // not wrap around.
        int count;
    } sizes[] = {
        {nullptr, nullptr, nullptr, "50x50", 50, 50, 100},
        {"3000.7", "1500", "12", "3000x1500", 3000.7, 1500, 12},
        {"1000000000000", "0.5", "0", "1000000000000x0", 1e12, 0.5, 0},
        {"10", "20", "99999999999", "10x20", 10, 20, 2147483647},
    };
    for (const SizeCase& c : sizes) {
        MatSizeInfoDlg dialog;
        RunModal(dialog, [&] {
            EXPECT_EQ(TextOf(&dialog, MatSizeInfoDlg::WidthID), "50.0000");
            EXPECT_EQ(TextOf(&dialog, MatSizeInfoDlg::HeightID), "50.0000");
            EXPECT_EQ(TextOf(&dialog, MatSizeInfoDlg::TotalID), "100");
            if (c.width)
                SetText(&dialog, MatSizeInfoDlg::WidthID, c.width);
            if (c.height)
                SetText(&dialog, MatSizeInfoDlg::HeightID, c.height);
            if (c.total)
                SetText(&dialog, MatSizeInfoDlg::TotalID, c.total);
            Click(&dialog, 1);
        });
        const IMaterialSizePtr size = dialog.GetMatSize();
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->GetName(), c.name);
        EXPECT_EQ(size->GetType(), MAT_SIZE_RECT);
        // The lengths keep their fractions although the name loses them, so 3000.7 is expected
        // here.
        EXPECT_DOUBLE_EQ(size->GetWidth(), c.w);
        EXPECT_DOUBLE_EQ(size->GetHeight(), c.h);
        EXPECT_EQ(size->GetTotalNum(), c.count);
        // Nothing of a new size has been used yet, so the available count starts equal to the
        // total.
        EXPECT_EQ(size->GetAvailableNum(), c.count);
        EXPECT_EQ(size->IsRemnant(), 0);
        EXPECT_EQ(size->GetParentID(), -1);
    }

    // Cancel leaves every getter empty; the boxes refuse a minus sign.
    MatInfoDlg material;
    // All three dialogs are declared outside the runs, because their getters are read after the
    // last one has closed.
    MatThickInfoDlg thickness;
    MatSizeInfoDlg size;
    EXPECT_EQ(RunModal(material, [&] { Click(&material, 2); }), wxID_CANCEL);
    EXPECT_EQ(RunModal(thickness, [&] {
                  // Looked up while the dialog is open and before the click that cancels it.
                  EXPECT_FALSE(Control<QvNumberEditBox>(&thickness, MatThickInfoDlg::ThicknessID)->GetAllowNegative());
                  Click(&thickness, 2);
              }),
              wxID_CANCEL);
    EXPECT_EQ(RunModal(size, [&] { Click(&size, 2); }), wxID_CANCEL);
    EXPECT_FALSE(material.GetMat());
    EXPECT_FALSE(thickness.GetMatThick());
    EXPECT_FALSE(size.GetMatSize());
}

// Adds a folder holding two readable drawings, one unreadable one and a text file, plus helpers
// that work on the file list directly.
class ImportDialog : public MatDialogs {
protected:
    ImportDialog()
    {
        // The copy gets an upper-case name, so that finding it in the list proves the filter
        // ignores case.
        fs::copy_file(FixturePath("dxf/square-lines.dxf"), m_dir.Path() / "SQUARE-LINES.DXF");
        // A shape of 400 by 100, so that its width of 400 tells it apart from the square in the
        // preview test.
        WriteDxf(m_dir.Path() / "wide.dxf", Rectangle(400, 100));
        // The extension passes the filter but the content is no drawing, which makes this the file
        // whose preview is refused. The temporary stream closes at the end of the statement, so
        // the text is on disk before a dialog looks at it.
        std::ofstream(m_dir.Path() / "plate.dwg") << "AC1027 not a drawing we can read";
        std::ofstream(m_dir.Path() / "notes.txt") << "text";
    }

    // Selects the files of the list by name, as clicks do, the last one focused.
    static void Select(ImpMatDlg& dialog, const std::vector<wxString>& names)
    {
        wxFileListCtrl* list = dialog.GetFileCtrl()->GetFileList();
        for (const wxString& name : names) {
            // The search starts at the top of the list and gives -1 for an absent name. The ASSERT
            // below then leaves this helper only, and the calling test goes on.
            const long item = list->FindItem(-1, name);
            ASSERT_GE(item, 0) << name;
            // The state and its mask name the same two bits, so both are switched on. The call
            // adds to a selection that is already there and moves the focus along, which leaves it
            // on the last name.
            list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
    }
    // Clears the whole selection first, because Select by itself would add the file to those
    // already chosen.
    static void SelectAlone(ImpMatDlg& dialog, const wxString& name)
    {
        wxFileListCtrl* list = dialog.GetFileCtrl()->GetFileList();
        for (long item = 0; item < list->GetItemCount(); ++item)
            list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
        Select(dialog, {name});
    }
    static std::vector<wxString> Listed(ImpMatDlg& dialog)
    {
        std::vector<wxString> names;
        wxFileListCtrl* list = dialog.GetFileCtrl()->GetFileList();
        for (long item = 0; item < list->GetItemCount(); ++item)
            names.push_back(list->GetItemText(item));
        // Sorted so that the expectation does not hang on the order of the control. The comparison
        // is by character code: ".." comes first, and upper-case names precede lower-case ones.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir m_dir;
};

TEST_F(ImportDialog, TheSelectedDrawingIsPreviewedAndOthersLeaveThePicture)
{
    ImpMatDlg dialog(ImpMatDlg::ImportFlags, "unused");
    ASSERT_TRUE(dialog.SetDirectory(m_dir.Path().string()));
    EXPECT_EQ(Listed(dialog), (std::vector<wxString>{"..", "SQUARE-LINES.DXF", "plate.dwg", "wide.dxf"}))
        << "the filter matches without case and hides the text file";
    LineArc2DStaticControl* preview = dialog.GetPreview();
    RunModal(dialog, [&] {
        ASSERT_TRUE(preview->GetViewPort());
        EXPECT_FALSE(preview->Preview().GetSolidLineArc2Ds()) << "nothing drawn on opening";

        SelectAlone(dialog, "SQUARE-LINES.DXF");
        // Kept as a pointer, so that later checks can tell whether the picture was replaced, even
        // by an equal one.
        const auto square = preview->Preview().GetSolidLineArc2Ds();
        ASSERT_TRUE(square);
        EXPECT_EQ(square->size(), 4u);

        // Two selections in a row that must not draw: a file that cannot be read and the entry of
        // the parent folder.
        SelectAlone(dialog, "plate.dwg");
        SelectAlone(dialog, "..");
        EXPECT_EQ(preview->Preview().GetSolidLineArc2Ds(), square) << "a refused drawing leaves the picture";

        SelectAlone(dialog, "wide.dxf");
        const auto wide = preview->Preview().GetSolidLineArc2Ds();
        ASSERT_TRUE(wide);
        // The pointer must change here; otherwise the checks that the picture stays would also
        // pass on a preview that had stopped updating.
        EXPECT_NE(wide, square);
        EXPECT_DOUBLE_EQ(wide->GetRectBox().GetWidth(), 400.0);

        // A path of another kind leaves it too (the hook as the control calls it).
        dialog.ShowDrawing((m_dir.Path() / "notes.txt").string());
        EXPECT_EQ(preview->Preview().GetSolidLineArc2Ds(), wide);
        // Waits until the view port is attached to the control before cancelling. Without this,
        // the check after the run could pass on a view port that had never been attached.
        ASSERT_TRUE(YieldUntil([&] { return preview->GetViewPort()->GetWnd() == preview; }));
        Click(&dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(preview->GetViewPort()->GetWnd()) << "the viewport is released on close";
}

TEST_F(ImportDialog, TheFlagsDecideHowManyFilesComeBackAndWhetherTheyMustExist)
{
    ImpMatDlg dialog(ImpMatDlg::ImportFlags, "");
    dialog.SetDirectory(m_dir.Path().string());
    EXPECT_EQ(RunModal(dialog, [&] {
                  // Picked in the reverse of the list's order, so that the result shows which of
                  // the two orders GetPaths follows.
                  Select(dialog, {"wide.dxf", "SQUARE-LINES.DXF"});
                  Click(&dialog, wxID_OK);
              }),
              wxID_OK);
    const std::vector<std::string> paths = dialog.GetPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(fs::path(paths[0]).filename(), "SQUARE-LINES.DXF") << "in the list's order";
    EXPECT_EQ(fs::path(paths[1]).filename(), "wide.dxf");

    // Built without arguments: one file.
    ImpMatDlg single;
    EXPECT_EQ(single.GetFlags(), 0x6u);
    EXPECT_FALSE(single.IsMultiSelect());
    single.SetDirectory(m_dir.Path().string());
    EXPECT_EQ(RunModal(single, [&] {
                  // The same two picks as above, but here the second replaces the first, so
                  // SQUARE-LINES.DXF is the one to come back.
                  Select(single, {"wide.dxf", "SQUARE-LINES.DXF"});
                  Click(&single, wxID_OK);
              }),
              wxID_OK);
    ASSERT_EQ(single.GetPaths().size(), 1u);
    EXPECT_EQ(fs::path(single.GetPaths()[0]).filename(), "SQUARE-LINES.DXF") << "the last one picked";

    // A file that is gone by OK is refused with a box naming it; the dialog stays.
    ImpMatDlg gone(ImpMatDlg::ImportFlags, "");
    gone.SetDirectory(m_dir.Path().string());
    // Queues the answer to the one box expected; it has to exist before the run that raises the
    // box.
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_EQ(RunModal(gone, [&] {
                  Select(gone, {"wide.dxf"});
                  // Removed after it was selected, so the list still offers a file that is no
                  // longer on disk when OK is pressed.
                  fs::remove(m_dir.Path() / "wide.dxf");
                  Click(&gone, wxID_OK);
                  // The script ends with the dialog still open, so the run yields 0 and not
                  // wxID_OK.
                  EXPECT_TRUE(gone.IsModal());
              }),
              0);
    // Exactly one box, and it has to name the file.
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_NE(answers.AnsweredTexts()[0].find("wide.dxf"), std::string::npos);
}

} // namespace
} // namespace Quorvant
