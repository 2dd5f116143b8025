// The cut-feature editor: routing of the view's events to the current action, SetAction over
// the builder table (fake rows) with the configuration's rules and the seeded machine's
// condition types, the panels it hides, the editor name, and the action base's identity.
#include "support/CamFactory.h"

#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditBase.h"
#include "cutfeature/editor/CutFeatureEditor.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/EditCornerOnPatternLoopAction.h"
#include "cutfeature/editor/EditMicroJointOnPatternLoopAction.h"
#include "geometryfeature/tests/support/EventScript.h"
#include "uilib/ValInputMgr.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/tests/InstallationFixture.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigItemType.h"
#include "machinelib/MacItemLoader.h"
#include "testsupport/EventLogCapture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// An action that records what it receives and hands over to a successor on request.
class ScriptedAction : public CutFeatureEditBase {
public:
    // Passes the lists and the view port on to the base and keeps a copy of the whole input
    // struct, so a test can later check what the editor filled in: rules, condition types and
    // configuration.
    ScriptedAction(CutFeatureActionInputs const& in, int type, int prompt)
        : CutFeatureEditBase(in.patterns, in.loops, in.features, in.viewPort), inputs(in), m_type(type)
    {
        m_iPromptID = prompt;
    }
    int GetActionType() const override { return m_type; }
    int DrawBeforeFinish() override { return 0; }

    int LButtonDown(double& x, double& y) override { return Record("down", x, y); }
    int LButtonUp(double& x, double& y) override { return Record("up", x, y); }
    int LButtonDBClk(double& x, double& y) override { return Record("dbl", x, y); }
    int RButtonUp(double& x, double& y) override { return Record("right", x, y); }
    int MovePoint(double& x, double& y) override { return Record("move", x, y); }
    // Both references bind to the same by-value parameter, so Record adds 1 twice to a local copy
    // (65 becomes 67) and the sender of the key sees nothing of it. Only the mouse handlers change
    // the caller's values.
    int OnKeyDown(unsigned c, unsigned, unsigned) override { return Record("keydown", c, c); }
    int OnKeyUp(unsigned c, unsigned, unsigned) override { return Record("keyup", c, c); }

    // Only stores the successor. It reaches m_pNextAction with the next event this action records,
    // so a test must send one more event to see the change.
    void HandOverTo(boost::shared_ptr<IAction> next) { m_successor = std::move(next); }

    CutFeatureActionInputs inputs;
    std::vector<std::string> events;

private:
    // A template because the mouse handlers pass double references and the key handlers unsigned
    // ones.
    template <class T>
    int Record(const char* name, T& x, T& y)
    {
        events.push_back(name);
        x += 1; // the caller's values are the action's
        y += 1;
        if (m_successor)
            m_pNextAction = m_successor;
        // The routing tests expect 1 from the editor's handlers although the action answers 0
        // here, which shows that the editor does not pass the action's result on.
        return 0;
    }

    int m_type;
    boost::shared_ptr<IAction> m_successor;
};

// The builder captures type and prompt by value, so it can stay in the table after this call
// returns. Each run of it makes a new action, so a pointer comparison can tell a rebuilt action
// from a kept one.
CutFeatureActionTable::Create Scripted(int type, int prompt)
{
    return [type, prompt](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
        return boost::make_shared<ScriptedAction>(in, type, prompt);
    };
}

// Takes the prompt from the editor's own text table, so the action reports FirstPrompt(type), as
// the test over all rows expects.
CutFeatureActionTable::Create Scripted(int type)
{
    return Scripted(type, CutFeatureEditorText::FirstPrompt(type));
}

// A value outside CUTFEATURE_ACTION_TYPE: every action of the editor has its own row, so the
// routing tests install their fake row here.
constexpr int kUnlistedType = 96;

// 105 is left out on purpose: it has no row, its FirstPrompt is -1, and SetAction(105) must keep
// the current action.
constexpr int kTypes[] = {97, 98, 99, 100, 101, 102, 103, 104, 106, 107, 108};

