// The part recognition dialog on screen over fixture drawings: its rows, checks, sizes and
// preview; a row change highlighting its candidate while "Select All" leaves the highlight;
// OK without a checked row (the warning, the dialog stays), then the single-part import;
// merging turned copies or not; Cancel.
#include "part/tests/AssemblyDrawing.h"
#include "part/tests/PartTestInstallation.h"
#include "part/tests/SameShapeFixtures.h"

#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "part/ui/Loop2PartDlg.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ResourceModule.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <functional>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs the recognition dialog on drawings read from fixture files. Init loads the drawing and
// hands it over, RunModal carries out a test's steps inside the modal loop, and Press, Tick and
// Value work the controls by id.
class PartRecognitionDialog : public PartTestInstallation {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        // The module is loaded only if no earlier suite in this process has done so. The dialog's
        // texts are compared literally below.
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }

    void Init(Loop2PartDlg& dialog, std::string const& file)
    {
        // The drawing is kept in a member so that a test can check whether the imported part holds
        // this very object.
        m_drawing = ReadAssemblyDrawing(file);
        ASSERT_TRUE(m_drawing);
        dialog.Init(m_drawing, "/drawings/" + file, ConfigID());
    }

    // Runs the dialog modally: work runs once it is open; the dialog must end by itself.
    static int RunModal(Loop2PartDlg& dialog, std::function<void()> work)
    {
        // ShowModal blocks until the dialog ends, so the work is queued first and runs from the
        // modal loop's event handling. If it returns with the dialog still open, for example
        // because an ASSERT left the work early, the failure is recorded and the dialog closed, as
        // the test would otherwise hang.
        dialog.CallAfter([&dialog, work] {
            work();
            if (dialog.IsModal()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog.EndModal(-1);
            }
        });
        return dialog.ShowModal();
    }

    // The event goes straight to the dialog's handler, without any mouse input.
    static void Press(Loop2PartDlg& dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.GetDlgItem(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    // SetValue changes the box silently, so the event a click would cause is sent after it. It
    // starts at the box and, as a command event, travels up to the dialog.
    static void Tick(Loop2PartDlg& dialog, int id, bool value)
    {
        auto* box = dynamic_cast<wxCheckBox*>(dialog.GetDlgItem(id));
        ASSERT_NE(box, nullptr) << id;
        box->SetValue(value);
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetEventObject(box);
        click.SetInt(value ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(click);
    }
    // A control that is missing or is no check box reads as unticked.
    static bool Value(Loop2PartDlg& dialog, int id)
    {
        auto* box = dynamic_cast<wxCheckBox*>(dialog.GetDlgItem(id));
        return box && box->GetValue();
    }

    // The scope takes the address of m_core, so m_core is declared first and is destroyed after
    // it.
    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
    WarningCapture m_warnings;
    Input m_input;
    PartCadDataPtr m_drawing;
};

} // namespace

// One session over a drawing with three candidates: first the state on opening, then the highlight
// following the current row, then "Select All", then a real mouse click, and at last Cancel, which
// must leave the part list empty.
TEST_F(PartRecognitionDialog, RowsPreviewAndHighlight)
{
    Loop2PartDlg dialog;
    Init(dialog, "plate.dxf");
    int const code = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Part Recognition");
        EXPECT_TRUE(dialog.IsGridReady());
        EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(239, 247, 253));
        auto* message = dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(Loop2PartDlg::MessageID));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetBackgroundColour(), wxColour(239, 247, 253));
        EXPECT_FALSE(dialog.GetDlgItem(Loop2PartDlg::SelectAllID)->UseBackgroundColour());
        EXPECT_FALSE(dialog.GetGrid()->UseBackgroundColour());
        EXPECT_EQ(message->GetValue(),
                  "Parts recognized in the DXF/DWG file; each part has one outer boundary.");
        auto* path = dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(Loop2PartDlg::PathID));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetValue(), "/drawings/plate.dxf");
        EXPECT_TRUE(Value(dialog, Loop2PartDlg::SelectAllID));
        EXPECT_TRUE(Value(dialog, Loop2PartDlg::MergeID));
        EXPECT_FALSE(Value(dialog, Loop2PartDlg::SingleID));

        QvGroupListCtrl* grid = dialog.GetGrid();
        ASSERT_EQ(grid->GetColumnCount(), 4);
        EXPECT_EQ(grid->GetColumnHeading(1), "Num");
        EXPECT_EQ(grid->GetColumnHeading(2), "Name");
        EXPECT_EQ(grid->GetColumnHeading(3), "Part Size");
        auto const& candidates = dialog.GetPresenter().GetCandidates();
        ASSERT_EQ(grid->GetItemCount(), 3);
        ASSERT_EQ(candidates.size(), 3u);
        for (int item = 0; item < 3; ++item) {
            SCOPED_TRACE(item);
            EXPECT_EQ(grid->GetItemText(item, 1), wxString::Format("%d", item + 1));
            EXPECT_EQ(grid->GetItemText(item, 2), wxString::Format("plate-%d", item + 1));
            EXPECT_EQ(grid->GetItemText(item, 3),
                      wxString(Loop2PartPresenter::SizeText(*candidates[static_cast<size_t>(item)].loops)));
            // Both sizes are shown with three decimals; the first and last stars are wildcards,
            // and so is the one between the spaces.
            EXPECT_TRUE(grid->GetItemText(item, 3).Matches("*.000 * *.000"));
            // The row carries the id of its candidate's loops, which ties it to the candidate
            // independently of its text.
            EXPECT_EQ(static_cast<int64_t>(grid->GetItemData(item)), candidates[static_cast<size_t>(item)].loops->GetID());
            EXPECT_TRUE(grid->GetCheck(item));
        }
        LineArc2DStaticControl* preview = dialog.GetPreview();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->Preview().GetSolidLineArc2Ds());
        EXPECT_EQ(preview->Preview().GetSolidLineArc2Ds()->size(), 10u);

        // A row change highlights that candidate.
        grid->SetGridCursor(grid->RowOfItem(1), 2);
        // Lets the pending events of the cursor move run before the preview is read.
        Settle(50);
        LineArc2DListPtr const highlighted = preview->Preview().GetSelectedLineArc2Ds();
        ASSERT_TRUE(highlighted);
        // The highlight is compared by its number of lines and arcs and by its first one, which is
        // enough to tell which candidate it came from.
        EXPECT_EQ(highlighted->size(), candidates[1].loops->Calculate2DLineArcs()->size());
        EXPECT_EQ(highlighted->front(), candidates[1].loops->Calculate2DLineArcs()->front());

        // "Select All" clears and checks every row; the highlight stays.
        Tick(dialog, Loop2PartDlg::SelectAllID, false);
        for (int item = 0; item < 3; ++item)
            EXPECT_FALSE(grid->GetCheck(item));
        Tick(dialog, Loop2PartDlg::SelectAllID, true);
        for (int item = 0; item < 3; ++item)
            EXPECT_TRUE(grid->GetCheck(item));
        // Compares the list pointers: the highlight was not even rebuilt.
        EXPECT_EQ(preview->Preview().GetSelectedLineArc2Ds(), highlighted);
        EXPECT_TRUE(dialog.IsGridReady());

        // A click on a row's check box changes the row: the box and the highlight.
        wxRect const cell = grid->CellToRect(grid->RowOfItem(2), 0);
        // CellToRect gives unscrolled grid coordinates, while the click needs a position in the
        // visible window, hence the conversion. The target is the centre of the check box cell of
        // the third row.
        m_input.ClickAt(grid->GetGridWindow(),
                        grid->CalcScrolledPosition(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)));
        // The click arrives through the event queue, so the test yields until the box has changed,
        // for at most two seconds.
        EXPECT_TRUE(YieldUntil([&] { return !grid->GetCheck(2); }, 2000));
        ASSERT_TRUE(preview->Preview().GetSelectedLineArc2Ds());
        EXPECT_EQ(preview->Preview().GetSelectedLineArc2Ds()->front(), candidates[2].loops->Calculate2DLineArcs()->front());

        Press(dialog, Loop2PartDlg::CancelID);
    });
    EXPECT_EQ(code, Loop2PartDlg::CancelID);
    EXPECT_TRUE(dialog.Get_PartsFromAsmDxf()->GetPartList()->empty());
}

