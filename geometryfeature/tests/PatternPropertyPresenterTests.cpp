// The pattern property panel without its window: the page of one pattern (groups, rows and
// their kinds), the type table of any other selection, and an edited value turned into one
// undoable command, with the refusal of counts below 2.
#include "support/EditorTestBed.h"
#include "support/PartFactory.h"
#include "support/PatternLists.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/PatternPropertyPresenter.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Summary = std::vector<std::pair<std::string, std::string>>;

// Keeps the order of the rows, so comparing the result with an expected list checks the sequence
// as well as the set of rows.
std::vector<int> ItemNames(PatternPropertyGroup const& group)
{
    std::vector<int> names;
    for (PatternPropertyRow const& row : group.rows)
        names.push_back(row.item.GetItemName());
    return names;
}

// Flattens the summary rows into pairs, which a single EXPECT_EQ can compare. The count stays
// text, so two circles are expected as "2" and not as a number.
Summary SummaryOf(PatternPropertyPage const& page)
{
    Summary rows;
    for (PatternPropertySummaryRow const& r : page.summary)
        rows.emplace_back(r.name, r.count);
    return rows;
}

// The key of the row with the item name on the page; -1 when none.
int KeyOf(PatternPropertyPage const& page, int itemName)
{
    // Searches across the groups, because keys run on from one group to the next. The first match
    // wins, which is enough as long as an item name occurs once on a page.
    for (PatternPropertyGroup const& g : page.groups)
        for (PatternPropertyRow const& r : g.rows)
            if (r.item.GetItemName() == itemName)
                return r.key;
    return -1;
}

// googletest builds a new fixture for each test, so edits to the part and commands on the undo
// list do not carry over from one test to another.
class PatternPropertyPresenterTest : public ::testing::Test {
protected:
    // Declaration order matters: view refers to an object obtained from bed, and presenter is
    // constructed with view. Members are initialised top to bottom and destroyed in reverse, so
    // bed must stay first.
    EditorTestBed bed;
    RecordingPropertyView& view = bed.PanelView();
    PatternPropertyPresenter presenter{view};
    FactoryPart part = MakeFactoryPart();
};