class CutFeatureEditorRouting : public ::testing::Test {
protected:
    CutFeatureBed bed;
    CamFactory cam;
    // Members are initialised in the order they are declared, so bed has to stay above editor,
    // which takes its view port.
    boost::shared_ptr<CutFeatureEditor> editor = boost::make_shared<CutFeatureEditor>(bed.ViewPort());

    // Builds an action without going through the table, with only the view port set in its inputs.
    // It serves as a successor, where just the type, the prompt and the identity matter.
    boost::shared_ptr<ScriptedAction> Make(int type, int prompt)
    {
        CutFeatureActionInputs in;
        in.viewPort = bed.ViewPort();
        return boost::make_shared<ScriptedAction>(in, type, prompt);
    }
};

TEST_F(CutFeatureEditorRouting, WithoutActionMouseSendsNothingAndKeysReachThePromptStep)
{
    double x = 1, y = 2;
    EXPECT_EQ(editor->LButtonDown(x, y), 1);
    EXPECT_EQ(editor->MovePoint(x, y), 1);
    EXPECT_EQ(editor->OnKeyDown(27, 1, 0), 1);
    EXPECT_EQ(editor->OnKeyUp(27, 1, 0), 1);
    // DisplayPromptMessage runs for the keys, and sends nothing without an action.
    EXPECT_TRUE(bed.Prompts().Ids().empty());
    // No action was there to add 1, so the coordinate comes back as it went in.
    EXPECT_EQ(x, 1);
}

TEST_F(CutFeatureEditorRouting, EveryHandlerReachesTheActionAndReturnsOne)
{
    // The editor has no public way to install an action other than the table: a fake row.
    CutFeatureActionTable::ScopedRow row(kUnlistedType, {Scripted(kUnlistedType, 13300), {}});
    // The configuration has to be set before SetAction. Without one SetAction still returns 1 but
    // installs nothing, and the cast below would give null.
    editor->SetParamConfig(cam.Config());
    ASSERT_EQ(editor->SetAction(kUnlistedType), 1);
    auto action = boost::dynamic_pointer_cast<ScriptedAction>(editor->GetActionObject());
    ASSERT_TRUE(action);
    EXPECT_TRUE(bed.Prompts().Ids().empty()) << "SetAction sends no prompt";

    using Handler = std::function<int(double&, double&)>;
    std::vector<std::pair<std::string, Handler>> const handlers{
        {"down", [&](double& x, double& y) { return editor->LButtonDown(x, y); }},
        {"up", [&](double& x, double& y) { return editor->LButtonUp(x, y); }},
        {"dbl", [&](double& x, double& y) { return editor->LButtonDBClk(x, y); }},
        {"right", [&](double& x, double& y) { return editor->RButtonUp(x, y); }},
        {"move", [&](double& x, double& y) { return editor->MovePoint(x, y); }},
    };
    for (auto const& [name, handler] : handlers) {
        // Fresh values for each handler, so one pass of Record always takes x from 10 to 11,
        // whichever handler ran before.
        double x = 10, y = 20;
        EXPECT_EQ(handler(x, y), 1) << name;
        EXPECT_EQ(action->events.back(), name);
        EXPECT_EQ(x, 11) << name << ": the arguments go by reference";
    }
    EXPECT_EQ(editor->OnKeyDown(65, 1, 0), 1);
    EXPECT_EQ(editor->OnKeyUp(65, 1, 0), 1);
    EXPECT_EQ(action->events.back(), "keyup");
    // Five mouse events and two key events make seven, and each sends the action's prompt exactly
    // once, the move included.
    EXPECT_EQ(bed.Prompts().Ids(), std::vector<int>(7, 13300));
}

