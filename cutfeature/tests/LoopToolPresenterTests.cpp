// The tool form's logic on two factory loops with different tools and condition types of the
// three categories and four data types: what the form shows, and the one command each event
// files (or none).
#include "support/CamFactory.h"

#include "cutfeature/editor/LoopToolEditText.h"
#include "cutfeature/editor/PatternLoopToolPropertyPresenter.h"
#include "expertlib/ParamConfigItemType.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Counts the calls and drops the form it is handed; the tests read the form from
// presenter.GetForm() instead. Kept apart, the two counters show whether an event refilled the
// form, repainted the view or did both.
class RecordingToolView : public ILoopToolPropertyView {
public:
    void ShowForm(LoopToolForm const&) override { ++shows; }
    void RepaintRelativeView() override { ++repaints; }
    int shows = 0;
    int repaints = 0;
};

class LoopToolPresenter : public ::testing::Test {
protected:
    // The presenter is bound to the view here, but nothing is shown until a test calls Show(), so
    // a test can still change the two tools first.
    LoopToolPresenter() : presenter(view)
    {
        // Appends a condition type to the list handed to the presenter and returns its ID, so the
        // tests find rows by type and not by position.
        auto type = [&](const char* name, tagCondCategoryType category, tagBasicDataType data) {
            auto t = boost::make_shared<ConditionType>(name, category, data, "");
            types->push_back(t);
            return t->GetID();
        };
        gas = type("Gas", COND_CATEGORY_CUT, BDT_STRING);
        power = type("Power", COND_CATEGORY_CUT, BDT_INT);
        speed = type("Speed", COND_CATEGORY_CUT, BDT_DOUBLE);
        assist = type("Assist", COND_CATEGORY_DO_PIERCE, BDT_BOOL);
        delay = type("Delay", COND_CATEGORY_UN_PIERCE, BDT_DOUBLE);

        // Both lists are filled in the same order, Boundary at index 0 and Rect at index 1.
        // First() and Second() rest on that order.
        tools->push_back(cam.ToolOf(cam.Loop(CamFactory::Boundary)));
        tools->push_back(cam.ToolOf(cam.Loop(CamFactory::Rect)));
        startCuts->push_back(cam.StartCutOf(cam.Loop(CamFactory::Boundary)));
        startCuts->push_back(cam.StartCutOf(cam.Loop(CamFactory::Rect)));
        First()->SetToolName("On contour");
        First()->SetToolWidth(0.1);
        // Fresh lists replace the factory's own, so the first tool holds power alone and the
        // second holds speed alone. The tests need this difference: speed is missing on the shown
        // tool yet present on the other.
        First()->SetCondNodeList(boost::make_shared<ConditionNodeList>());
        First()->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(power, "300"));
        Second()->SetCondNodeList(boost::make_shared<ConditionNodeList>());
        Second()->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(speed, "5.000"));
    }
    PatternLoopToolPtr First() { return (*tools)[0]; }
    PatternLoopToolPtr Second() { return (*tools)[1]; }
    ToolAssignmentRulePtr ToolRule()
    {
        // The cast gives null if the configured item is not a tool assignment rule; the tests use
        // the result unchecked.
        return boost::dynamic_pointer_cast<ToolAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_TOOL));
    }
    void Show()
    {
        presenter.Display(EditorData(), tools, startCuts,
                          boost::dynamic_pointer_cast<LeadAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD)),
                          ToolRule(), types);
    }
    // Length of the undo list. Tests take it before an event and compare afterwards, so only the
    // difference counts.
    size_t Commands() { return bed.Commands().GetUndoCommands()->size(); }
    // Searches one grid of the current form for a condition type. Returns -1 when there is no such
    // row, which must not be used as an index.
    int RowOf(LoopToolForm::Grid grid, int64_t type)
    {
        auto const& rows = presenter.GetForm().grids[grid];
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].condTypeID == type)
                return static_cast<int>(i);
        return -1;
    }

    CutFeatureBed bed;
    CamFactory cam;
    ConditionTypeListPtr types = boost::make_shared<ConditionTypeList>();
    PatternLoopToolListPtr tools = boost::make_shared<PatternLoopToolList>();
    PatternLoopStartCutListPtr startCuts = boost::make_shared<PatternLoopStartCutList>();
    int64_t gas = 0, power = 0, speed = 0, assist = 0, delay = 0;
    // Must stay declared before the presenter: members are constructed in declaration order, and
    // the presenter's initializer takes this view.
    RecordingToolView view;
    PatternLoopToolPropertyPresenter presenter;
};

