// The machine library's pages while a UI test case is being recorded, driven by real input
// under Xvfb: a click and a cell edit in a type page's grid, a click in the machine list, a
// click on a machine in the tree and typing into a parameter box record their events under
// the page's template and the control's id, and the edit still reaches the shown object.
#include "MacLibUiFixture.h"

#include "machinelib/SampleMachine.h"
#include "machinelib/ui/CondEditPage.h"
#include "machinelib/ui/MacLibTree.h"
#include "machinelib/ui/MacListPage.h"
#include "machinelib/ui/MacParamPage.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/tests/ControlTestSupport.h"

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

// Each test hosts a page, clears the hub so that only its own input counts, sends real mouse or
// keyboard input, and compares the lines Recorded() returns with the expected ones. Where an edit
// is made, the shown object is checked too.
class PageRecording : public MacLibUiTest {
protected:
    // Simulated input needs a frame that is on screen, and a failed assertion here keeps the test
    // body from running.
    void SetUp() override { ASSERT_TRUE(YieldUntil([this] { return m_frame->IsShownOnScreen(); })); }

    void ClickCell(QvListCtrl* list, int item, int column)
    {
        // An item index is not taken for a grid row, so RowOfItem maps it first. CellToRect gives
        // unscrolled coordinates, and CalcScrolledPosition turns the cell's centre into the window
        // position the click needs.
        const wxRect rect = list->CellToRect(list->RowOfItem(item), column);
        m_input.ClickAt(list->GetGridWindow(),
                        list->CalcScrolledPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    }

    // The lines of the events, without their comments.
    Lines Recorded() const
    {
        Lines lines;
        // A line without " | " stays whole, because find then returns npos and substr takes
        // everything.
        for (const std::string& line : ControlLines(m_hub))
            lines.push_back(line.substr(0, line.find(" | ")));
        return lines;
    }

    WarningCapture m_warnings;
    RecordingHub m_hub;
    Input m_input;
};

TEST_F(PageRecording, ATypePagesGridRecordsTheClickAndTheEditThatReachesTheType)
{
    auto* page = Host(new CondEditPage);
    auto list = ConditionTypeListPtr(new ConditionTypeList);
    list->push_back(ConditionTypePtr(new ConditionType("Power", COND_CATEGORY_CUT, BDT_INT, "")));
    list->push_back(ConditionTypePtr(new ConditionType("Gas", COND_CATEGORY_CUT, BDT_INT, "")));
    list->SetModified(0);
    page->DisplayMacConds(list);
    Settle();
    m_hub.Clear();

    QvListCtrl* grid = page->GetGrid();
    ClickCell(grid, 1, 2);
    // The click both selects the row and opens the editor, so the typing below must wait for it.
    ASSERT_TRUE(YieldUntil([grid] { return grid->IsCellEditControlEnabled(); }));
    EXPECT_EQ(Recorded(), (Lines{"Verify 30093 1004", "SelectTableRow 30093 1004 1"}));

    m_hub.Clear();
    // Selects the old text "Gas", so that the typed name replaces it.
    m_input.Sim().Char('A', wxMOD_CONTROL);
    m_input.Type("Oxygen");
    m_input.Key(WXK_RETURN);
    ASSERT_TRUE(YieldUntil([grid] { return !grid->IsCellEditControlEnabled(); }));
    Settle();
    // The 1 and 2 are item and column, both counted from 0, so this is the second condition's
    // name.
    EXPECT_EQ(Recorded(), (Lines{"Verify 30093 1004", "ModifyGridCellText 30093 1004 1 2 \"Oxygen\""}));
    EXPECT_EQ(list->at(1)->GetCondName(), "Oxygen");
    EXPECT_EQ(list->IsModified(), 1);
    EXPECT_EQ(DebugWarnings(m_warnings), Lines{});
}

TEST_F(PageRecording, TheMachineListRecordsTheSelectedRow)
{
    auto* page = Host(new MacListPage);
    std::vector<DataProperty> rows(2);
    for (int i = 0; i < 2; ++i) {
        rows[i].AddProperty(DataPropItem(Variant(int64_t{10 + i})));
        rows[i].AddProperty(DataPropItem(Variant(std::string("Machine ") + std::to_string(i))));
    }
    page->DisplayMacList(rows);
    Settle();
    m_hub.Clear();
    ClickCell(page->GetGrid(), 1, 2);
    EXPECT_EQ(Recorded(), (Lines{"Verify 30126 1189", "SelectTableRow 30126 1189 1"}));
    // The same click on column 2 opens an editor in the type page's grid.
    EXPECT_FALSE(page->GetGrid()->IsCellEditControlEnabled()); // read-only columns
}

TEST_F(PageRecording, TheTreeRecordsThePathOfTheClickedMachine)
{
    auto* dialog = new HostDialog;
    auto* tree = dialog->Host(new MacLibTree(dialog, 1160), wxSize(300, 300));
    auto root = MachineLibNodePtr(new MachineLibNode("root", MACLIB_NODE_ROOT, -1));
    // The list must be set first, since the loop adds the machines through GetSubNodeList().
    root->SetSubNodeList(MachineLibNodeListPtr(new MachineLibNodeList));
    for (const char* name : {"Laser", "Plasma"})
        root->GetSubNodeList()->push_back(MachineLibNodePtr(new MachineLibNode(name, MACLIB_NODE_MACHINE, 5)));
    tree->Init(root);
    ASSERT_TRUE(ShowAndWait(dialog));
    m_hub.Clear();

    wxTreeItemIdValue cookie;
    // Called only to set the cookie, so that GetNextChild returns the second child, "Plasma".
    tree->GetFirstChild(tree->GetRootItem(), cookie);
    const wxTreeItemId plasma = tree->GetNextChild(tree->GetRootItem(), cookie);
    wxRect rect;
    // Passing true asks for the label's rectangle alone, so the click lands on the text. The call
    // fails if the item is not visible.
    ASSERT_TRUE(tree->GetBoundingRect(plasma, rect, true));
    m_input.ClickAt(tree, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    // The path begins with "Machine List", not with the node name "root".
    EXPECT_EQ(Recorded(), (Lines{"Verify 4321 1160", "SelectTreeItem 4321 1160 Machine List\\Plasma"}));
    EXPECT_EQ(tree->GetFirstSelectedItem(), plasma);
    dialog->Destroy();
}

TEST_F(PageRecording, TypingIntoAParameterBoxRecordsItsText)
{
    auto* page = Host(new MacParamPage);
    MachineParamPtr param = SampleMachine::MakeReserved(DriverDataPtr(new DriverData))->GetMacParam();
    page->DisplayMacParam(param);
    QvNumberEditBox* box = page->GetNumberBox(1078);
    ASSERT_TRUE(box);
    m_input.Focus(box);
    // Selects the whole content, so "7" replaces the shown number instead of being added to it.
    box->SetSelection(-1, -1);
    // Cleared only after display and focus, so what those may record does not count.
    m_hub.Clear();
    m_input.Type("7");
    EXPECT_EQ(Recorded(), (Lines{"Verify 225 1078", "ModifyEditBoxContent 225 1078 \"7\""}));
}

} // namespace
} // namespace Quorvant
