// The sheet layout editor on the harness: routing of the view's events to the current action,
// switching by code over the creation table (fake rows), the configuration read on every call,
// the selection getters, the floating bars of each action type, the intersection check and
// its warning, the messages that return the view to a selection, and the checks of the data.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/SQLiteConnect.h"
#include "expertlib/ParamConfigItemType.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/DummyAction.h"
#include "uilib/UiMessages.h"
#include "uilib/ZoomInAction.h"
#include "uilib/ZoomOutAction.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// Codes outside EDIT_SHEET_ACTION_TYPE, for the fake rows of these tests.
constexpr int kFakeCode = 990;
// MakeCurrent puts its temporary row under this second code, so a test can hold a row for
// kFakeCode at the same time without the two colliding.
constexpr int kFakeCode2 = 991;

// A sheet action that records what it receives, changes the coordinates it is given and
// names a successor on request.
class ScriptedSheetAction : public PartLayoutActionBase {
public:
    // The type is a free argument, so one class can stand for whatever action type a test needs.
    // The base gets five of the inputs, and the full set stays readable in inputs.
    ScriptedSheetAction(SheetActionInputs const& in, int type, int prompt)
        : PartLayoutActionBase(in.matSize, in.partPmts, in.partInsts, in.intersectPartPmts, in.viewPort), inputs(in),
          m_type(type)
    {
        // The prompt log holds this id after an event, so giving each action its own id lets a
        // test tell from the log which action was current.
        m_iPromptID = prompt;
    }
    int GetActionType() const override { return m_type; }
    int DrawBeforeFinish() override { return 0; }

    int LButtonDown(double& x, double& y) override { return Record("down", x, y); }
    int LButtonUp(double& x, double& y) override { return Record("up", x, y); }
    int LButtonDBClk(double& x, double& y) override { return Record("dbl", x, y); }
    int RButtonUp(double& x, double& y) override { return Record("right", x, y); }
    int MovePoint(double& x, double& y) override { return Record("move", x, y); }
    // Unlike the other handlers, this one goes on to the base class, because the base's key
    // handling is under test too: Esc has to post the return to a selection.
    int OnKeyDown(unsigned c, unsigned r, unsigned f) override
    {
        events.push_back("keydown");
        if (m_successor)
            m_pNextAction = m_successor;
        return PartLayoutActionBase::OnKeyDown(c, r, f);
    }
    // The successor is named here as well, although the editor is expected to ignore it after a
    // released key. Without that, the key-up test would pass for the wrong reason.
    int OnKeyUp(unsigned, unsigned, unsigned) override
    {
        events.push_back("keyup");
        if (m_successor)
            m_pNextAction = m_successor;
        return 0;
    }

    // Nothing switches at this call. The successor is only stored, and the next event copies it to
    // m_pNextAction, where the editor looks once the handler has returned.
    void HandOverTo(boost::shared_ptr<IAction> next) { m_successor = std::move(next); }
    using PartLayoutActionBase::CheckIntersectingParts;

    SheetActionInputs inputs;
    std::vector<std::string> events;

private:
    // Shared body of the five mouse handlers. It logs the event name, shifts both coordinates by
    // one and names the successor if one is set; (10, 20) comes back as (11, 21).
    int Record(const char* name, double& x, double& y)
    {
        events.push_back(name);
        x += 1; // the caller's values are the action's
        y += 1;
        if (m_successor)
            m_pNextAction = m_successor;
        return 0;
    }

    int m_type;
    boost::shared_ptr<IAction> m_successor;
};

// A scripted action that also offers the placement selection and the carrier interface. Tests set
// the public fields directly to decide what the editor's getters and bars find on the current
// action.
class FakePlacementSelection : public ScriptedSheetAction, public IPartPlacementSelection, public IPartPmtCarrier {
public:
    using ScriptedSheetAction::ScriptedSheetAction;
    // Returns the stored pointer rather than a copy of the list, so a test can check by pointer
    // comparison that the editor passes on the very same object.
    PartPlacementListPtr GetSelectedPartPmts() const override { return selection; }
    bool IsCarryingCopies() const override { return pasting; }
    PartPmtMoveBase* GetPartPmtMoveBase() override { return moveBase; }
    // Carrying follows from the selection: pushing one placement is enough to turn it on, and an
    // empty list means nothing is carried.
    bool HasCarriedPartPmts() const override { return !selection->empty(); }

    PartPlacementListPtr selection = boost::make_shared<PartPlacementList>();
    bool pasting = false;
    // Not owned. The bar test stores a marker address here and compares it without reading through
    // it.
    PartPmtMoveBase* moveBase = nullptr;
};

// The loop counterpart of the placement fake. Because the list is shared with the editor, a
// selection emptied by the editor shows up empty in the test as well.
class FakeLoopSelection : public ScriptedSheetAction, public ILoopInstanceSelection {
public:
    using ScriptedSheetAction::ScriptedSheetAction;
    LoopInstanceListPtr GetSelectedLoopInsts() const override { return selection; }
    LoopInstanceListPtr selection = boost::make_shared<LoopInstanceList>();
};