TEST_F(CutFeatureEditorRouting, ASuccessorTakesOverBeforeThePrompt)
{
    CutFeatureActionTable::ScopedRow row(kUnlistedType, {Scripted(kUnlistedType, 13300), {}});
    editor->SetParamConfig(cam.Config());
    editor->SetAction(kUnlistedType);
    auto first = boost::dynamic_pointer_cast<ScriptedAction>(editor->GetActionObject());
    ASSERT_TRUE(first);
    auto successor = Make(ADD_CORNER, 4242);
    first->HandOverTo(successor);
    double x = 0, y = 0;
    // The first action still receives this click and names its successor while handling it. The
    // editor swaps the actions before it asks for the prompt, so 4242 is sent and 13300 never
    // appears.
    editor->LButtonDown(x, y);
    EXPECT_EQ(editor->GetActionObject(), successor);
    EXPECT_EQ(bed.Prompts().Ids(), std::vector<int>{4242});
    // The same over a key event.
    auto third = Make(EDIT_CORNER, 4343);
    successor->HandOverTo(third);
    editor->OnKeyDown(13, 1, 0);
    EXPECT_EQ(editor->GetActionObject(), third);
    EXPECT_EQ(bed.Prompts().Ids().back(), 4343);
}

// SetAction over the seeded installation: the configuration of CutRules stored under the
// default expert-library item, whose machine has the seeded condition types.
class CutFeatureEditorSetAction : public InstallationTest {
protected:
    void SetUp() override
    {
        // Each database that fails to open is reported by path and detail without stopping the
        // loop, so one run shows them all.
        for (DBOpenFailure const& failure : DataBaseMgr::GetInstance()->InitDB())
            ADD_FAILURE() << failure.path << ": " << failure.detail;
        DataBaseMgr* const db = DataBaseMgr::GetInstance();
        DefaultParamConfigPtr const dfl = ParamConfigLoader::LoadDflParamConfig(db->GetExpLibDBConnect());
        ASSERT_NE(dfl->GetExpLibItemID(), -1);
        // The configuration's parent is the library item through which the machine, and so its
        // condition types, are found. AMissingItemGivesAnEmptyConditionList later overwrites this
        // id to break that link.
        config->SetParentID(dfl->GetExpLibItemID());
        // The expected condition types, loaded here directly from the machine library so that the
        // tests can compare them with what the editor hands to an action.
        machineConds = MacItemLoader::LoadMacConds(
            db->GetMacLibDBConnect(), ExpLibItemLoader::GetMacIDByExpLibItem(db->GetExpLibDBConnect(), dfl->GetExpLibItemID()));
        editor->SetPatternList(cam.Patterns());
        editor->SetPatLoopList(cam.Loops());
        editor->SetLoopFeatureList(cam.Features());
        editor->SetParamConfig(config);
    }
    void TearDown() override { DataBaseMgr::GetInstance()->CloseDB(); }

    // Shows every panel first and then clears the recorded calls, so that AllPanelsHidden sees
    // only what the following SetAction does. Call it again before each SetAction that is checked.
    void ShowPanels()
    {
        for (CutFeaturePanelKind kind : CutFeaturePanelLink::kAll) {
            bed.Panel(kind).SetVisible(true);
            bed.Panel(kind).Clear();
        }
    }
    // Requires exactly one recorded call per panel, and that call to be a hide. A panel that was
    // hidden twice, or shown and then hidden, fails although it ends up invisible.
    bool AllPanelsHidden()
    {
        for (CutFeaturePanelKind kind : CutFeaturePanelLink::kAll)
            if (bed.Panel(kind).IsPaneVisible() || bed.Panel(kind).Calls() != std::vector<bool>{false})
                return false;
        return true;
    }

    CutFeatureBed bed;
    CamFactory cam;
    ParamConfigPtr config = cam.Config();
    ConditionTypeListPtr machineConds;
    boost::shared_ptr<CutFeatureEditor> editor = boost::make_shared<CutFeatureEditor>(bed.ViewPort());