TEST_F(LoopToolPresenter, TheFirstToolIsShownAndAChooserPickGivesEveryToolThatTool)
{
    // Taken before Show() so that a command filed while filling the form would be noticed.
    size_t const before = Commands();
    First()->SetIsToolDiabled(true);
    Show();
    EXPECT_EQ(Commands(), before) << "filling makes no command";
    LoopToolForm const& form = presenter.GetForm();
    EXPECT_TRUE(form.noCutting);
    ASSERT_EQ(form.tools.size(), 2u);
    EXPECT_EQ(form.tools[form.selectedTool].name, "On contour");
    EXPECT_DOUBLE_EQ(form.size, 0.1);
    EXPECT_EQ(form.colour, First()->GetToolColor());
    // Each of the five condition types has a row, whether or not the tool carries it: gas, power
    // and speed under Cut, assist and delay in one grid each.
    ASSERT_EQ(form.grids[LoopToolForm::Cut].size(), 3u);
    ASSERT_EQ(form.grids[LoopToolForm::DoPierce].size(), 1u);
    ASSERT_EQ(form.grids[LoopToolForm::UnPierce].size(), 1u);
    struct Expected {
        LoopToolForm::Grid grid;
        int64_t type;
        const char* value;
        bool checked;
    };
    // Only power is checked, because the first tool holds nothing else. Speed shows "0.000" and
    // not the second tool's "5.000", so values come from the first tool alone. Unchecked rows show
    // a default by data type: blank for a string, "0.000" for a double, "Yes" for a boolean.
    for (Expected const& e : {Expected{LoopToolForm::Cut, power, "300", true}, Expected{LoopToolForm::Cut, gas, "", false},
                              Expected{LoopToolForm::Cut, speed, "0.000", false},
                              Expected{LoopToolForm::DoPierce, assist, "Yes", false},
                              Expected{LoopToolForm::UnPierce, delay, "0.000", false}}) {
        int const row = RowOf(e.grid, e.type);
        // Stops the test before a -1 could index the grid below.
        ASSERT_GE(row, 0);
        EXPECT_EQ(form.grids[e.grid][row].value, e.value) << e.type;
        EXPECT_EQ(form.grids[e.grid][row].checked, e.checked) << e.type;
    }

    // Picking "Auto" gives both loops that tool and its conditions, and refills the form.
    int const shows = view.shows;
    presenter.OnToolChosen(0);
    EXPECT_EQ(Commands(), before + 1);
    EXPECT_EQ(First()->GetToolName(), "Auto");
    EXPECT_EQ(Second()->GetToolName(), "Auto");
    // The power condition of "300" is gone: the picked tool's conditions replace the old ones and
    // are not merged into them.
    EXPECT_TRUE(First()->GetCondNodeList()->empty());
    EXPECT_EQ(view.shows, shows + 1);
    EXPECT_EQ(view.repaints, 1);
    // The size was 0.1 before the pick; 0.2 comes with the picked tool, which shows that the form
    // was refilled.
    EXPECT_DOUBLE_EQ(presenter.GetForm().size, 0.2);

    // The switch files one command for both tools.
    presenter.OnNoCutting(false);
    EXPECT_EQ(Commands(), before + 2);
    // The flag was set at the start of the test, so this is a real change and not a repeat of the
    // value in force.
    EXPECT_FALSE(First()->GetIsToolDiabled());
    EXPECT_EQ(view.repaints, 2);
}

TEST_F(LoopToolPresenter, AnUnknownNameShowsEntryZeroAndAToolTheRuleLostBuildsNothing)
{
    First()->SetToolName("auto"); // letter case counts
    Show();
    // No entry matches "auto", so the chooser falls back to index 0 while the tool keeps its own
    // name, as the last check shows.
    EXPECT_EQ(presenter.GetForm().selectedTool, 0);
    size_t const before = Commands();
    // Erased after Show(), so the form was filled while the rule still had this tool. Entry 0 can
    // then be picked although its tool is gone.
    ToolRule()->GetToolInstanceList()->erase(ToolRule()->GetToolInstanceList()->begin());
    presenter.OnToolChosen(0);
    // Index 7 lies beyond the chooser's two entries and is ignored too.
    presenter.OnToolChosen(7);
    EXPECT_EQ(Commands(), before);
    EXPECT_EQ(First()->GetToolName(), "auto");
}

TEST_F(LoopToolPresenter, SizeAndColourFileACommandOnlyForAChange)
{
    Show();
    size_t const before = Commands();
    // A difference of 0.00005 counts as no change, while 0.001 below files a command; the
    // tolerance lies between the two.
    presenter.OnSizeEntered(0.1 + 0.00005);
    EXPECT_EQ(Commands(), before);
    presenter.OnSizeEntered(0.1 + 0.001);
    ASSERT_EQ(Commands(), before + 1);
    EXPECT_DOUBLE_EQ(First()->GetToolWidth(), 0.101);
    EXPECT_DOUBLE_EQ(Second()->GetToolWidth(), 0.101);
    // A negative size is refused: no command is filed.
    presenter.OnSizeEntered(-1);
    EXPECT_EQ(Commands(), before + 1);

    presenter.OnColour(First()->GetToolColor());
    EXPECT_EQ(Commands(), before + 1);
    presenter.OnColour(RGB(1, 2, 3));
    EXPECT_EQ(Commands(), before + 2);
    EXPECT_EQ(Second()->GetToolColor(), RGB(1, 2, 3));
}