// Builds a table row that creates an action of class A. The second function of the row stays
// empty, so the created action simply becomes current. If seen is given, it must outlive the row,
// as the row keeps the bare pointer.
template <class A = ScriptedSheetAction>
SheetActionRow Scripted(int type, int prompt, SheetActionInputs* seen = nullptr)
{
    return {[=](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                // Overwritten on each creation, so a test reads the inputs of the latest switch.
                // It stays untouched if the editor never reaches the row.
                if (seen)
                    *seen = in;
                return boost::make_shared<A>(in, type, prompt);
            },
            {}};
}

// A counting connection: the queries of the machine's condition types.
class CountingConnect : public SQLiteConnect {
public:
    // The counter belongs to the test and must outlive the connection, which only holds a pointer
    // to it.
    explicit CountingConnect(int* count) : m_count(count) {}
    int ExecuteQuery(const std::string& sql) override
    {
        // Counts by table name in the SQL text and then runs the query unchanged, so the editor
        // still gets real data while the reads are counted.
        if (sql.find("macLib_condType") != std::string::npos)
            ++*m_count;
        return SQLiteConnect::ExecuteQuery(sql);
    }

private:
    int* m_count;
};

class PartLayoutEditorTest : public ::testing::Test {
protected:
    // Must stay declared before editor: members are initialised in this order, and the reference
    // below is taken from the harness.
    EditorHarness h;
    PartLayoutEditor& editor = h.Editor();

    // Makes the action current through a fake row.
    void MakeCurrent(boost::shared_ptr<IAction> action)
    {
        // The row exists only for the length of this helper. The editor keeps the action through
        // its shared pointer, so the action stays current after the code is gone from the table.
        PartLayoutActionTable::ScopedRow row(kFakeCode2, {[action](SheetActionInputs const&) { return action; }, {}});
        // A failed ASSERT leaves this helper, not the calling test, which then carries on with
        // whatever action was current before.
        ASSERT_TRUE(row.Added());
        editor.SetEditAction(kFakeCode2);
        ASSERT_EQ(editor.GetActionObject(), action);
    }
    template <class A = ScriptedSheetAction>
    boost::shared_ptr<A> Make(int type, int prompt = 14640)
    {
        // Takes the editor's own objects, so the action works on the same lists as the editor. The
        // rules, the configuration and the condition types are left at their defaults. The action
        // is not current until it is passed to MakeCurrent.
        SheetActionInputs in;
        in.matSize = editor.GetMatSize();
        in.partPmts = editor.GetPartPmts();
        in.partInsts = editor.GetPartInsts();
        in.intersectPartPmts = editor.GetIntersectingPartPmts();
        in.viewPort = h.ViewPort();
        return boost::make_shared<A>(in, type, prompt);
    }
    std::vector<std::string> Warnings() { return h.Messages().Texts(); }
};

// ---- routing ----------------------------------------------------------------------------

TEST_F(PartLayoutEditorTest, StartsIdleAndNamesItself)
{
    ASSERT_TRUE(editor.GetActionObject());
    EXPECT_EQ(editor.GetActionObject()->GetActionType(), DummyAction::kActionType);
    EXPECT_EQ(editor.GetEditorName(), "Part Layout");
    auto action = Make(kFakeCode);
    EXPECT_EQ(action->GetEditorData().GetEditorName(), "Part Layout");
    EXPECT_EQ(action->GetEditorData().GetView(), h.Bed().GetViewKey());
}

TEST_F(PartLayoutEditorTest, EveryHandlerGivesTheActionTheCoordinatesAndReturnsOne)
{
    auto action = Make(kFakeCode, 14582);
    MakeCurrent(action);
    // Drops whatever the switch itself prompted, so that the count below covers the events alone.
    h.Prompts().Clear();
    using Handler = std::function<int(double&, double&)>;
    std::vector<std::pair<std::string, Handler>> const handlers{
        {"down", [&](double& x, double& y) { return editor.LButtonDown(x, y); }},
        {"up", [&](double& x, double& y) { return editor.LButtonUp(x, y); }},
        {"dbl", [&](double& x, double& y) { return editor.LButtonDBClk(x, y); }},
        {"right", [&](double& x, double& y) { return editor.RButtonUp(x, y); }},
        {"move", [&](double& x, double& y) { return editor.MovePoint(x, y); }},
    };
    for (auto const& [name, handler] : handlers) {
        // Fresh values for each handler, since every one of them adds one; reusing them would make
        // the expected 11 and 21 drift.
        double x = 10, y = 20;
        EXPECT_EQ(handler(x, y), 1) << name;
        EXPECT_EQ(action->events.back(), name);
        EXPECT_EQ(x, 11) << name << ": the action's change reaches the caller";
        EXPECT_EQ(y, 21) << name;
    }
    // Two key events join the five mouse events, which makes the seven prompts expected below.
    EXPECT_EQ(editor.OnKeyDown(13, 1, 0), 1);
    EXPECT_EQ(editor.OnKeyUp(13, 1, 0), 1);
    EXPECT_EQ(action->events.back(), "keyup");
    // A prompt after each of the seven events, the action's own.
    EXPECT_EQ(h.Prompts().Ids(), std::vector<int>(7, 14582));
}

