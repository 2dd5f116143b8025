// The tool form in the tool pane of a test frame, driven by real input under Xvfb: a cell
// edit cancelled with Escape and one ended with Enter, a click on a grid's check box, Enter in
// the size box, Escape elsewhere, the chooser and the colour button, and the scroll steps of a
// form taller than its pane.
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ui/tests/AssertsFail.h"

#include "cutfeature/editor/ui/PatternLoopToolPropertyDlg.h"
#include "cutfeature/editor/ui/PatternLoopToolPropertyPanel.h"
#include "cutfeature/tests/support/CamFactory.h"
#include "expertlib/ParamConfigItemType.h"
#include "uilib/ui/QVResizablePage.h"
#include "uilib/ui/QvListCtrl.h"
#include "uilib/ui/QvMFCColorButton.h"
#include "uilib/ui/QvNumberEditBox.h"

#include <boost/make_shared.hpp>
#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textentry.h>

#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;

// Shows two tools, of the boundary and of the rectangle, in one form. They are given equal data,
// so that the form has one common value per field and each edit can be checked on both.
class LoopToolFormUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        // The types must exist before the tools are set up, because a condition refers to its type
        // by the id returned here.
        power = AddType("Power", COND_CATEGORY_CUT, BDT_INT);
        assist = AddType("Assist", COND_CATEGORY_DO_PIERCE, BDT_BOOL);
        tools->push_back(cam.ToolOf(cam.Loop(CamFactory::Boundary)));
        tools->push_back(cam.ToolOf(cam.Loop(CamFactory::Rect)));
        startCuts->push_back(cam.StartCutOf(cam.Loop(CamFactory::Boundary)));
        startCuts->push_back(cam.StartCutOf(cam.Loop(CamFactory::Rect)));
        for (PatternLoopToolPtr const& tool : *tools) {
            tool->SetToolName("On contour");
            tool->SetToolWidth(0.1);
            tool->SetCondNodeList(boost::make_shared<ConditionNodeList>());
            // Power is the one condition both tools get. Assist is left out, which is why its row
            // starts unchecked.
            tool->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(power, "300"));
        }

        frame = new wxFrame(nullptr, wxID_ANY, "Part", wxPoint(20, 20), wxSize(900, 760));
        manager = std::make_unique<wxAuiManager>(frame);
        panel = PatternLoopToolPropertyPanel::GetInstance(frame);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(ShowAndWait(frame));
        // The form is fetched after the panel has been filled, and Settle then lets the layout
        // finish, since the tests compute click positions from it.
        panel->DisplayLoopToolInfo(EditorData(), tools, startCuts,
                                   boost::dynamic_pointer_cast<LeadAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD)),
                                   boost::dynamic_pointer_cast<ToolAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_TOOL)),
                                   types);
        form = panel->GetForm();
        ASSERT_NE(form, nullptr);
        Settle(50);
    }
    void TearDown() override
    {
        // The manager lets go of the frame before the frame is destroyed.
        manager->UnInit();
        frame->Destroy();
        Settle(50);
    }
    // Adds to the list that SetUp hands to the form, so it has to be called before the form is
    // displayed.
    int64_t AddType(const char* name, tagCondCategoryType category, tagBasicDataType data)
    {
        auto type = boost::make_shared<ConditionType>(name, category, data, "");
        types->push_back(type);
        return type->GetID();
    }
    size_t Commands() { return bed.Commands().GetUndoCommands()->size(); }
    // Scrolls the form so that the window lies in view.
    void Reveal(wxWindow* window)
    {
        // The maximum keeps the target at 0 or more for a window at the very top, where the margin
        // of 2 would give -2. The -1 leaves the horizontal position alone.
        form->Scroll(-1, std::max(0, window->GetPosition().y - 2 + form->GetViewStart().y));
        Settle(50);
    }
    void ClickCell(QvListCtrl* list, int row, int column)
    {
        // The mouse input is real, so the cell has to be in view before its position is worked
        // out.
        Reveal(list);
        wxRect const rect = list->CellToRect(row, column);
        // CellToRect counts from the start of the grid's content. CalcScrolledPosition turns the
        // cell's centre into a position in the visible window, which is what the click needs.
        input.ClickAt(list->GetGridWindow(),
                      list->CalcScrolledPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    }

    // Declared first, so it is built before the factory and the lists and outlives them.
    CutFeatureBed bed;
    CamFactory cam;
    ConditionTypeListPtr types = boost::make_shared<ConditionTypeList>();
    PatternLoopToolListPtr tools = boost::make_shared<PatternLoopToolList>();
    PatternLoopStartCutListPtr startCuts = boost::make_shared<PatternLoopStartCutList>();
    int64_t power = 0, assist = 0;
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    PatternLoopToolPropertyPanel* panel = nullptr;
    PatternLoopToolPropertyDlg* form = nullptr;
    Input input;
};