TEST_F(LoopToolPresenter, CheckingARowAddsTheShownValueWhereItLacksAndUncheckingRemovesItFromAll)
{
    Show();
    int const row = RowOf(LoopToolForm::Cut, speed);
    // Holding the node itself lets the check below tell an untouched node from a new one with
    // equal text.
    ConditionNodePtr const own = Second()->GetCondNodeList()->GetByCondTypeID(speed);
    presenter.OnCheckChanged(LoopToolForm::Cut, row, true);
    ASSERT_TRUE(First()->GetCondNodeList()->GetByCondTypeID(speed));
    // The added value is the one the unchecked row was showing, not the second tool's "5.000".
    EXPECT_EQ(First()->GetCondNodeList()->GetByCondTypeID(speed)->GetCondVal(), "0.000");
    EXPECT_EQ(Second()->GetCondNodeList()->GetByCondTypeID(speed), own);
    EXPECT_EQ(own->GetCondVal(), "5.000");

    // Unchecking is not the reverse of checking: the second tool also loses the node it had before
    // the row was checked.
    presenter.OnCheckChanged(LoopToolForm::Cut, row, false);
    EXPECT_FALSE(First()->GetCondNodeList()->GetByCondTypeID(speed));
    EXPECT_FALSE(Second()->GetCondNodeList()->GetByCondTypeID(speed));
}

TEST_F(LoopToolPresenter, CellEditorsAndEditsFollowTheDataType)
{
    Show();
    // Gas is unchecked on the first tool, and a row without a condition cannot be edited.
    EXPECT_EQ(presenter.EditorFor(LoopToolForm::Cut, RowOf(LoopToolForm::Cut, gas)).kind,
              PatternLoopToolPropertyPresenter::NoEditor);
    // The nodes go straight into the first tool and Show() is not called again, so the editors
    // below must follow the tool's present conditions.
    for (auto [type, value] : {std::pair{gas, "O2"}, std::pair{speed, "1.000"}, std::pair{assist, "1"}})
        First()->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(type, value));
    struct Case {
        LoopToolForm::Grid grid;
        int64_t type;
        PatternLoopToolPropertyPresenter::EditorKind kind;
    };
    for (Case const& c : {Case{LoopToolForm::Cut, gas, PatternLoopToolPropertyPresenter::TextEditor},
                          Case{LoopToolForm::Cut, power, PatternLoopToolPropertyPresenter::IntegerEditor},
                          Case{LoopToolForm::Cut, speed, PatternLoopToolPropertyPresenter::FloatEditor},
                          Case{LoopToolForm::DoPierce, assist, PatternLoopToolPropertyPresenter::BooleanEditor}})
        EXPECT_EQ(presenter.EditorFor(c.grid, RowOf(c.grid, c.type)).kind, c.kind) << c.type;
    EXPECT_EQ(presenter.EditorFor(LoopToolForm::DoPierce, RowOf(LoopToolForm::DoPierce, assist)).choices,
              (std::vector<std::string>{"Yes", "No"}));

    size_t const before = Commands();
    int const speedRow = RowOf(LoopToolForm::Cut, speed);
    presenter.OnEditEnded(LoopToolForm::Cut, speedRow, std::nullopt);
    presenter.OnEditEnded(LoopToolForm::Cut, speedRow, std::string("1.000"));
    EXPECT_EQ(Commands(), before) << "a cancel or the same text files nothing";
    // Text for a double is rounded to three decimals before it is stored: "2.34567" becomes
    // "2.346".
    presenter.OnEditEnded(LoopToolForm::Cut, speedRow, std::string("2.34567"));
    ASSERT_EQ(Commands(), before + 1);
    EXPECT_EQ(First()->GetCondNodeList()->GetByCondTypeID(speed)->GetCondVal(), "2.346");
    // An edit overwrites the second tool's own "5.000", whereas checking a row leaves a value that
    // is already there.
    EXPECT_EQ(Second()->GetCondNodeList()->GetByCondTypeID(speed)->GetCondVal(), "2.346");

    // A boolean pick always files a command, even of the value in force.
    presenter.OnEditEnded(LoopToolForm::DoPierce, RowOf(LoopToolForm::DoPierce, assist), std::string("Yes"));
    EXPECT_EQ(Commands(), before + 2);
    // The grid speaks of "Yes" and "No", but the node stores "1" for "Yes".
    EXPECT_EQ(First()->GetCondNodeList()->GetByCondTypeID(assist)->GetCondVal(), "1");
}

} // namespace
} // namespace Quorvant