TEST_F(PatternPropertyPresenterTest, OneLineShowsGeneralAndGeometryGroups)
{
    presenter.DisplayPatProp(part.loops, ListOf({part.square[0]}));
    ASSERT_EQ(view.Pages().size(), 1u);
    // A copy of the page, so these checks would not be affected by a later display.
    PatternPropertyPage const page = view.LastPage();
    EXPECT_FALSE(page.headerShown);
    ASSERT_EQ(page.groups.size(), 2u);
    EXPECT_EQ(page.groups[0].caption, "General");
    ASSERT_EQ(page.groups[0].rows.size(), 1u);
    EXPECT_EQ(page.groups[0].rows[0].caption, "Type");
    EXPECT_EQ(page.groups[0].rows[0].item.GetValue().ToText(), "Line");
    EXPECT_EQ(page.groups[1].caption, "Geometry");
    // The order here matches the captions checked below: 12101 goes with "Start X", 12105 with
    // "Length" and 12117 with "Angle".
    EXPECT_EQ(ItemNames(page.groups[1]), (std::vector<int>{12101, 12102, 12103, 12104, 12105, 12117}));
    std::vector<std::string> captions;
    for (PatternPropertyRow const& r : page.groups[1].rows) {
        captions.push_back(r.caption);
        EXPECT_EQ(r.kind, PatternPropertyRow::Kind::Number);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Start X", "Start Y", "End X", "End Y", "Length", "Angle"}));
    // Keys are distinct and index the page's rows in order.
    EXPECT_EQ(page.groups[0].rows[0].key, 0);
    // The Type row takes key 0 and the Geometry rows continue from 1, so the sixth one, at index
    // 5, has key 6.
    EXPECT_EQ(page.groups[1].rows[5].key, 6);
}

TEST_F(PatternPropertyPresenterTest, EveryKindShowsItsTypeAndRows)
{
    // One entry per pattern, matched by position with the list from OnePatternOfEveryKind. A new
    // kind needs its entry at the same position. "Line" stands twice because the last kind shows
    // the same type text but only one geometry row.
    struct Expected {
        std::string type;
        std::vector<int> rows;
    };
    std::vector<Expected> const table = {
        {"Line", {12101, 12102, 12103, 12104, 12105, 12117}},
        {"Rect Hole", {12101, 12102, 12105, 12118, 12117}},
        {"Arc", {12109, 12110, 12106, 12107, 12108}},
        {"Round Hole", {12109, 12110, 12106}},
        {"Single D", {12109, 12110, 12106, 12118, 12117}},
        {"Round Corner Hole", {12109, 12110, 12105, 12118, 12131, 12117}},
        {"Line Array", {12101, 12102, 12117, 12119, 12120, 12121, 12122}},
        {"Triangle Hole", {12109, 12110, 12123, 12118, 12117}},
        {"OBround", {12109, 12110, 12105, 12118, 12117}},
        {"Ellipse", {12109, 12110, 12105, 12118, 12117, 12132}},
        {"Double D", {12109, 12110, 12106, 12118, 12117}},
        {"Radius Slot", {12109, 12110, 12106, 12118, 12107, 12108}},
        {"Arc Array", {12101, 12102, 12106, 12107, 12108, 12122, 12124}},
        {"Circle Array", {12101, 12102, 12106, 12107, 12122}},
        {"Grid Array", {12101, 12102, 12120, 12119, 12126, 12125}},
        {"Line", {12105}},
    };
    std::vector<IPatternPtr> const kinds = OnePatternOfEveryKind();
    // Must stop the test on a mismatch, since the loop runs over kinds and would read past the end
    // of a shorter table.
    ASSERT_EQ(kinds.size(), table.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Names the pattern type in a failure message, as the same checks run for each kind.
        SCOPED_TRACE(kinds[i]->GetPatternType());
        presenter.DisplayPatProp(part.loops, ListOf({kinds[i]}));
        PatternPropertyPage const page = view.LastPage();
        ASSERT_EQ(page.groups.size(), 2u);
        EXPECT_EQ(page.groups[0].rows.at(0).item.GetValue().ToText(), table[i].type);
        EXPECT_EQ(ItemNames(page.groups[1]), table[i].rows);
    }
}

// Covers selections that do not come down to one pattern: they get the header with its two titles
// and no groups, even when nothing is selected.
TEST_F(PatternPropertyPresenterTest, OtherCountsShowTypesInFirstOccurrenceOrder)
{
    // The cast to IPatternPtr gives the lambda the base pointer type, so its result can stand
    // beside other patterns in a selection.
    auto circle = [](double x) { return IPatternPtr(boost::make_shared<CirclePattern>(Point2D(x, 0), 1)); };
    struct Case {
        std::string name;
        std::vector<IPatternPtr> selection;
        Summary expected;
    };
    // In the first case the line sits between the two circles, yet "Round Hole" comes first with
    // 2, so equal types are merged at their first occurrence. In the last case two patterns are
    // selected but only the array is counted; its control adds no row.
    std::vector<Case> const cases = {
        {"two circles and a line", {circle(0), part.square[0], circle(5)}, {{"Round Hole", "2"}, {"Line", "1"}}},
        {"empty", {}, {}},
        {"array with its control", {part.array, part.control}, {{"Line Array", "1"}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.DisplayPatProp(part.loops, ListOf(c.selection));
        PatternPropertyPage const page = view.LastPage();
        EXPECT_TRUE(page.headerShown);
        EXPECT_EQ(page.nameTitle, "Type");
        EXPECT_EQ(page.valueTitle, "Count");
        EXPECT_TRUE(page.groups.empty());
        EXPECT_EQ(SummaryOf(page), c.expected);
    }
}

TEST_F(PatternPropertyPresenterTest, RepeatNumBelowTwoIsRefusedWithoutACommand)
{
    presenter.DisplayPatProp(part.loops, ListOf({part.array}));
    int const key = KeyOf(view.LastPage(), GeometryText::RepeatNum);
    ASSERT_GE(key, 0);
    // Drops the page recorded by the first display, so the counts below cover only what the edit
    // causes.
    view.Clear();

    EXPECT_EQ(presenter.OnPropertyChange(key, Variant(1)), PatternPropertyPresenter::ChangeResult::Refused);
    ASSERT_EQ(view.Refusals().size(), 1u);
    EXPECT_EQ(view.Refusals()[0].text, "This value cannot be less than 2.");
    EXPECT_EQ(view.Refusals()[0].caption, "Quorvant");
    EXPECT_EQ(bed.Commands().GetUndoCommands()->size(), 0u);
    EXPECT_EQ(view.Refreshes(), 0);
    // The page is shown again with the old value.
    ASSERT_EQ(view.Pages().size(), 1u);
    int const again = KeyOf(view.LastPage(), GeometryText::RepeatNum);
    // The key doubles as a position: the General group holds just key 0, so a Geometry row with
    // key k is at index k - 1.
    EXPECT_EQ(view.LastPage().groups[1].rows[again - 1].item.GetValue().ToInt32(), 3);
    EXPECT_EQ(boost::dynamic_pointer_cast<LineArrayPattern>(part.array)->GetRepeatNum(), 3);
}

TEST_F(PatternPropertyPresenterTest, RadiusEditIsOneCommandThatTheLoopsFollow)
{
    auto const hole = boost::dynamic_pointer_cast<CirclePattern>(part.hole);
    // Kept from before the edits, to check at the end that the loop is still the same object.
    IPatternLoopPtr const loop = part.loops->FindLoopByPat(part.hole);
    // Looks the loop up again on each call, so the width is the one the part currently holds. For
    // a round hole it is twice the radius: 5 gives 10, 6 gives 12 and 8 gives 16.
    auto loopWidth = [&] { return part.loops->FindLoopByPat(part.hole)->GetCacheData()->GetLoopRect().GetWidth(); };
    presenter.DisplayPatProp(part.loops, ListOf({part.hole}));

    int key = KeyOf(view.LastPage(), GeometryText::Radius);
    EXPECT_EQ(presenter.OnPropertyChange(key, Variant(6.0)), PatternPropertyPresenter::ChangeResult::Applied);
    // The key is read again because the next edit must address the page now shown.
    key = KeyOf(view.LastPage(), GeometryText::Radius);
    EXPECT_EQ(presenter.OnPropertyChange(key, Variant(8.0)), PatternPropertyPresenter::ChangeResult::Applied);
    EXPECT_DOUBLE_EQ(hole->GetRadius(), 8);
    EXPECT_DOUBLE_EQ(loopWidth(), 16);
    EXPECT_EQ(view.Refreshes(), 2);

    auto const undo = bed.Commands().GetUndoCommands();
    // Two edits of the same row stay two commands; they are not merged into one step.
    ASSERT_EQ(undo->size(), 2u);
    boost::shared_ptr<ICommand> const second = undo->back();
    EXPECT_EQ(second->GetCommandName(), "Edit Pattern Property");
    EXPECT_EQ(second->GetEditorData().GetView(), bed.GetViewKey());
    EXPECT_EQ(second->GetEditorData().GetEditorName(), "Geometry");

    // Undoing the second edit gives the first edit's value, not the one shown before both.
    ASSERT_TRUE(bed.Commands().Undo(second));
    EXPECT_DOUBLE_EQ(hole->GetRadius(), 6);
    EXPECT_DOUBLE_EQ(loopWidth(), 12);
    // The undone command has left the list, so the last entry is now the first edit.
    boost::shared_ptr<ICommand> const first = undo->back();
    ASSERT_TRUE(bed.Commands().Undo(first));
    EXPECT_DOUBLE_EQ(hole->GetRadius(), 5);
    EXPECT_DOUBLE_EQ(loopWidth(), 10);
    // Edits and undos update the existing loop in place rather than replace it.
    EXPECT_EQ(part.loops->FindLoopByPat(part.hole), loop);
    ASSERT_TRUE(bed.Commands().Redo(first));
    // Redoing the first edit restores its own value, 6, and not the later 8.
    EXPECT_DOUBLE_EQ(hole->GetRadius(), 6);
    EXPECT_TRUE(hole->IsModified());
}

TEST_F(PatternPropertyPresenterTest, RowsOfAnEarlierPageAreForgotten)
{
    presenter.DisplayPatProp(part.loops, ListOf({part.square[0]}));
    // End Y is the fourth Geometry row of a line, so its key is 4. The page of the hole ends at
    // key 3 with its three rows, which leaves nothing for the old key to match. A smaller key
    // would not show this, since the hole has it too.
    int const endY = KeyOf(view.LastPage(), GeometryText::EndY);
    presenter.DisplayPatProp(part.loops, ListOf({part.hole}));
    EXPECT_EQ(presenter.OnPropertyChange(endY, Variant(3.0)), PatternPropertyPresenter::ChangeResult::Ignored);
    presenter.DisplayPatProp(part.loops, ListOf({}));
    // Key 0 was the Type row on both earlier pages; with an empty selection there are no rows, so
    // even that key is ignored.
    EXPECT_EQ(presenter.OnPropertyChange(0, Variant(3.0)), PatternPropertyPresenter::ChangeResult::Ignored);
    EXPECT_EQ(bed.Commands().GetUndoCommands()->size(), 0u);
    EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<CirclePattern>(part.hole)->GetRadius(), 5);
}

TEST_F(PatternPropertyPresenterTest, EveryCountRowRefusesValuesBelowTwo)
{
    std::vector<IPatternPtr> const kinds = OnePatternOfEveryKind();
    // Index 14 is the place of the grid array in the order the kinds are listed. If that order
    // changes, the cast gives null and the assertion below ends the test.
    auto const grid = boost::dynamic_pointer_cast<GridArrayPattern>(kinds[14]);
    ASSERT_TRUE(grid);
    // Read before the edits, so the check at the end does not depend on the counts the grid was
    // built with.
    int const rows = grid->GetRowCount();
    int const columns = grid->GetColumnCount();
    struct Case {
        std::string name;
        IPatternPtr pattern;
        int itemName;
        int value;
    };
    std::vector<Case> const table = {
        {"repeat 1", part.array, GeometryText::RepeatNum, 1},
        {"repeat 0", part.array, GeometryText::RepeatNum, 0},
        {"repeat -4", part.array, GeometryText::RepeatNum, -4},
        {"columns 1", grid, GeometryText::ColumnCount, 1},
        {"columns 0", grid, GeometryText::ColumnCount, 0},
        {"rows 1", grid, GeometryText::RowCount, 1},
        {"rows -1", grid, GeometryText::RowCount, -1},
    };
    for (Case const& c : table) {
        SCOPED_TRACE(c.name);
        presenter.DisplayPatProp(part.loops, ListOf({c.pattern}));
        int const key = KeyOf(view.LastPage(), c.itemName);
        ASSERT_GE(key, 0);
        // Needed in each round, because the refusal and page counts below are expected to be
        // exactly one per case.
        view.Clear();
        EXPECT_EQ(presenter.OnPropertyChange(key, Variant(c.value)), PatternPropertyPresenter::ChangeResult::Refused);
        ASSERT_EQ(view.Refusals().size(), 1u);
        EXPECT_EQ(view.Refusals()[0].text, "This value cannot be less than 2.");
        EXPECT_EQ(view.Pages().size(), 1u);
    }
    // Checked after the loop, so it covers the seven refused edits together.
    EXPECT_EQ(bed.Commands().GetUndoCommands()->size(), 0u);
    EXPECT_EQ(boost::dynamic_pointer_cast<LineArrayPattern>(part.array)->GetRepeatNum(), 3);
    EXPECT_EQ(grid->GetRowCount(), rows);
    EXPECT_EQ(grid->GetColumnCount(), columns);

    // Two is the smallest count taken.
    presenter.DisplayPatProp(part.loops, ListOf({part.array}));
    int const key = KeyOf(view.LastPage(), GeometryText::RepeatNum);
    view.Clear();
    // Changes the count from 3 to 2, the boundary value, and this edit alone adds a command.
    EXPECT_EQ(presenter.OnPropertyChange(key, Variant(2)),
              PatternPropertyPresenter::ChangeResult::Applied);
    EXPECT_TRUE(view.Refusals().empty());
    EXPECT_EQ(boost::dynamic_pointer_cast<LineArrayPattern>(part.array)->GetRepeatNum(), 2);
    EXPECT_EQ(bed.Commands().GetUndoCommands()->size(), 1u);
}

} // namespace
