// The tool rule page, the tool management dialog and the DXF mapping dialog under a display,
// on a rule of three tools: limits stored only past 0.0001, the size-rule list's own flag,
// renumbering, unique tool names, the refusals of Delete Tool, condition values from the check
// boxes, the colour cell, and the drawing map's names, indexes and kind.
#include "ExpLibUiSupport.h"
#include "ToolRuleUiSupport.h"

#include "expertlib/ui/ToolAssignmentRulePage.h"
#include "expertlib/ui/ToolDxfMapDlg.h"
#include "expertlib/ui/ToolGridListCtrl.h"
#include "expertlib/ui/ToolManagementDlg.h"
#include "uilib/ui/CGridColumnTraitCombo.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvTabCtrl.h"

namespace Quorvant {
namespace {

using namespace Testing;
using Texts = std::vector<std::string>;
using WxTexts = std::vector<wxString>;

// Puts the rule page over the base fixture's rule. The page edits that same rule, so the tests act
// on the window and then read the result from m_rule, m_inner and m_outer. It opens on tab 0,
// which shows the inner-loop kind; tab 1 shows the outer one.
class ToolPage : public ToolRuleUiTest {
protected:
    ToolPage()
    {
        m_page = new ToolAssignmentRulePage(m_frame);
        m_page->InitDialog();
        m_page->SetSize(m_frame->GetClientSize());
        m_page->DisplayToolAssignInfo(m_rule, m_condTypes);
        Settle();
    }
    QvGroupListCtrl* Grid() const { return m_page->GetGrid(); }
    void ShowTab(int tab)
    {
        m_page->GetTabs()->SetSelection(tab); // sends the page events as a user's choice does
        Settle();
    }
    // Picks an entry as a user would. Setting the selection of a wx choice box sends no event, so
    // the event is built and sent by hand; without it the page would never learn of the choice.
    void ChooseDefault(int entry)
    {
        QvChoice* box = m_page->GetDefaultToolBox();
        box->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, box->GetId());
        event.SetEventObject(box);
        event.SetInt(entry);
        // ProcessEvent runs the handler before it returns, so callers can check the rule straight
        // away.
        box->GetEventHandler()->ProcessEvent(event);
    }
    // The texts of the default-tool box in box order; entry i stands for Tool(i).
    WxTexts Entries() const
    {
        WxTexts texts;
        for (const wxString& text : m_page->GetDefaultToolBox()->GetStrings())
            texts.push_back(text);
        return texts;
    }