// Tries the ways an edit can end. Escape must leave both the cell and the model at 300, while
// Enter and a check click must each reach both tools through a single command.
TEST_F(LoopToolFormUi, ACellEditCancelledWithEscapeKeepsTheValueAndEnterAndACheckClickFileACommand)
{
    QvListCtrl* const cut = form->GetGrid(LoopToolForm::Cut);
    ASSERT_EQ(cut->GetItemCount(), 1);
    EXPECT_EQ(cut->GetItemText(0, PatternLoopToolPropertyDlg::ValueColumn), "300");
    EXPECT_TRUE(cut->GetCheck(0));
    // Counts are compared with this starting value, so it doesn't matter what was filed before.
    size_t const before = Commands();

    ClickCell(cut, 0, PatternLoopToolPropertyDlg::ValueColumn);
    // The cell editor opens through events, after the click. Typing before it is there would send
    // the keys somewhere else.
    ASSERT_TRUE(YieldUntil([&] { return cut->IsCellEditControlEnabled(); }, 1000));
    input.Type("9");
    input.Key(WXK_ESCAPE);
    YieldUntil([&] { return !cut->IsCellEditControlEnabled(); }, 1000);
    EXPECT_EQ(cut->GetItemText(0, PatternLoopToolPropertyDlg::ValueColumn), "300");
    EXPECT_EQ((*tools)[0]->GetCondNodeList()->GetByCondTypeID(power)->GetCondVal(), "300");
    EXPECT_EQ(Commands(), before);
    EXPECT_TRUE(form->IsShownOnScreen());

    // An edit ended with Enter changes the condition of every tool, in one command.
    ClickCell(cut, 0, PatternLoopToolPropertyDlg::ValueColumn);
    ASSERT_TRUE(YieldUntil([&] { return cut->IsCellEditControlEnabled(); }, 1000));
    wxWindow* const editor = wxWindow::FindFocus();
    ASSERT_NE(editor, nullptr);
    // The editor may open with the old 300 in it. Selecting the text makes the typed 450 replace
    // it instead of being added to it.
    if (auto* text = dynamic_cast<wxTextEntry*>(editor))
        text->SelectAll();
    input.Type("450");
    input.Key(WXK_RETURN);
    YieldUntil([&] { return !cut->IsCellEditControlEnabled(); }, 1000);
    EXPECT_EQ(Commands(), before + 1);
    for (PatternLoopToolPtr const& tool : *tools)
        EXPECT_EQ(tool->GetCondNodeList()->GetByCondTypeID(power)->GetCondVal(), "450");

    // A click on the unchecked do-pierce row gives both tools the condition, in one command.
    QvListCtrl* const pierce = form->GetGrid(LoopToolForm::DoPierce);
    ASSERT_EQ(pierce->GetItemCount(), 1);
    EXPECT_FALSE(pierce->GetCheck(0));
    ClickCell(pierce, 0, 0);
    EXPECT_TRUE(pierce->GetCheck(0));
    EXPECT_EQ(Commands(), before + 2);
    // Neither tool had this condition before, so finding a node is proof that the click added one.
    for (PatternLoopToolPtr const& tool : *tools)
        EXPECT_TRUE(tool->GetCondNodeList()->GetByCondTypeID(assist)) << tool->GetToolName();
}