TEST_F(PartLayoutEditorTest, ANamedSuccessorTakesOverAfterTheEventButNotAfterKeyUp)
{
    auto first = Make(kFakeCode, 100);
    auto second = Make(kFakeCode, 200);
    MakeCurrent(first);
    // Set only after first has become current, and it takes effect with the next event first
    // receives.
    first->HandOverTo(second);

    // Released keys never switch.
    editor.OnKeyUp(65, 1, 0);
    EXPECT_EQ(editor.GetActionObject(), first);

    h.Prompts().Clear();
    h.Down(5, 5);
    EXPECT_EQ(editor.GetActionObject(), second);
    // A single prompt, 200 and not 100: the prompt is given after the switch, so the action that
    // handled the click does not get to show its own.
    EXPECT_EQ(h.Prompts().Ids(), std::vector<int>{200}) << "the new action's prompt";
    h.Down(5, 5);
    // The click that causes the switch goes to first alone. Two clicks were sent, yet second has
    // logged one, so an event is not repeated for the successor.
    EXPECT_EQ(first->events, (std::vector<std::string>{"keyup", "down"}));
    EXPECT_EQ(second->events, std::vector<std::string>{"down"});

    auto third = Make(kFakeCode, 300);
    second->HandOverTo(third);
    editor.OnKeyDown(13, 1, 0);
    EXPECT_EQ(editor.GetActionObject(), third);
    EXPECT_EQ(h.Prompts().Ids().back(), 300);
}

// ---- switching --------------------------------------------------------------------------

TEST_F(PartLayoutEditorTest, UnknownCodesAndViewValuesKeepTheAction)
{
    auto action = Make(kFakeCode);
    MakeCurrent(action);
    // The codes 221 and 230 are gaps in the table's number range, and -2 means zooming in only for
    // SetViewAction. The return value is 1 even though nothing changes, so it cannot be used to
    // detect an unknown code.
    for (int code : {999, 221, 230, 0, -2})
        EXPECT_EQ(editor.SetEditAction(code), 1) << code;
    EXPECT_EQ(editor.GetActionObject(), action);

    EXPECT_EQ(editor.SetViewAction(0), 1);
    EXPECT_EQ(editor.GetActionObject(), action);
    EXPECT_EQ(editor.SetViewAction(-2), 1);
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZoomInAction>(editor.GetActionObject()));
    EXPECT_EQ(editor.SetViewAction(-3), 1);
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZoomOutAction>(editor.GetActionObject()));
}