    // A child window of m_frame, which destroys it; the fixture must not delete it.
    ToolAssignmentRulePage* m_page = nullptr;
};

// The fixture gives the inner kind the default Plasma and one 50 by 50 rule, and the outer kind
// the default Laser and one 100 by 100 rule, so each figure checked here tells which kind is
// shown.
TEST_F(ToolPage, TheTabsShowTheDefaultToolAndSizeRulesOfTheirLoopKind)
{
    EXPECT_EQ(Entries(), (WxTexts{"Plasma", "Laser", "Spare"}));
    EXPECT_EQ(m_page->GetDefaultToolBox()->GetSelection(), 0);
    EXPECT_EQ(Grid()->GetColumnHeading(2), "Loop Width <=");
    EXPECT_EQ(Column(Grid(), 2), (WxTexts{"50.000"}));
    EXPECT_EQ(Column(Grid(), 4), (WxTexts{"Plasma"}));
    // The tool column must offer a closed choice: a typed name could match no tool of the list.
    auto* tools = dynamic_cast<CGridColumnTraitCombo*>(Grid()->GetCellColumnTrait(0, 4));
    ASSERT_TRUE(tools);
    EXPECT_FALSE(tools->AllowsTyping());
    EXPECT_EQ(tools->GetItems().size(), 3u);

    ShowTab(1);
    // Entry 1 is Laser, the outer default.
    EXPECT_EQ(m_page->GetDefaultToolBox()->GetSelection(), 1);
    EXPECT_EQ(Column(Grid(), 3), (WxTexts{"100.000"}));

    // A new default of the shown kind marks the rule; the other kind keeps its own.
    ChooseDefault(2);
    EXPECT_EQ(m_rule->GetDefaultTool_4_outerLoop(), Tool(2));
    EXPECT_EQ(m_rule->GetDefaultTool_4_innerLoop(), Tool(0));
    EXPECT_EQ(m_rule->IsModified(), 1);

    // A default tool outside the list shows the first entry.
    m_rule->SetDefaultTool_4_innerLoop(ToolInstancePtr(new ToolInstance("Stray", TOOL_TYPE_DEFAULT, 1, 0, {}, CUT_OFFSET_AUTO)));
    // The default was changed behind the page, which was showing the other kind; switching the tab
    // makes it read the rule again.
    ShowTab(0);
    EXPECT_EQ(m_page->GetDefaultToolBox()->GetSelection(), 0);
}

TEST_F(ToolPage, LimitsAreStoredOnlyWhenTheyDifferByMoreThanTheTolerance)
{
    const MapOfPatternLoopAndToolPtr rule = m_outer->at(0);
    ShowTab(1);
    EditCell(Grid(), 0, 2, "100.000");
    EXPECT_EQ(rule->GetWidthRange_of_loop(), 100.0);
    EXPECT_EQ(m_rule->IsModified(), 0);

    EditCell(Grid(), 0, 2, "100.001");
    EXPECT_DOUBLE_EQ(rule->GetWidthRange_of_loop(), 100.001);
    EXPECT_EQ(rule->IsModified(), 1);
    // The change must be visible on the whole rule too, not just on the size rule that was edited.
    EXPECT_EQ(m_rule->IsModified(), 1);

    // This limit has more decimals than the grid shows: 100.00004 appears as 100.000.
    rule->SetHeightRange_of_loop(100.00004);
    // Drops the flags left by the edit above, so that the later check for 0 speaks of the next
    // edit alone.
    Clear();
    m_page->DisplayToolAssignInfo(m_rule, m_condTypes);
    EXPECT_EQ(Grid()->GetItemText(0, 3), "100.000");
    // Typing the shown text back gives 100.000, which is 0.00004 away from the stored limit and so
    // within the tolerance.
    EditCell(Grid(), 0, 3, Grid()->GetItemText(0, 3));
    // An exact comparison on purpose: it fails if the rounded text was written back.
    EXPECT_EQ(rule->GetHeightRange_of_loop(), 100.00004);
    EXPECT_EQ(m_rule->IsModified(), 0);

    // The tool column: the current tool again changes nothing, another one is given.
    EditCell(Grid(), 0, 4, "Laser");
    EXPECT_EQ(m_rule->IsModified(), 0);
    // Spare is Tool(2); the size rule must then hold that very object, not a copy with the same
    // name.
    EditCell(Grid(), 0, 4, "Spare");
    EXPECT_EQ(rule->GetToolInstance(), Tool(2));
    EXPECT_EQ(rule->IsModified(), 1);
}

// Button 1085 adds a size rule and 1086 deletes the selected one. Both work on the list of the
// shown kind, here the outer one.
TEST_F(ToolPage, AddRuleAppendsToTheShownKindAndDeleteRenumbers)
{
    ShowTab(1);
    Click(m_page, 1085);
    ASSERT_EQ(m_outer->size(), 2u);
    EXPECT_EQ(m_inner->size(), 1u);
    const MapOfPatternLoopAndToolPtr added = m_outer->at(1);
    EXPECT_FALSE(added->IsForInnerLoop());
    // A new rule starts at 100 by 100 with the default tool of its kind, here Laser.
    EXPECT_EQ(added->GetWidthRange_of_loop(), 100.0);
    EXPECT_EQ(added->GetHeightRange_of_loop(), 100.0);
    EXPECT_EQ(added->GetToolInstance(), m_rule->GetDefaultTool_4_outerLoop());
    // The qualified call skips the list's own override and reads the plain flag. Adding leaves
    // that flag at 0; the list still reports a change because it also asks its rules.
    EXPECT_EQ(m_outer->QvData::IsModified(), 0); // the list's own flag
    EXPECT_EQ(m_outer->IsModified(), 1);         // through the new rule
    Click(m_page, 1085);
    EXPECT_EQ(Column(Grid(), 1), (WxTexts{"1", "2", "3"}));

    // All three rules now have the same limits and the same tool, so only their IDs can show which
    // one was deleted.
    const int64_t first = m_outer->at(0)->GetID();
    const int64_t third = m_outer->at(2)->GetID();
    // Rows count from 0, so this selects the rule numbered 2.
    Mark(Grid(), 1);
    {
        // The answers are used in order: the first click meets No and must leave three rules, the
        // second meets Yes.
        ScopedMessageBoxAnswers answers({IDNO, IDYES});
        Click(m_page, 1086);
        EXPECT_EQ(m_outer->size(), 3u);
        Click(m_page, 1086);
        EXPECT_EQ(answers.AnsweredTexts(),
                  (Texts{"Are you sure to delete this assignment rule?", "Are you sure to delete this assignment rule?"}));
    }
    ASSERT_EQ(m_outer->size(), 2u);
    EXPECT_EQ(m_outer->at(0)->GetID(), first);
    EXPECT_EQ(m_outer->at(1)->GetID(), third);
    // Unlike adding, deleting sets the list's own flag: a rule that has left the list can no
    // longer report the change for it.
    EXPECT_EQ(m_outer->QvData::IsModified(), 1);
    EXPECT_EQ(Column(Grid(), 1), (WxTexts{"1", "2"}));

    // Without a selection nothing is asked.
    Mark(Grid(), -1);
    ScopedMessageBoxAnswers none({IDYES});
    Click(m_page, 1086);
    // The prepared answer is still waiting, which proves that no box came up.
    EXPECT_EQ(none.Pending(), 1u);
}

// Button 1087 opens the tool dialog and does not return until it closes, so the second function
// does its work while the dialog is up. The page's box and grid must both take the new name
// without being filled again by the test.
TEST_F(ToolPage, ANameGivenInTheToolDialogShowsOnThePageAtOnce)
{
    EXPECT_TRUE(AnswerModal<ToolManagementDlg>([&] { Click(m_page, 1087); }, [&](ToolManagementDlg& dialog) {
        EditCell(dialog.GetToolGrid(), 0, 2, "Oxy");
        Press(&dialog, ToolManagementDlg::QuitID);
    }));
    EXPECT_EQ(Tool(0)->GetToolName(), "Oxy");
    EXPECT_EQ(Entries(), (WxTexts{"Oxy", "Laser", "Spare"}));
    EXPECT_EQ(Column(Grid(), 4), (WxTexts{"Oxy"}));
    // The rename touched a tool, yet the rule that holds the tool list must count as changed.
    EXPECT_EQ(m_rule->IsModified(), 1);
}

// Runs the tool management dialog directly, without the page, on the base fixture's rule and
// condition types.
class ToolDialog : public ToolRuleUiTest {
protected:
    // Runs the dialog; the work gets it with its first tool selected.
    void Run(const std::function<void(ToolManagementDlg&)>& work)
    {
        ToolManagementDlg dialog(m_frame, m_rule, m_condTypes);
        RunModal(dialog, [&] { work(dialog); });
    }
    static WxTexts Names(ToolManagementDlg& dialog) { return Column(dialog.GetToolGrid(), 2); }