// With every row cleared, OK warns and the dialog goes on. Single-part mode then needs no checked
// row: the same OK succeeds and brings in the whole drawing as one part named after the file.
TEST_F(PartRecognitionDialog, NothingCheckedThenOneSinglePart)
{
    Loop2PartDlg dialog;
    Init(dialog, "plate.dxf");
    ScopedMessageBoxAnswers answers({IDOK});
    int const code = RunModal(dialog, [&] {
        Tick(dialog, Loop2PartDlg::SelectAllID, false);
        Press(dialog, Loop2PartDlg::OkID);
        // The capture must hold this one warning and no other.
        ASSERT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"No parts are selected."});
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_TRUE(dialog.Get_PartsFromAsmDxf()->GetPartList()->empty());

        Tick(dialog, Loop2PartDlg::SingleID, true);
        // The rows, "Select All" and the merge option have no say in a single part, so they are
        // disabled together.
        EXPECT_FALSE(dialog.GetGrid()->IsEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(Loop2PartDlg::SelectAllID)->IsEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(Loop2PartDlg::MergeID)->IsEnabled());
        Press(dialog, Loop2PartDlg::OkID);
    });
    EXPECT_EQ(code, Loop2PartDlg::OkID);
    PartListPtr const parts = dialog.Get_PartsFromAsmDxf()->GetPartList();
    ASSERT_EQ(parts->size(), 1u);
    EXPECT_EQ(parts->front()->GetName(), "plate");
    // The part holds the drawing object that was passed in, not a copy of it.
    EXPECT_EQ(parts->front()->GetCadData(), m_drawing);
    EXPECT_TRUE(dialog.Get_PartsFromAsmDxf()->GetMatrixsOfSameShapePart().empty());
}