    // Two features picked in the edit action (the second with Ctrl), then the delete action:
    // both go in one command that undoes; entered from any other action, the delete action
    // starts with nothing.
    template <class EditAction, class Pairs, class Count>
    void ExpectDeleteTakesTheEditSelection(Pairs const& pairs, Count count, int editType, int deleteType, int addType)
    {
        bool ctrl = false;
        // The provider reads ctrl by reference, so changing the flag below decides what the next
        // click sees as the state of the key.
        ValInputMgr::GetInstance()->SetKeyStateProvider([&ctrl] { return ctrl; });
        ASSERT_GE(pairs.size(), 2u);
        size_t const total = pairs.size();

        editor->SetAction(editType);
        auto editing = boost::dynamic_pointer_cast<EditAction>(editor->GetActionObject());
        ASSERT_TRUE(editing);
        // The first point is clicked without Ctrl and the second with it, so the second pick adds
        // to the selection and two items are selected.
        for (size_t i : {0u, 1u}) {
            ctrl = i == 1;
            Point2D const at = pairs[i].second;
            Drive(*editing, {Down(at.X(), at.Y()), Up(at.X(), at.Y())});
        }
        ctrl = false;
        ASSERT_EQ(editing->GetPicker().GetSelection().size(), 2u);
        size_t const commands = bed.Commands().GetUndoCommands()->size();
        // Entering the delete action is enough to delete: no click follows. Both picks must go in
        // a single command, so the undo list grows by one while the count falls by two, and one
        // Undo brings both back.
        editor->SetAction(deleteType);
        EXPECT_EQ(editor->GetActionObject()->GetActionType(), deleteType);
        ASSERT_EQ(bed.Commands().GetUndoCommands()->size(), commands + 1);
        EXPECT_EQ(count(), total - 2);
        bed.Commands().Undo(bed.Commands().GetUndoCommands()->back());
        EXPECT_EQ(count(), total);

        // Now the delete action is entered from the add action and then from itself. Neither has
        // an edit selection to give, so nothing is deleted and the undo list is back at its length
        // from before the first deletion.
        editor->SetAction(addType);
        editor->SetAction(deleteType);
        editor->SetAction(deleteType);
        EXPECT_EQ(count(), total);
        EXPECT_EQ(bed.Commands().GetUndoCommands()->size(), commands);
        ValInputMgr::GetInstance()->SetKeyStateProvider(nullptr);
    }
};