    // The colour chooser is static and would outlive the test that set it, together with its
    // references to that test's local variables, so it is taken away after each test.
    ~ToolDialog() override { ToolManagementDlg::SetColourChooser(nullptr); }
};

// A free name is the base text, then the text with a number: the first tool becomes "New tool",
// the second "New tool1". A rename to another tool's name is refused with a message.
TEST_F(ToolDialog, NewToolsGetTheFirstFreeNameAndRenamesKeepNamesUnique)
{
    Run([&](ToolManagementDlg& dialog) {
        EXPECT_EQ(dialog.GetShownTool(), Tool(0));
        // One answer is enough for the whole test: of all the steps below, the clash with Plasma
        // is the one that asks.
        ScopedMessageBoxAnswers answers({IDOK});
        Click(&dialog, ToolManagementDlg::AddToolID);
        Click(&dialog, ToolManagementDlg::AddToolID);
        EXPECT_EQ(answers.Pending(), 1u); // adding asks nothing
        ASSERT_EQ(m_tools->size(), 5u);
        EXPECT_EQ(m_tools->at(3)->GetToolName(), "New tool");
        EXPECT_EQ(m_tools->at(4)->GetToolName(), "New tool1");
        EXPECT_EQ(m_tools->at(4)->GetToolWidth(), 0.1);
        // In a COLORREF red is the lowest byte, so 255 is pure red.
        EXPECT_EQ(m_tools->at(4)->GetToolColor(), 255u);
        EXPECT_EQ(m_tools->at(4)->GetCutOffsetType(), CUT_OFFSET_AUTO);
        // A tool just added becomes the selected one.
        EXPECT_EQ(dialog.GetShownTool(), m_tools->at(4));
        EXPECT_EQ(m_tools->QvData::IsModified(), 0);

        EditCell(dialog.GetToolGrid(), 4, 2, "Plasma");
        EXPECT_EQ(answers.AnsweredTexts(), (Texts{"The tool name has been existed, please rename this tool."}));
        EXPECT_EQ(m_tools->at(4)->GetToolName(), "New tool1");
        // The refused text must leave the cell as well, or the grid would show a name the tool
        // doesn't have.
        EXPECT_EQ(dialog.GetToolGrid()->GetItemText(4, 2), "New tool1");

        EditCell(dialog.GetToolGrid(), 4, 2, "  "); // put back without a word
        EXPECT_EQ(m_tools->at(4)->GetToolName(), "New tool1");
        // A tool's own name is no clash, although the list does contain it.
        EditCell(dialog.GetToolGrid(), 4, 2, "New tool1");
        EXPECT_EQ(m_tools->at(4)->GetToolName(), "New tool1");
        EXPECT_EQ(answers.AnsweredTexts().size(), 1u);

        // Clears the flag so that the check below can owe its 1 to the rename alone.
        m_tools->at(4)->SetModified(0);
        EditCell(dialog.GetToolGrid(), 4, 2, "Arc");
        EXPECT_EQ(m_tools->at(4)->GetToolName(), "Arc");
        EXPECT_EQ(m_tools->at(4)->IsModified(), 1);
    });
}

// The refusals are tried first, then a tool that nothing uses. Each box takes the next answer: OK
// for the two refusals, then No, then Yes.
TEST_F(ToolDialog, DeleteToolRefusesDefaultsAndToolsInUse)
{
    // Spare is no default and has no size rule, so this colour entry is the one thing that keeps
    // it from being deleted.
    m_rule->GetDxfLayerToolMap()->AddColorMapInfo(ColorMapInfo{7, Tool(2)});
    Run([&](ToolManagementDlg& dialog) {
        ScopedMessageBoxAnswers answers({IDOK, IDOK, IDNO, IDYES});
        dialog.SelectTool(1); // the outer default
        Click(&dialog, ToolManagementDlg::DeleteToolID);
        dialog.SelectTool(2); // used by a colour entry only
        Click(&dialog, ToolManagementDlg::DeleteToolID);
        EXPECT_EQ(m_tools->size(), 3u);

        // With the entry gone nothing uses Spare, and Delete Tool goes on to its question.
        m_rule->GetDxfLayerToolMap()->DeleteColorMapInfo(7);
        dialog.SelectTool(2);
        Click(&dialog, ToolManagementDlg::DeleteToolID); // No
        EXPECT_EQ(m_tools->size(), 3u);
        Click(&dialog, ToolManagementDlg::AddToolID);
        // Adding moved the selection to the new tool, so Spare has to be selected again before the
        // delete.
        dialog.SelectTool(2);
        Click(&dialog, ToolManagementDlg::DeleteToolID); // Yes
        EXPECT_EQ(answers.AnsweredTexts(),
                  (Texts{"Cannot delete the default tool.", "Some tool assignment rule has used this tool, cannot delete it.",
                         "Are you sure to delete the tool?", "Are you sure to delete the tool?"}));
        EXPECT_EQ(Names(dialog), (WxTexts{"Plasma", "Laser", "New tool"}));
        // The new tool was numbered 4 and moves up to 3 once Spare is gone.
        EXPECT_EQ(Column(dialog.GetToolGrid(), 1), (WxTexts{"1", "2", "3"}));
        EXPECT_EQ(m_tools->QvData::IsModified(), 1);
        EXPECT_FALSE(m_tools->GetToolByName("Spare"));
    });
}

// A ticked box means that the tool has a value for that condition. The text in column 2 stays in
// the row whether or not there is a value, and ticking the box makes a value from it.
TEST_F(ToolDialog, CheckBoxesGiveAndTakeConditionValues)
{
    Run([&](ToolManagementDlg& dialog) {
        QvGroupListCtrl* list = dialog.GetConditionList();
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(Column(list, 1), (WxTexts{"Power", "Gas", "Speed"}));
        // None of these is stored yet; they are the starting texts of a whole number, a yes/no and
        // a real condition.
        EXPECT_EQ(Column(list, 2), (WxTexts{"0", "Yes", "0.000"}));
        EXPECT_FALSE(list->GetCheck(1));
        EXPECT_EQ(AskEditor(list, 1, 2).editorType, CELL_EDITOR_NONE); // no value, no editor

        // Ticks the box and then reports the click, as the grid does; the value is made from the
        // shown text, "Yes".
        ForwardedClick(list, 1, 0);
        const ConditionValueInfoPtr gas = Tool(0)->GetCondValList()->GetItemByCondType(m_condTypes->at(1)->GetID());
        ASSERT_TRUE(gas);
        EXPECT_EQ(gas->GetCondVal().ToBool(), true);
        EXPECT_EQ(Tool(0)->IsModified(), 1);
        const CellEditorData editor = AskEditor(list, 1, 2);
        EXPECT_EQ(editor.editorType, CELL_EDITOR_DROPLIST);
        EXPECT_EQ(editor.options, (WxTexts{"Yes", "No"}));

        EditCell(list, 1, 2, "No");
        // Yes/no values are kept as digits: "No" is stored as "0".
        EXPECT_EQ(gas->GetStrValue(0), "0");
        ForwardedClick(list, 1, 0); // cleared: the value goes, the text stays
        EXPECT_FALSE(Tool(0)->GetCondValList()->GetItemByCondType(m_condTypes->at(1)->GetID()));
        EXPECT_EQ(list->GetItemText(1, 2), "No");
        ForwardedClick(list, 1, 0);
        const ConditionValueInfoPtr again = Tool(0)->GetCondValList()->GetItemByCondType(m_condTypes->at(1)->GetID());
        ASSERT_TRUE(again);
        // Ticking again makes a new value, not the old one put back. The test still holds the old
        // one through gas, so their IDs can be compared.
        EXPECT_NE(again->GetID(), gas->GetID());
        // The new value comes from the text left in the row, "No", and not from the starting
        // "Yes".
        EXPECT_EQ(again->GetStrValue(0), "0");

        // Another tool's conditions start clear; the first keeps its value.
        dialog.SelectTool(1);
        EXPECT_FALSE(list->GetCheck(1));
        dialog.SelectTool(0);
        EXPECT_TRUE(list->GetCheck(1));
        // Speed was never ticked, so it still has no editor.
        EXPECT_EQ(AskEditor(list, 2, 2).editorType, CELL_EDITOR_NONE);
    });
}

TEST_F(ToolDialog, SizeOffsetAndColourCells)
{
    // A type with no text of its own must show as an empty cell.
    Tool(2)->SetCutOffsetType(static_cast<CutOffsetType>(5));
    int chooserCalls = 0;
    // Replaces the colour dialog: it gets the current colour by reference, changes it, and returns
    // true for a choice that was accepted.
    ToolManagementDlg::SetColourChooser([&](wxWindow*, COLORREF& colour) {
        ++chooserCalls;
        EXPECT_EQ(colour, 255u);
        colour = RGB(1, 2, 3);
        return true;
    });
    Run([&](ToolManagementDlg& dialog) {
        ToolGridListCtrl* grid = dialog.GetToolGrid();
        EXPECT_EQ(Column(grid, 4), (WxTexts{"Auto", "Auto", ""}));
        EXPECT_EQ(Column(grid, 3), (WxTexts{"0.200", "0.200", "0.200"}));

        // 0.20004 is 0.00004 away from 0.2, less than the tolerance, so neither the width nor the
        // flag may change.
        EditCell(grid, 0, 3, "0.20004");
        EXPECT_EQ(Tool(0)->GetToolWidth(), 0.2);
        EXPECT_EQ(Tool(0)->IsModified(), 0);
        EditCell(grid, 0, 3, "1.5");
        EXPECT_EQ(Tool(0)->GetToolWidth(), 1.5);
        EXPECT_EQ(Tool(0)->IsModified(), 1);

        EditCell(grid, 1, 4, "Cut On");
        EXPECT_EQ(Tool(1)->GetCutOffsetType(), CUT_OFFSET_CUT_ON);
        EXPECT_EQ(Tool(1)->IsModified(), 1);

        ForwardedClick(grid, 2, ToolGridListCtrl::ColorColumn);
        EXPECT_EQ(chooserCalls, 1);
        // RGB puts red lowest: 1 + 2 * 256 + 3 * 65536 is 0x030201.
        EXPECT_EQ(Tool(2)->GetToolColor(), 0x030201u);
        EXPECT_EQ(Tool(2)->IsModified(), 1);
        // Grid rows and list items are counted separately, hence RowOfItem. The attribute comes
        // with a reference that the caller must give back with DecRef.
        wxGridCellAttr* attr = grid->GetDisplayCellAttr(grid->RowOfItem(2), ToolGridListCtrl::ColorColumn);
        ASSERT_TRUE(attr);
        EXPECT_EQ(attr->GetBackgroundColour(), wxColour(1, 2, 3));
        attr->DecRef();
        ForwardedClick(grid, 2, 2); // another column opens nothing
        EXPECT_EQ(chooserCalls, 1);
        Press(&dialog, ToolManagementDlg::QuitID);
    });
    // Quit keeps what was changed.
    EXPECT_EQ(Tool(0)->GetToolWidth(), 1.5);
}

// Runs the drawing map dialog on the base fixture's rule, whose map starts empty and with the kind
// none.
class DxfDialog : public ToolRuleUiTest {
protected:
    // Returns the dialog's result, the ID of the button that closed it. The rule has to be given
    // before the dialog is shown.
    int Run(const std::function<void(ToolDxfMapDlg&)>& work)
    {
        ToolDxfMapDlg dialog(m_frame);
        dialog.SetToolAssignmentRule(m_rule);
        return RunModal(dialog, [&] { work(dialog); });
    }
    // Reads the names from the rule's map and not from the window, so it shows what was really
    // stored.
    std::vector<std::string> Layers() const
    {
        std::vector<std::string> names;
        for (const LayerMapInfo& entry : m_rule->GetDxfLayerToolMap()->GetLayerMapInfoList())
            names.push_back(entry.layerName);
        return names;
    }
};

TEST_F(DxfDialog, LayerEntriesGetFreeNamesAndKeepThemUnique)
{
    m_rule->SetDxfLayerToolMapType(DXF_MAP_BY_LAYER);
    Run([&](ToolDxfMapDlg& dialog) {
        EXPECT_TRUE(dialog.GetLayerList()->IsShown());
        EXPECT_FALSE(dialog.GetColorList()->IsShown());
        for (int i = 0; i < 3; ++i)
            Click(&dialog, ToolDxfMapDlg::AddRuleID);
        EXPECT_EQ(Layers(), (Texts{"Layer Name", "Layer Name1", "Layer Name2"}));
        // A new entry starts with the outer default tool, here Laser.
        EXPECT_EQ(m_rule->GetDxfLayerToolMap()->GetLayerMapInfoList()[2].tool, m_rule->GetDefaultTool_4_outerLoop());
        EXPECT_EQ(m_rule->IsModified(), 1);

        // Adding marked the rule; with the flag cleared, the refused rename below must leave it at
        // 0.
        m_rule->SetModified(0);
        EditCell(dialog.GetLayerList(), 2, 2, "Layer Name");
        EXPECT_EQ(Layers(), (Texts{"Layer Name", "Layer Name1", "Layer Name2"}));
        EXPECT_EQ(dialog.GetLayerList()->GetItemText(2, 2), "Layer Name2");
        EXPECT_EQ(m_rule->IsModified(), 0);
        EditCell(dialog.GetLayerList(), 2, 2, "Cutouts");
        EditCell(dialog.GetLayerList(), 2, 3, "Spare");
        EXPECT_EQ(Layers(), (Texts{"Layer Name", "Layer Name1", "Cutouts"}));
        // Looking the entry up by its new name shows that the rename and the tool went to the same
        // entry.
        EXPECT_EQ(m_rule->GetDxfLayerToolMap()->GetLayerMapInfo("Cutouts")->tool, Tool(2));
        EXPECT_EQ(m_rule->IsModified(), 1);

        ScopedMessageBoxAnswers answers({IDYES});
        Mark(dialog.GetLayerList(), 0);
        Click(&dialog, ToolDxfMapDlg::DeleteRuleID);
        EXPECT_EQ(Layers(), (Texts{"Layer Name1", "Cutouts"}));
        EXPECT_EQ(Column(dialog.GetLayerList(), 1), (WxTexts{"1", "2"}));
        Click(&dialog, ToolDxfMapDlg::OkID);
    });
}

// Indexes 1 and 3 are taken, so the new entry gets 2. It is still appended, which is why the
// column reads 1, 3, 2.
TEST_F(DxfDialog, ColourEntriesTakeTheSmallestFreeIndex)
{
    m_rule->SetDxfLayerToolMapType(DXF_MAP_BY_COLOR);
    m_rule->GetDxfLayerToolMap()->AddColorMapInfo(ColorMapInfo{1, Tool(0)});
    m_rule->GetDxfLayerToolMap()->AddColorMapInfo(ColorMapInfo{3, Tool(0)});
    Run([&](ToolDxfMapDlg& dialog) {
        EXPECT_TRUE(dialog.GetColorList()->IsShown());
        Click(&dialog, ToolDxfMapDlg::AddRuleID);
        EXPECT_EQ(Column(dialog.GetColorList(), 2), (WxTexts{"1", "3", "2"}));
        EXPECT_TRUE(m_rule->GetDxfLayerToolMap()->GetColorMapInfo(2));
        EditCell(dialog.GetColorList(), 2, 2, "3"); // taken: put back
        EXPECT_EQ(dialog.GetColorList()->GetItemText(2, 2), "2");
        EditCell(dialog.GetColorList(), 2, 2, "9");
        EXPECT_TRUE(m_rule->GetDxfLayerToolMap()->GetColorMapInfo(9));
        // Renumbering moves the entry: 9 now finds it and 2 finds nothing.
        EXPECT_FALSE(m_rule->GetDxfLayerToolMap()->GetColorMapInfo(2));
    });
}

// Each radio button writes the kind into the rule as it is clicked, so Cancel does not undo it.
TEST_F(DxfDialog, TheKindIsStoredAtOnceAndNoneDisablesTheLists)
{
    EXPECT_EQ(Run([&](ToolDxfMapDlg& dialog) {
                  EXPECT_EQ(dialog.GetShownType(), DXF_MAP_NONE);
                  EXPECT_FALSE(dialog.GetLayerList()->IsEnabled());
                  EXPECT_FALSE(dialog.FindWindow(ToolDxfMapDlg::AddRuleID)->IsEnabled());
                  ClickRadio(&dialog, ToolDxfMapDlg::ByLayerID);
                  EXPECT_TRUE(dialog.GetLayerList()->IsEnabled());
                  EXPECT_TRUE(dialog.FindWindow(ToolDxfMapDlg::DeleteRuleID)->IsEnabled());
                  ClickRadio(&dialog, ToolDxfMapDlg::ByColorID);
                  EXPECT_TRUE(dialog.GetColorList()->IsShown());
                  EXPECT_FALSE(dialog.GetLayerList()->IsShown());
                  Click(&dialog, ToolDxfMapDlg::CancelID);
              }),
              ToolDxfMapDlg::CancelID);
    // The last kind clicked before Cancel is the one that stays.
    EXPECT_EQ(m_rule->GetDxfLayerToolMapType(), DXF_MAP_BY_COLOR);
    EXPECT_EQ(m_rule->IsModified(), 1);

    // Starts the second run with a clean flag, so that clicking the current kind can be seen to
    // change nothing.
    m_rule->SetModified(0);
    Run([&](ToolDxfMapDlg& dialog) {
        ClickRadio(&dialog, ToolDxfMapDlg::ByColorID); // the same kind: nothing
        EXPECT_EQ(m_rule->IsModified(), 0);
        ClickRadio(&dialog, ToolDxfMapDlg::NoneID);
        EXPECT_TRUE(dialog.GetColorList()->IsShown()); // stays visible, disabled
        EXPECT_FALSE(dialog.GetColorList()->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(ToolDxfMapDlg::AddRuleID)->IsEnabled());
        EXPECT_EQ(m_rule->GetDxfLayerToolMapType(), DXF_MAP_NONE);
    });
}

} // namespace
} // namespace Quorvant