// Covers the fields outside the grids; the command count rises by one for each accepted change and
// stays put on Escape.
TEST_F(LoopToolFormUi, EnterInTheSizeBoxFilesOneCommandEscapeElsewhereChangesNothingAndTheChooserAndColourFileTheirs)
{
    size_t const before = Commands();
    QvNumberEditBox* const size = form->GetSizeBox();
    Reveal(size);
    input.Focus(size);
    // Makes the typed text replace the 0.1 shown so far.
    size->SelectAll();
    input.Type("0.5");
    input.Key(WXK_RETURN);
    EXPECT_EQ(Commands(), before + 1);
    for (PatternLoopToolPtr const& tool : *tools)
        EXPECT_DOUBLE_EQ(tool->GetToolWidth(), 0.5);

    // Escape on the check box neither closes nor changes the form.
    wxCheckBox* const noCutting = form->GetNoCutting();
    Reveal(noCutting);
    input.Focus(noCutting);
    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(form->IsShownOnScreen());
    EXPECT_TRUE(panel->IsPaneVisible());
    EXPECT_FALSE(noCutting->GetValue());
    // The box writes four decimals, so the 0.5 typed above reads as 0.5000.
    EXPECT_EQ(size->Get_Number_Text(), "0.5000");
    EXPECT_EQ(Commands(), before + 1);

    // A chooser pick and a new colour each file one command for both tools; the form shows
    // the chosen tool's size.
    wxChoice* const chooser = form->GetToolChooser();
    ASSERT_GT(chooser->GetCount(), 1u);
    // Setting the selection from code sends no event, so the pick is sent by hand below, carrying
    // the same index.
    chooser->SetSelection(0);
    wxCommandEvent pick(wxEVT_CHOICE, chooser->GetId());
    pick.SetEventObject(chooser);
    pick.SetInt(0);
    chooser->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(Commands(), before + 2);
    for (PatternLoopToolPtr const& tool : *tools)
        EXPECT_EQ(tool->GetToolName(), std::string(chooser->GetString(0).utf8_str()));
    EXPECT_DOUBLE_EQ(size->Get_Number(), (*tools)[0]->GetToolWidth());

    QvMFCColorButton* const colour = form->GetColourButton();
    // The button's colour and the event carry the same value. Its three parts differ, so a swap of
    // red and blue would show in the check below.
    colour->SetColorRef(RGB(1, 2, 3));
    wxColourPickerEvent changed(colour, colour->GetId(), wxColour(1, 2, 3));
    colour->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(Commands(), before + 3);
    for (PatternLoopToolPtr const& tool : *tools)
        EXPECT_EQ(tool->GetToolColor(), RGB(1, 2, 3));
}

// The page keeps its full height while the form is made smaller, and the steps follow from the
// part that no longer fits.
TEST_F(LoopToolFormUi, AFormTallerThanItsPaneScrollsByLinesOfAtLeastFivePixels)
{
    EXPECT_EQ(form->GetPage()->GetSize().GetHeight(), form->ConvertDialogToPixels(wxSize(158, 384)).GetHeight());
    form->SetSize(wxSize(230, 200));
    form->Scroll(-1, 0);
    Settle(50);
    // This is the hidden part of the page. The steps are derived from it, so it has to be above 0
    // for the test to mean anything.
    int const room = form->GetPage()->GetSize().GetHeight() - form->GetClientSize().GetHeight();
    ASSERT_GT(room, 0);
    // A line is a twentieth of the hidden part and a page a tenth, with 5 as the least. A hidden
    // part of 400 gives 20 and 40; one of 60 gives 5 instead of 3, and 6.
    EXPECT_EQ(form->LineStep(), std::max(5, room / 20));
    EXPECT_EQ(form->PageStep(), std::max(5, room / 10));

    wxScrollWinEvent line(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    line.SetEventObject(form);
    form->GetEventHandler()->ProcessEvent(line);
    EXPECT_EQ(form->GetViewStart().y, form->LineStep());
    EXPECT_GE(form->GetViewStart().y, 5);

    wxScrollWinEvent page(wxEVT_SCROLLWIN_PAGEDOWN, 0, wxVERTICAL);
    page.SetEventObject(form);
    form->GetEventHandler()->ProcessEvent(page);
    // The steps add up from the position the line step left: with 400 hidden, 20 and then 60.
    EXPECT_EQ(form->GetViewStart().y, form->LineStep() + form->PageStep());

    wxScrollWinEvent up(wxEVT_SCROLLWIN_LINEUP, 0, wxVERTICAL);
    up.SetEventObject(form);
    form->GetEventHandler()->ProcessEvent(up);
    // One line back takes off the first step, so the page step alone remains, 40 in the same
    // example.
    EXPECT_EQ(form->GetViewStart().y, form->PageStep());
}

} // namespace
} // namespace Quorvant