TEST_F(CutFeatureEditorSetAction, EachRowGetsItsTypeRulesAndConditionTypesAndThePanelsAreHidden)
{
    ASSERT_GT(machineConds->size(), 0u) << "the seeded machine has condition types";
    m_translator.Set(CutFeatureEditorText::EditorName, "CAM-13010");
    // Fake rows for the values whose action has not landed; the landed ones build theirs.
    std::vector<std::unique_ptr<CutFeatureActionTable::ScopedRow>> rows;
    // A type that already has a row refuses the fake one, and Added() is then false. The rows are
    // held until the test ends because each leaves the table with its scope.
    for (int type : kTypes)
        rows.push_back(std::make_unique<CutFeatureActionTable::ScopedRow>(type, CutFeatureActionTable::RowData{Scripted(type), {}}));
    EXPECT_TRUE(CutFeatureActionTable::MissingTypes().empty());

    for (size_t i = 0; i < std::size(kTypes); ++i) {
        int const type = kTypes[i];
        ShowPanels();
        ASSERT_EQ(editor->SetAction(type), 1);
        boost::shared_ptr<IAction> const current = editor->GetActionObject();
        ASSERT_TRUE(current) << type;
        EXPECT_EQ(current->GetActionType(), type);
        int prompt = 0;
        current->GetPromptMessage(prompt);
        EXPECT_EQ(prompt, CutFeatureEditorText::FirstPrompt(type));
        EXPECT_TRUE(AllPanelsHidden()) << type;
        auto const info = boost::dynamic_pointer_cast<IEditorInfo>(current);
        ASSERT_TRUE(info) << type;
        EXPECT_EQ(info->GetEditorData().GetEditorName(), editor->GetEditorName());
        EXPECT_EQ(info->GetEditorData().GetView(), bed.GetViewKey());
        auto action = boost::dynamic_pointer_cast<ScriptedAction>(current);
        // A type with a row of its own builds its own action, which keeps no inputs to look at, so
        // the checks below run for the fake rows only.
        if (!rows[i]->Added())
            continue;
        ASSERT_TRUE(action) << type;
        EXPECT_EQ(action->inputs.toolRule, config->GetItemByType(PARAMCONFIG_ITEM_TOOL));
        EXPECT_EQ(action->inputs.leadRule, config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
        ASSERT_TRUE(action->inputs.toolRule && action->inputs.leadRule);
        ASSERT_EQ(action->inputs.conditionTypes->size(), machineConds->size());
        // The condition types are compared by position and id, so their order counts too. The
        // sizes are asserted first because at() would throw past the end.
        for (size_t k = 0; k < machineConds->size(); ++k)
            EXPECT_EQ(action->inputs.conditionTypes->at(k)->GetID(), machineConds->at(k)->GetID());
        EXPECT_EQ(action->inputs.features, cam.Features());
        EXPECT_EQ(action->inputs.loops, cam.Loops());
        EXPECT_EQ(action->inputs.patterns, cam.Patterns());
        EXPECT_EQ(action->inputs.paramConfig, config);
    }
    EXPECT_EQ(editor->GetEditorName(), "CAM-13010");
    EXPECT_TRUE(bed.Prompts().Ids().empty()) << "SetAction sends no prompt";
}

// Values of no action of the editor, for fake rows that must not meet a landed row.
constexpr int kFakeAdd = 901;
constexpr int kFakeEdit = 902;
constexpr int kFakeDelete = 903;

TEST_F(CutFeatureEditorSetAction, ValuesWithoutARowAndAMissingConfigurationKeepTheAction)
{
    CutFeatureActionTable::ScopedRow row(kFakeEdit, {Scripted(kFakeEdit), {}});
    editor->SetAction(kFakeEdit);
    boost::shared_ptr<IAction> const current = editor->GetActionObject();
    ASSERT_TRUE(current);
    // 105 is the gap inside the range of types, 96 lies just below it and 109 just above. The
    // panels are hidden even though no action is installed.
    for (int type : {105, 96, 109}) {
        ShowPanels();
        EXPECT_EQ(editor->SetAction(type), 1);
        EXPECT_EQ(editor->GetActionObject(), current) << type;
        EXPECT_TRUE(AllPanelsHidden()) << type;
    }

    EventLogCapture log;
    editor->SetParamConfig(nullptr);
    ShowPanels();
    // This type has a row, so only the missing configuration can keep the action. A rebuilt one
    // would have the same type but another address.
    EXPECT_EQ(editor->SetAction(kFakeEdit), 1);
    EXPECT_EQ(editor->GetActionObject(), current);
    EXPECT_TRUE(AllPanelsHidden());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no parameter configuration"), std::string::npos);
}

TEST_F(CutFeatureEditorSetAction, AMissingItemGivesAnEmptyConditionList)
{
    CutFeatureActionTable::ScopedRow row(kFakeAdd, {Scripted(kFakeAdd), {}});
    // The editor holds this same configuration object since SetUp, so the new id counts without
    // another SetParamConfig: the machine is looked up when the action is set. The list must be
    // empty, not null.
    config->SetParentID(987654321);
    editor->SetAction(kFakeAdd);
    auto action = boost::dynamic_pointer_cast<ScriptedAction>(editor->GetActionObject());
    ASSERT_TRUE(action && action->inputs.conditionTypes);
    EXPECT_TRUE(action->inputs.conditionTypes->empty());
}

TEST_F(CutFeatureEditorSetAction, AHandOverSeesTheCurrentActionBeforeTheNewOneIsBuilt)
{
    std::vector<IAction*> seen;
    std::vector<IAction*> given;
    // Runs in two steps: the outer function sees the action being left, and the function it
    // returns receives the new one once it is built. With no current action it returns an empty
    // function, and nothing is given.
    auto handOver = [&](IAction* current) -> CutFeatureActionTable::Give {
        seen.push_back(current);
        if (!current)
            return {};
        return [&given](IAction& next) { given.push_back(&next); };
    };
    CutFeatureActionTable::ScopedRow edit(kFakeEdit, {Scripted(kFakeEdit), {}});
    CutFeatureActionTable::ScopedRow del(kFakeDelete, {Scripted(kFakeDelete), handOver});
    ASSERT_TRUE(edit.Added() && del.Added()) << "the test needs two values without a row of their own";

    // No action yet: the new action starts with nothing handed over.
    editor->SetAction(kFakeDelete);
    ASSERT_EQ(seen, std::vector<IAction*>{nullptr});
    EXPECT_TRUE(given.empty());

    editor->SetAction(kFakeEdit);
    // Kept only to compare addresses. The pointer does not own the action, which may be gone after
    // the next SetAction, so it must not be dereferenced.
    IAction* const editing = editor->GetActionObject().get();
    editor->SetAction(kFakeDelete);
    // Still two calls after three SetAction calls: entering the edit action does not run the
    // hand-over, which belongs to the delete row.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], editing);
    EXPECT_EQ(given, std::vector<IAction*>{editor->GetActionObject().get()});
}

TEST_F(CutFeatureEditorSetAction, DeletingAfterEditingDeletesTheEditSelectionInOneCommand)
{
    auto const joints = cam.Features()->GetLoopMicroJointList();
    // The count is a function that asks for the list again at each call, so it follows the
    // deletion and the undo.
    ExpectDeleteTakesTheEditSelection<EditMicroJointOnPatternLoopAction>(
        joints->GetAllMJPtPair(), [&] { return joints->GetAllMJPt()->size(); }, EDIT_MICROJOINT,
        DELETE_MICROJOINT, ADD_MICROJOINT);
}

TEST_F(CutFeatureEditorSetAction, DeletingAfterEditingCornersDeletesTheEditSelectionInOneCommand)
{
    auto const corners = cam.Features()->GetLoopCornerList();
    ExpectDeleteTakesTheEditSelection<EditCornerOnPatternLoopAction>(
        corners->GetAllCornerPtPair(), [&] { return corners->GetAllCornerPt()->size(); }, EDIT_CORNER,
        DELETE_CORNER, ADD_CORNER);
}

TEST(CutFeatureActionTable, ListsTheRowsStillMissingAndRefusesASecondRow)
{
    std::vector<int> const missing = CutFeatureActionTable::MissingTypes();
    // -1 is the answer for a type without a prompt, as 105 shows at the end, so each type still
    // missing must already have its text.
    for (int type : missing)
        EXPECT_NE(CutFeatureEditorText::FirstPrompt(type), -1) << type;
    for (int landed : {CHANGE_LOOP_START_PT, CHANGE_LOOP_CUT_SIDE, CHANGE_LOOP_CUT_DIR})
        EXPECT_EQ(std::count(missing.begin(), missing.end(), landed), 0) << landed;
    EXPECT_TRUE(CutFeatureActionTable::Conflicts().empty());
    if (!missing.empty()) {
        std::string list;
        for (int type : missing)
            list += std::to_string(type) + " ";
        std::cout << "[ rows still missing ] " << list << "\n";
        int const type = missing.front();
        CutFeatureActionTable::ScopedRow row(type, {Scripted(type), {}});
        EXPECT_TRUE(row.Added());
        EXPECT_EQ(CutFeatureActionTable::MissingTypes().size(), missing.size() - 1);
        // The first fake row holds the type now, so a second one is refused just as it would be
        // beside a permanent row.
        CutFeatureActionTable::ScopedRow second(type, {Scripted(type), {}});
        EXPECT_FALSE(second.Added());
    }
    EXPECT_EQ(CutFeatureActionTable::MissingTypes(), missing) << "scoped rows go with their scope";
    EXPECT_EQ(CutFeatureEditorText::FirstPrompt(105), -1);
}

} // namespace
} // namespace Quorvant