TEST_F(PartLayoutEditorTest, EveryCallHandsTheRulesAndTheMachinesConditionTypes)
{
    // Declared before the row that writes to it, so it is destroyed after that row.
    SheetActionInputs seen;
    PartLayoutActionTable::ScopedRow row(kFakeCode, Scripted(kFakeCode, 1, &seen));
    ASSERT_TRUE(row.Added());
    editor.SetEditAction(kFakeCode);
    // Pointer comparisons here and below: the action must receive the editor's and the
    // configuration's own objects, not equal copies, or its edits would not reach the sheet.
    EXPECT_EQ(seen.toolRule, h.Config()->GetItemByType(PARAMCONFIG_ITEM_TOOL));
    EXPECT_EQ(seen.leadRule, h.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    ASSERT_TRUE(seen.toolRule && seen.leadRule);
    EXPECT_EQ(seen.paramConfig, h.Config());
    ASSERT_TRUE(seen.conditionTypes);
    EXPECT_FALSE(seen.conditionTypes->empty()) << "the default machine has condition types";
    EXPECT_EQ(seen.partPmts, editor.GetPartPmts());
    EXPECT_EQ(seen.partInsts, editor.GetPartInsts());
    EXPECT_EQ(seen.intersectPartPmts, editor.GetIntersectingPartPmts());
    EXPECT_EQ(seen.matSize, editor.GetMatSize());
    EXPECT_EQ(seen.viewPort, h.ViewPort());
    EXPECT_EQ(seen.editor, &editor);
}

// A plain TEST rather than the fixture, because the fixture would build its harness before the
// body could install the counting factory.
TEST(PartLayoutEditorReading, EveryCallReadsTheConditionTypesOnce)
{
    int reads = 0;
    // Installed before the harness exists, so connections opened from then on come from here. Only
    // the machine library file gets the counting connection; other files get the ordinary one.
    DataBaseMgr::SetConnectionFactory([&](std::filesystem::path const& file) -> boost::shared_ptr<SQLiteConnect> {
        if (file == QvFileHelper::GetMacLibDBPath())
            return boost::make_shared<CountingConnect>(&reads);
        return boost::make_shared<SQLiteConnect>();
    });
    {
        EditorHarness h;
        PartLayoutActionTable::ScopedRow row(kFakeCode, Scripted(kFakeCode, 1));
        // Mixes a code with a row, a code without one, a repeated code, the code resolved through
        // the select bar and a value that is no edit code. Each costs exactly one read, so the
        // data is neither cached between calls nor read twice within one.
        for (int code : {kFakeCode, 999, kFakeCode, 119, -2}) {
            // Sampled anew each time, so reads made while the harness was set up or by earlier
            // codes do not count.
            int const before = reads;
            h.Editor().SetEditAction(code);
            EXPECT_EQ(reads - before, 1) << code;
        }
        int const before = reads;
        h.Editor().SetViewAction(-2);
        EXPECT_EQ(reads, before) << "zooming reads nothing";
    }
    // The factory holds reads by reference and must not stay installed once this test returns. The
    // inner block has already destroyed the harness by this point.
    DataBaseMgr::SetConnectionFactory(nullptr);
}

TEST_F(PartLayoutEditorTest, AMissingMachineGivesAnEmptyConditionList)
{
    SheetActionInputs seen;
    PartLayoutActionTable::ScopedRow row(kFakeCode, Scripted(kFakeCode, 1, &seen));
    // Points the configuration at a machine id that is not in the database. It is changed after
    // the editor was built, which works because the configuration is read at each switch.
    h.Config()->SetParentID(987654321);
    editor.SetEditAction(kFakeCode);
    ASSERT_TRUE(boost::dynamic_pointer_cast<ScriptedSheetAction>(editor.GetActionObject()));
    // The list is present but empty, so an action can loop over it without a null check.
    ASSERT_TRUE(seen.conditionTypes);
    EXPECT_TRUE(seen.conditionTypes->empty());
}

TEST_F(PartLayoutEditorTest, WithoutItsDataTheEditorWarnsAndBuildsNothing)
{
    PartLayoutActionTable::ScopedRow row(kFakeCode, Scripted(kFakeCode, 1));
    // One missing piece of data is enough to stop the editor. The switch, the zoom and the adding
    // of a part each warn once, hence three equal warnings, and the idle action stays.
    editor.SetMatSize(nullptr);
    boost::shared_ptr<IAction> const idle = editor.GetActionObject();
    EXPECT_EQ(editor.SetEditAction(kFakeCode), 1);
    EXPECT_EQ(editor.SetViewAction(-2), 1);
    editor.AddPartPmt(1, 2);
    EXPECT_EQ(editor.GetActionObject(), idle);
    EXPECT_EQ(Warnings(), std::vector<std::string>(3, DebugWarner::Text(PartLayoutEditor::DataNotSetCode)));
}

TEST_F(PartLayoutEditorTest, ARowThatWorksAtOnceLeavesTheCurrentAction)
{
    auto current = Make(kFakeCode);
    MakeCurrent(current);
    int done = 0;
    bool drop = true;
    // The row's second function runs on the newly created action. Returning true drops that action
    // and keeps the current one; returning false makes the new action current. Both answers are
    // tried through drop.
    PartLayoutActionTable::ScopedRow row(kFakeCode, {Scripted(kFakeCode, 1).create, [&](IAction&, SheetActionInputs const&) {
                                                          ++done;
                                                          return drop;
                                                      }});
    editor.SetEditAction(kFakeCode);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(editor.GetActionObject(), current);
    drop = false;
    editor.SetEditAction(kFakeCode);
    EXPECT_EQ(done, 2);
    EXPECT_NE(editor.GetActionObject(), current);
}

TEST_F(PartLayoutEditorTest, OneLoopCodesEmptyASelectionOfMoreThanOne)
{
    h.Sheet().Place(SheetPart::P, Point2D(100, 100));
    h.ResetSheetData();
    LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(h.Instances());
    ASSERT_EQ(loops->size(), 3u);
    for (int code : {220, 222, 223, 224}) {
        SheetActionInputs seen;
        PartLayoutActionTable::ScopedRow row(code, Scripted(code, 1, &seen));
        if (!row.Added())
            continue; // the real row is there: its own tests cover it
        for (size_t count : {2u, 1u}) {
            auto selection = Make<FakeLoopSelection>(SELECT_LOOPINST);
            // Refills the existing list instead of replacing it, so the pointer compared below
            // stays the same.
            selection->selection->assign(loops->begin(), loops->begin() + count);
            MakeCurrent(selection);
            editor.SetEditAction(code);
            EXPECT_EQ(seen.selectedLoopInsts, selection->selection) << code << ": the selection's own list";
            // With two loops selected the list is emptied in place, giving 0; with one loop it is
            // left alone, giving 1. The action and the selection share the list, so both see the
            // result.
            EXPECT_EQ(selection->selection->size(), count == 2 ? 0u : 1u) << code;
        }
    }
}

TEST_F(PartLayoutEditorTest, Code119FollowsTheSelectBar)
{
    // Code 119 has no row of its own in the table. The editor resolves it at each call from the
    // select bar's state, so the same code leads to different actions before and after selectLoop
    // changes.
    editor.SetEditAction(119);
    EXPECT_EQ(editor.GetActionObject()->GetActionType(), SELECT_PARTPMT);
    h.Bar(SheetBarKind::SelectPartOrLoop)->selectLoop = 1;
    editor.SetEditAction(119);
    EXPECT_EQ(editor.GetActionObject()->GetActionType(), SELECT_LOOPINST);
}

TEST_F(PartLayoutEditorTest, TheTableHoldsOnlyTheSheetsCodes)
{
    // Must stay in ascending order and complete, since the comparison is of whole vectors. A new
    // sheet code has to be added here too.
    std::vector<int> const expected{100, 101, 110, 111, 112, 113, 114, 115, 116, 117, 118, 219,
                                    220, 222, 223, 224, 225, 226, 227, 228, 229, 231, 340};
    EXPECT_EQ(PartLayoutActionTable::AllCodes(), expected);
    for (int code : PartLayoutActionTable::Codes())
        EXPECT_NE(std::find(expected.begin(), expected.end(), code), expected.end()) << code;
    EXPECT_TRUE(PartLayoutActionTable::Conflicts().empty());
    // Rows not yet registered are reported but do not fail the test; a registered code outside the
    // list or a conflict does.
    std::string missing;
    for (int code : PartLayoutActionTable::MissingCodes())
        missing += std::to_string(code) + " ";
    RecordProperty("MissingRows", missing);
    std::cout << "Rows still missing: " << (missing.empty() ? "none" : missing) << "\n";
}

// ---- selection getters -------------------------------------------------------------------

TEST_F(PartLayoutEditorTest, TheSelectionGettersGiveTheActionsListsOrDerivedOnes)
{
    PartPlacementPtr const p = h.Sheet().Place(SheetPart::P, Point2D(100, 100));
    PartPlacementPtr const r = h.Sheet().Place(SheetPart::R, Point2D(500, 100));
    PartPlacementPtr const grid = h.Sheet().PlaceGrid(SheetPart::S, Point2D(700, 300), 2, 2, 20, 20);
    h.ResetSheetData();

    // Idle: new empty lists every time.
    PartPlacementListPtr const none = editor.GetSelectedPartPlacements();
    ASSERT_TRUE(none && editor.GetSelectedLoopInstances());
    EXPECT_TRUE(none->empty() && editor.GetSelectedLoopInstances()->empty());
    // Compares pointers: a second call gives a different list, so a caller that changes one empty
    // result does not affect the next.
    EXPECT_NE(editor.GetSelectedPartPlacements(), none);

    auto placements = Make<FakePlacementSelection>(SELECT_PARTPMT);
    // The grid goes in before p although p was placed first, which shows that the derived loops
    // follow the selection's order and not the sheet's.
    placements->selection->push_back(grid);
    placements->selection->push_back(p);
    MakeCurrent(placements);
    EXPECT_EQ(editor.GetSelectedPartPlacements(), placements->selection) << "the same object";
    LoopInstanceListPtr const loopsOfSelection = editor.GetSelectedLoopInstances();
    // Four grid copies of S with one loop each, then P's three loops.
    ASSERT_EQ(loopsOfSelection->size(), 7u);
    EXPECT_EQ(loopsOfSelection->at(0)->GetPartInstance()->GetPartPlacement(), grid);
    EXPECT_EQ(loopsOfSelection->at(6)->GetPartInstance()->GetPartPlacement(), p);

    auto loops = Make<FakeLoopSelection>(SELECT_LOOPINST);
    LoopInstanceListPtr const all = LoopInstManager::GetLoopInstList(h.Instances());
    // r's boundary, two loops of p, r again, a grid copy: the placements once each, in order.
    auto ofPlacement = [&](PartPlacementPtr const& owner) {
        LoopInstanceList found;
        for (LoopInstancePtr const& loop : *all)
            if (loop->GetPartInstance()->GetPartPlacement() == owner)
                found.push_back(loop);
        return found;
    };
    // The indices used below rely on P having three loops and the grid giving four; gl[3] is the
    // loop of the last grid copy.
    LoopInstanceList const pl = ofPlacement(p), rl = ofPlacement(r), gl = ofPlacement(grid);
    *loops->selection = {rl[0], pl[1], pl[2], rl[0], gl[3]};
    MakeCurrent(loops);
    EXPECT_EQ(editor.GetSelectedLoopInstances(), loops->selection);
    PartPlacementListPtr const derived = editor.GetSelectedPartPlacements();
    // Five selected loops belong to three placements. The second rl[0] adds nothing, and r keeps
    // the place of its first appearance.
    ASSERT_EQ(derived->size(), 3u);
    EXPECT_EQ(derived->at(0), r);
    EXPECT_EQ(derived->at(1), p);
    EXPECT_EQ(derived->at(2), grid);
}

// ---- bars --------------------------------------------------------------------------------

struct BarCase {
    const char* name;
    // The type the fake action reports, not a table code being switched to. That is why 777 can
    // stand for an unknown type, for which no bar is shown.
    int type;
    bool pasting;    // 110: carrying pasted copies
    bool selected;   // 114, 115: placements to carry
    // Expected per bar: 'V' visible, 'H' hidden, '-' not touched. Order: select, distance
    // (with detection on), spread, start cut, grid (after being shown).
    const char* on;
    // Differs from on in the second letter at most: turning detection off means the distance bar
    // is left as it was, not hidden.
    const char* off; // the same with detection off
};

TEST_F(PartLayoutEditorTest, EachActionTypeShowsItsBars)
{
    std::vector<BarCase> const cases{
        {"110 idle", 110, false, false, "VHHHH", "V-HHH"},
        {"110 pasting", 110, true, false, "HVHHH", "H-HHH"},
        {"114 with selection", 114, false, true, "HVHHH", "H-HHH"},
        {"114 without", 114, false, false, "HHHHH", "H-HHH"},
        {"115 with selection", 115, false, true, "HVHHH", "H-HHH"},
        {"115 without", 115, false, false, "HHHHH", "H-HHH"},
        {"118", 118, false, false, "V-HHH", "V-HHH"},
        {"100", 100, false, false, "HVHHH", "H-HHH"},
        {"101", 101, false, false, "HVHHH", "H-HHH"},
        {"219", 219, false, false, "HHVHH", "H-VHH"},
        {"220", 220, false, false, "HHHVH", "H-HVH"},
        {"222", 222, false, false, "HHVHH", "H-VHH"},
        {"226", 226, false, false, "HHVHH", "H-VHH"},
        {"231", 231, false, false, "HHVHH", "H-VHH"},
        {"116", 116, false, false, "HHHHV", "H-HHV"},
        {"340", 340, false, false, "HHHHH", "H-HHH"},
        {"unknown", 777, false, false, "HHHHH", "H-HHH"},
    };
    char token = 0; // stands for the carrying part; never dereferenced
    auto* const moveBase = reinterpret_cast<PartPmtMoveBase*>(&token);
    SheetBarKind const kinds[] = {SheetBarKind::SelectPartOrLoop, SheetBarKind::DisDetect, SheetBarKind::SpreadSamePart,
                                  SheetBarKind::AdjustStartCutPt, SheetBarKind::CreatePartGrid};
    // All five bars are made up front, because h.Bar gives null for a bar that was never made and
    // the loop below calls through it.
    editor.GetOrCreate_DisDetectDlg();
    editor.GetOrCreate_SpreadSamePartDlg();
    editor.GetOrCreate_CreatePartGridDlg();
    editor.GetOrCreate_SelectPartOrLoopActionBar();
    editor.GetOrCreate_AdjustStartCutPtActionBar();
    for (bool detection : {true, false}) {
        h.SheetEdit().IsEnableDistDetect(detection ? 1 : 0);
        for (BarCase const& c : cases) {
            // Every bar visible before the switch, so that "not touched" shows.
            std::vector<int> calls;
            for (SheetBarKind kind : kinds) {
                if (!h.Bar(kind)->IsBarVisible())
                    h.Bar(kind)->ShowInView(h.ViewPort());
                // Taken after the bar has been shown, so the test's own ShowInView is not counted
                // against the editor.
                calls.push_back(h.Bar(kind)->Calls());
            }
            // The same fake serves every type, so the carrying state is available even for types
            // that should ignore it.
            auto action = Make<FakePlacementSelection>(c.type);
            action->pasting = c.pasting;
            action->moveBase = moveBase;
            if (c.selected)
                action->selection->push_back(h.Sheet().Make(SheetPart::R, Point2D(0, 0)));
            // Cleared for each case; otherwise the pointer bound in an earlier case could satisfy
            // the check below.
            h.Bar(SheetBarKind::DisDetect)->carrier = nullptr;
            MakeCurrent(action);
            const char* expected = detection ? c.on : c.off;
            for (size_t k = 0; k < 5; ++k) {
                RecordingBar const& bar = *h.Bar(kinds[k]);
                std::string const where = std::string(c.name) + (detection ? " on, bar " : " off, bar ") + std::to_string(k);
                // Visibility alone would not prove that a bar was left alone, since hiding and
                // showing it again ends visible too. The unchanged call count rules that out. In
                // "V-HHH" this applies to the distance bar.
                if (expected[k] == '-') {
                    EXPECT_TRUE(bar.IsBarVisible()) << where;
                    EXPECT_EQ(bar.Calls(), calls[k]) << where << ": not touched";
                } else {
                    EXPECT_EQ(bar.IsBarVisible(), expected[k] == 'V') << where;
                }
            }
            if (detection && expected[1] == 'V') {
                EXPECT_EQ(h.Bar(SheetBarKind::DisDetect)->carrier, moveBase) << c.name << ": bound to the carrier";
            }
        }
    }
}

TEST_F(PartLayoutEditorTest, ShownBarsFloatAtTheTopRightAndMoveOnlyWhenNeeded)
{
    auto select = Make<FakePlacementSelection>(SELECT_PARTPMT);
    MakeCurrent(select);
    RecordingBar& bar = *h.Bar(SheetBarKind::SelectPartOrLoop);
    int const width = RecordingBarFactory::Width(SheetBarKind::SelectPartOrLoop);
    auto position = [&bar] {
        int x = 0, y = 0;
        bar.GetBarPosition(x, y);
        return std::make_pair(x, y);
    };
    ASSERT_TRUE(bar.IsBarVisible());
    // The bar's right edge sits 7 from the right edge of a view 1000 wide, and its top is at 2. A
    // bar 200 wide would stand at 793, and at 593 once the view is 800 wide.
    EXPECT_EQ(position(), std::make_pair(1000 - width - 7, 2));
    EXPECT_EQ(bar.view, h.ViewPort());

    // A move with nothing to change calls nothing on any bar.
    std::vector<int> before;
    for (SheetBarKind kind : {SheetBarKind::SelectPartOrLoop, SheetBarKind::DisDetect})
        before.push_back(h.Bar(kind)->Calls());
    h.Move(10, 10);
    h.Move(20, 10);
    EXPECT_EQ(h.Bar(SheetBarKind::SelectPartOrLoop)->Calls(), before[0]);
    EXPECT_EQ(h.Bar(SheetBarKind::DisDetect)->Calls(), before[1]);

    h.ResizeView(800, 400);
    // The position is checked only after a mouse move, so the test leaves open whether the resize
    // alone already moves the bar.
    h.Move(10, 10);
    EXPECT_EQ(position(), std::make_pair(800 - width - 7, 2));
    // The count of shows stays at 1 through the switch, the moves and the resize, so repositioning
    // must not go through showing.
    EXPECT_EQ(bar.shows, 1) << "moved, not shown again";
}

TEST_F(PartLayoutEditorTest, TheBarsAreMadeOnceAndHiddenAtFirst)
{
    ISpreadSamePartBar* spread = editor.GetOrCreate_SpreadSamePartDlg();
    ASSERT_TRUE(spread);
    EXPECT_FALSE(spread->IsBarVisible());
    EXPECT_EQ(editor.GetOrCreate_SpreadSamePartDlg(), spread);
    // Hiding a bar that was never made makes only the distance and select bars.
    editor.HidePartGridDlg();
    editor.HideAdjustStartCutPtActionBar();
    EXPECT_FALSE(h.Bar(SheetBarKind::CreatePartGrid));
    EXPECT_FALSE(h.Bar(SheetBarKind::AdjustStartCutPt));
    editor.HideDisDetectDlg();
    editor.HideSelectPartOrLoopActionBar();
    EXPECT_TRUE(h.Bar(SheetBarKind::DisDetect));
    EXPECT_TRUE(h.Bar(SheetBarKind::SelectPartOrLoop));
}

// ---- intersections -----------------------------------------------------------------------

TEST_F(PartLayoutEditorTest, TheIntersectionCheckRefillsTheEditorsListAndWarnsUntilSilenced)
{
    PartPlacementPtr const a = h.Sheet().Place(SheetPart::R, Point2D(100, 100));
    // Only (50, 20) away from a, so the two overlap. The third part stands clear of both, which is
    // why exactly two placements are expected in the list.
    PartPlacementPtr const b = h.Sheet().Place(SheetPart::R, Point2D(150, 120));
    h.Sheet().Place(SheetPart::R, Point2D(600, 300));
    h.ResetSheetData();
    PartPlacementListPtr const list = editor.GetIntersectingPartPmts();
    list->push_back(h.Sheet().Make(SheetPart::S, Point2D(0, 0))); // stale content goes
    auto action = Make(kFakeCode);

    action->CheckIntersectingParts();
    EXPECT_EQ(action->GetIntersectPartPmts(), list) << "the same list object";
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE(list->GetPartPlacementByID(a->GetID()) && list->GetPartPlacementByID(b->GetID()));
    EXPECT_EQ(h.Messenger().Invalidates(), 1);
    EXPECT_EQ(h.Warning().Shown(), 1);

    action->CheckIntersectingParts();
    EXPECT_EQ(h.Warning().Shown(), 2) << "once per edit";
    // Takes effect with the next warning: the third check still shows it and receives the answer,
    // and the fourth stays silent. That gives 3 warnings but 4 repaints, since the view is
    // repainted whether or not a warning appears.
    h.Warning().AnswerDoNotShowAgain();
    action->CheckIntersectingParts();
    action->CheckIntersectingParts();
    EXPECT_EQ(h.Warning().Shown(), 3) << "never after \"Do not show this warning again\"";
    EXPECT_EQ(h.Messenger().Invalidates(), 4);

    // Without intersections: the list empties, the view repaints, no warning.
    h.Sheet().Placements()->RemovePartPmt(b);
    // The harness's own warning is silenced by now and would show nothing in either case, so a new
    // one is needed to prove that no warning is raised.
    RecordingIntersectionWarning fresh;
    // The empty deleter is needed because fresh lives on the stack. The scope is declared after it
    // and therefore ends first, before the object goes away.
    IntersectionWarning::Scoped scope(std::shared_ptr<RecordingIntersectionWarning>(&fresh, [](auto*) {}));
    action->CheckIntersectingParts();
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(fresh.Shown(), 0);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PartLayoutEditorTest, TheIntersectionCheckWithoutAListWarns)
{
    // The intersection list is left null on purpose. The check then warns instead of filling a
    // list, but it still repaints the view once.
    SheetActionInputs in;
    in.partPmts = editor.GetPartPmts();
    in.viewPort = h.ViewPort();
    ScriptedSheetAction action(in, kFakeCode, 1);
    action.CheckIntersectingParts();
    EXPECT_EQ(Warnings(), std::vector<std::string>{DebugWarner::Text(PartLayoutActionBase::NoIntersectListCode)});
    EXPECT_EQ(h.Messenger().Invalidates(), 1);
}

// ---- senders -----------------------------------------------------------------------------

TEST_F(PartLayoutEditorTest, TheSendersPostTheirMessages)
{
    using Way = SheetMessage::Way;
    PartLayoutActionBase::SendMessage2EnterLoopInstanceSelectAction();
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction();
    PartLayoutActionBase::SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    PartPlacementPtr const a = h.Sheet().Place(SheetPart::R, Point2D(100, 100));
    PartPlacementPtr const b = h.Sheet().Place(SheetPart::S, Point2D(600, 100));
    PartPlacementList list;
    // Added in the reverse of the placing order, so the expected ids show that the message keeps
    // the list's order.
    list.push_back(b);
    list.push_back(a);
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(&list);
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(a.get());
    // The three calls without placements share message 14997 and differ in the value 1, 2 or 3.
    // The two calls with placements use 14998 and carry ids, not pointers.
    std::vector<SheetMessage> const expected{
        {Way::Post, 14997, 1, {}},
        {Way::Post, 14997, 2, {}},
        {Way::Post, 14997, 3, {}},
        {Way::Post, 14998, 0, {b->GetID(), a->GetID()}},
        {Way::Post, 14998, 0, {a->GetID()}},
    };
    EXPECT_EQ(h.Messenger().Log(), expected);
    EXPECT_TRUE(Warnings().empty());

    h.Messenger().Clear();
    PartPlacementList empty;
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(&empty);
    // The casts pick the overload; a bare nullptr would fit both the list and the single
    // placement.
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(static_cast<const PartPlacementList*>(nullptr));
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(static_cast<const PartPlacement*>(nullptr));
    // From here the arguments are valid and only the view is missing. The five calls give five
    // warnings in order: an empty and a null list share a code, while a null placement and the two
    // calls without a view have their own.
    h.Messenger().SetHasView(false);
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(&list);
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(a.get());
    EXPECT_TRUE(h.Messenger().Log().empty());
    EXPECT_EQ(Warnings(), (std::vector<std::string>{DebugWarner::Text(971021), DebugWarner::Text(971021),
                                                    DebugWarner::Text(318476), DebugWarner::Text(978931),
                                                    DebugWarner::Text(413974)}));
}

TEST_F(PartLayoutEditorTest, EscInASheetActionPostsAReturnToEitherSelection)
{
    auto action = Make(kFakeCode);
    MakeCurrent(action);
    // Key 27 reaches the base class through the scripted action, and the base posts value 3, the
    // return to either selection. Enter, key 13, posts nothing, so the log stays at one entry.
    h.Key(27);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0], (SheetMessage{SheetMessage::Way::Post, 14997, 3, {}}));
    h.Key(13);
    EXPECT_EQ(h.Messenger().Log().size(), 1u);
}