// The drawing has two candidates of the same shape, one turned against the other. Merged, they
// give one part and a matrix for the copy; unmerged, they give two parts and no matrices.
TEST_F(PartRecognitionDialog, TurnedCopiesMergedOrNot)
{
    for (bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        Loop2PartDlg dialog;
        Init(dialog, "turned-rects.dxf");
        int const code = RunModal(dialog, [&] {
            // Merging is ticked when the dialog opens, so only the second round has to change it.
            if (!merge)
                Tick(dialog, Loop2PartDlg::MergeID, false);
            Press(dialog, Loop2PartDlg::OkID);
        });
        EXPECT_EQ(code, Loop2PartDlg::OkID);
        PartsFromAsmDxfPtr const result = dialog.Get_PartsFromAsmDxf();
        ASSERT_EQ(result->GetPartList()->size(), merge ? 1u : 2u);
        EXPECT_EQ(result->GetPartList()->front()->GetName(), "turned-rects-1");
        if (merge) {
            auto const& placed = result->GetMatrixsOfSameShapePart();
            ASSERT_EQ(placed.size(), 1u);
            // The matrices are stored under the id of the part that stands for the group. Only the
            // copy needs one, so two candidates give one matrix.
            EXPECT_EQ(placed.begin()->first, result->GetPartList()->front()->GetID());
            ASSERT_EQ(placed.begin()->second.size(), 1u);
            // The second candidate is the one merged away. Its own loops serve as the target: the
            // matrix must carry each loop of the kept part onto them.
            auto const& other = dialog.GetPresenter().GetCandidates()[1].loops;
            EXPECT_TRUE(CarriesEveryLoop(*result->GetPartList()->front()->GetCadData(),
                                         PartCadData(other->GetPatList(), other), placed.begin()->second[0]));
        } else {
            EXPECT_TRUE(result->GetMatrixsOfSameShapePart().empty());
        }
    }
}

} // namespace Quorvant