TEST_F(PartLayoutEditorTest, DrainingTurnsThePostsIntoTheFramesCalls)
{
    PartPlacementPtr const a = h.Sheet().Place(SheetPart::R, Point2D(100, 100));
    PartPlacementPtr const b = h.Sheet().Place(SheetPart::S, Point2D(600, 100));
    h.ResetSheetData();

    PartLayoutActionBase::SendMessage2EnterLoopInstanceSelectAction();
    // Posting alone changes nothing in the editor; the switch happens when the queue is drained.
    // The result is the number of messages handled, so a second drain at the end gives 0.
    EXPECT_EQ(h.Drain(), 1);
    EXPECT_EQ(editor.GetActionObject()->GetActionType(), SELECT_LOOPINST);

    PartPlacementList list;
    list.push_back(b);
    list.push_back(a);
    PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(&list);
    EXPECT_EQ(h.Drain(), 1);
    EXPECT_EQ(editor.GetActionObject()->GetActionType(), SELECT_PARTPMT);
    PartPlacementListPtr const selected = editor.GetSelectedPartPlacements();
    ASSERT_EQ(selected->size(), 2u) << "the placements of the ids, in the posted order";
    // The message carried only ids, so equal pointers here mean that the ids were resolved to the
    // sheet's own placements and not to copies.
    EXPECT_EQ(selected->at(0), b);
    EXPECT_EQ(selected->at(1), a);
    EXPECT_EQ(h.Drain(), 0);
}

TEST_F(PartLayoutEditorTest, AddingPartsGivesTheViewTheFocus)
{
    // (A part id the data center does not know: the adding action warns and adds nothing.)
    editor.AddPartPmt(42, 43);
    // The focus is given once even though no part was added, so it does not depend on the adding
    // having succeeded.
    EXPECT_EQ(h.Messenger().Focuses(), 1);
}

} // namespace
} // namespace Quorvant
