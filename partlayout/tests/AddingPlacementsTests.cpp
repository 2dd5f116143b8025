// Adding placements on the editor harness: a stored part of the data center (with and without
// a CAM data set for the configuration, three clicks, the recorded count check, a part whose
// file is missing) and the parts of a drawing (storing them once, several carried placements,
// a store that fails), and the add commands with undo.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/QvFileHelper.h"
#include "cutfeature/PartCamData.h"
#include "cutfeature/tests/support/CutRules.h"
#include "expertlib/ParamConfigWriter.h"
#include "part/PartItem.h"
#include "part/PartManager.h"
#include "partlayout/editor/AddPartPlacementFromDatacenterAction.h"
#include "partlayout/editor/AddPartPlacementFromDxfdwgAction.h"
#include "uilib/ApplicationCore.h"
#include "uilib/CommandList.h"
#include "uilib/UiMessages.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;
using Way = SheetMessage::Way;

// Reads the whole file in binary mode, so that two results can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts by the message number alone, whatever the way of sending, the parameter or the ids.
int Count(std::vector<SheetMessage> const& log, int message)
{
    int n = 0;
    for (SheetMessage const& m : log)
        n += m.message == message;
    return n;
}

// Prepares the databases so that a test can store a part and then name both the part and the
// configuration by id.
class AddingPlacements : public ::testing::Test {
protected:
    AddingPlacements()
    {
        // With both checks off a click places a part exactly at the pointer. A test that needs
        // distance detection turns it on itself.
        h.SheetEdit().IsCheckIntersection(0);
        h.SheetEdit().IsEnableDistDetect(0);
        auto main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        // Both folders have to exist before the product tree is loaded, because the part library
        // folder is then looked up in that tree by its id. A tree that fails to load leaves the
        // folder null, which the check after the lookup reports.
        EXPECT_TRUE(DataCenterItemWriter::CheckWorkspaceFolder(main));
        EXPECT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(main));
        FolderNodePtr const root = DataCenterItemLoader::LoadProductTree(main);
        folder = root ? boost::dynamic_pointer_cast<FolderNode>(
                            root->GetSubItemList()->GetItemByID(DataCenterItemWriter::PartLibraryFolderID))
                      : FolderNodePtr();
        EXPECT_TRUE(folder);
        for (ParamConfigItemPtr const& item : *h.Config())
            item->SetParentID(h.Config()->GetID());
        EXPECT_TRUE(ParamConfigWriter::SaveParamConfig(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), h.Config(), 1));
    }

    // Saves the spare R part into the library folder. The returned id is what the adding by id
    // starts from.
    std::int64_t StoreR()
    {
        PartPtr const part = parts.GetPart(SheetPart::R);
        EXPECT_TRUE(PartManager::SaveNewPart(part, folder, 0));
        return part->GetID();
    }
    // Gives the running action as the wanted type. A wrong type records a failure and returns null
    // without ending the test, since a fatal assertion cannot be used in a function that returns a
    // value; callers therefore assert on the result again.
    template <typename Action>
    boost::shared_ptr<Action> Current()
    {
        auto action = boost::dynamic_pointer_cast<Action>(editor.GetActionObject());
        EXPECT_TRUE(action);
        return action;
    }
    CommandList& Undos() { return *h.Bed().Commands().GetUndoCommands(); }

    EditorHarness h;
    // Initialized from the harness, so the harness has to stay declared before it.
    PartLayoutEditor& editor = h.Editor();
    SheetFixture parts; // parts not on the harness's sheet, to store
    FolderNodePtr folder;
};

// Each click files its own command and at once picks up a new copy, so three clicks leave three
// placements, three commands and a fourth copy that is not on the sheet.
TEST_F(AddingPlacements, ThreeClicksAddThreePartsAndAFourthCopyIsCarried)
{
    std::int64_t const id = StoreR();
    editor.AddPartPmt(id, h.Config()->GetID());
    auto add = Current<AddPartPlacementFromDatacenterAction>();
    ASSERT_TRUE(add && add->HasCarriedPartPmts());
    h.Move(0, 0);
    EXPECT_EQ(h.LastPrompt(), AddPartPlacementActionBase::PositionPrompt);
    // Cleared after the first move, so that the log compared below holds only what the moves and
    // clicks of the loop send.
    h.Messenger().Clear();
    for (double x : {100.0, 300.0, 500.0}) {
        h.Move(x, 200);
        h.Click(x, 200);
    }
    ASSERT_EQ(editor.GetPartPmts()->size(), 3u);
    EXPECT_EQ(editor.GetPartInsts()->size(), 3u);
    // The part's centre follows the pointer, so the second click, at x 300, leaves a box centred
    // on 300.
    EXPECT_NEAR(editor.GetPartPmts()->at(1)->GetRectBox().GetCenterPt().X(), 300, 1e-9);
    ASSERT_EQ(Undos().size(), 3u);
    for (auto const& command : Undos())
        EXPECT_EQ(command->GetCommandName(), "Add Part");
    ASSERT_TRUE(add->HasCarriedPartPmts()) << "a fourth copy";
    PartPlacementPtr const fourth = add->GetMovPartPmts()->at(0);
    // The carried copy has an id already, but the sheet does not know it until a click places it.
    EXPECT_FALSE(editor.GetPartPmts()->GetPartPlacementByID(fourth->GetID()));
    // The messages of one click in their order. The whole log must be these three repeated three
    // times, nine in all, so an additional or swapped message fails the test too.
    std::vector<SheetMessage> const perClick{
        {Way::SendCurrent, 14990, 0, {}},
        {Way::SendDocument, 14991, 0, {}},
        {Way::SendDocument, 14980, 0, {}},
    };
    std::vector<SheetMessage> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), perClick.begin(), perClick.end());
    EXPECT_EQ(h.Messenger().Log(), expected);

    // The undo takes back a placement together with its instance, from three to two of each. The
    // running action is then brought up to date through the editor.
    h.Bed().Commands().Undo(Undos().back());
    editor.UpdateActionForUndoRedo();
    EXPECT_EQ(editor.GetPartPmts()->size(), 2u);
    EXPECT_EQ(editor.GetPartInsts()->size(), 2u);
}

// The part is still added when no set was made for the configuration: it is carried with a new set
// whose boundary feature refers to the placed part's own loops. Nothing of this may reach the
// stored file.
TEST_F(AddingPlacements, APartWithoutASetForTheConfigurationGetsAFreshOneOnItsOwnLoopsAndItsFileStays)
{
    std::int64_t const id = StoreR();
    std::string const before = Bytes(QvFileHelper::GetPartDBPath(id));
    // Another configuration of the library: the stored part has no set made for it.
    ParamConfigPtr const other = CutRules::Config();
    other->SetParentID(h.Config()->GetParentID());
    for (ParamConfigItemPtr const& item : *other)
        item->SetParentID(other->GetID());
    ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), other, 1));
    std::int64_t camId = -1, expId = -1;
    // Checks the starting condition. With a set already stored for this configuration the test
    // would not reach the case it is for.
    ASSERT_EQ(PartManager::HasCamDatasetA(id, other->GetID(), camId, expId), 0);

    editor.AddPartPmt(id, other->GetID());
    auto add = Current<AddPartPlacementFromDatacenterAction>();
    ASSERT_TRUE(add && add->HasCarriedPartPmts());
    PartPlacementPtr const carried = add->GetMovPartPmts()->at(0);
    PatternLoopCutFeaturePtr const boundary = carried->GetCamData()->GetBoundaryLoopFeature();
    ASSERT_TRUE(boundary) << "the set's features name the placed part's loops";
    PatternLoopListPtr const loops = carried->GetPart()->GetCadData()->GetPatternLoopList();
    // Compares the loop objects themselves, not their geometry: an equal loop of another copy of
    // the part would fail here.
    EXPECT_EQ(boundary->GetPatternLoop(), loops->at(static_cast<size_t>(loops->GetBoundaryLoop())));
    EXPECT_NEAR(PartPmtMoveBase::GetToolWidth(*carried), 0.2, 1e-9);
    h.Click(200, 200);
    EXPECT_EQ(editor.GetPartPmts()->size(), 1u);
    EXPECT_EQ(Bytes(QvFileHelper::GetPartDBPath(id)), before) << "the part's file is unchanged";
}

// In recording mode a click that places a part also adds an event to the test case, so two clicks
// give two events with the same comment, which says that the number of part placements on the view
// is to be verified.
TEST_F(AddingPlacements, WhileRecordingEachClickAppendsTheCountCheck)
{
    // Declared before the scope that is given its address, so that it is destroyed after it.
    ApplicationCore core;
    ScopedApplicationCore scope(&core);
    core.SetAppRunningMode(APP_RUNNING_RECORDING);
    editor.AddPartPmt(StoreR(), h.Config()->GetID());
    h.Click(100, 200);
    h.Click(300, 200);
    TestCaseEventList const& events = *core.GetTestCase()->GetTestCaseEvents();
    ASSERT_EQ(events.size(), 2u);
    for (auto const& event : events)
        EXPECT_EQ(event->GetComment(), "验证视图上零件放置对象的个数。");
}

// A placed part is an obstacle for the next one. When an undo removes it, regions and outer stick
// data worked out with it on the sheet no longer hold, and a part stuck to it has to come free.
TEST_F(AddingPlacements, AnUndoWhileAddingRecomputesTheRegionsEmptiesTheOuterCacheAndFreesTheParts)
{
    h.SheetEdit().IsEnableDistDetect(1);
    h.SheetEdit().SetPartDistance(5);
    h.SheetEdit().SetSheetMargin(8);
    h.SheetEdit().SetStickDistance(10);
    h.SheetEdit().SetEscapeDistance(20);
    editor.AddPartPmt(StoreR(), h.Config()->GetID());
    auto add = Current<AddPartPlacementFromDatacenterAction>();
    ASSERT_TRUE(add);
    h.Move(300, 200);
    h.Click(300, 200); // R at (250..350, 180..220)
    RemnantRegionListPtr const before = add->GetRemnantRegions();
    h.Move(300, 247); // 2 above the stop 5 over the placed R
    // The stop for the carried centre is y 245: the placed R's top at 220, the distance 5 and half
    // the part's height, 20. The pointer at 247 is 2 away, well within the stick distance of 10.
    ASSERT_TRUE(add->IsStuck());
    EXPECT_GT(add->OuterStickCacheSize(), 0u);
    size_t const inner = add->InnerStickCacheSize();

    h.Bed().Commands().Undo(Undos().back());
    editor.UpdateActionForUndoRedo();
    EXPECT_TRUE(editor.GetPartPmts()->empty());
    EXPECT_NE(add->GetRemnantRegions(), before) << "computed afresh";
    EXPECT_EQ(add->OuterStickCacheSize(), 0u);
    EXPECT_EQ(add->InnerStickCacheSize(), inner) << "left as it was";
    EXPECT_FALSE(add->IsStuck());
}

// An id without a stored file leads to one message that names the expected path, and the sheet
// stays empty even if the user clicks afterwards.
TEST_F(AddingPlacements, AMissingPartFileGivesTheMessageAndNothingIsCarried)
{
    h.Messenger().Clear();
    editor.AddPartPmt(987654, h.Config()->GetID());
    // Cast directly and not through Current, because the test leaves open whether the action still
    // runs. If it does, it must carry nothing and a click must add nothing.
    auto add = boost::dynamic_pointer_cast<AddPartPlacementFromDatacenterAction>(editor.GetActionObject());
    if (add) {
        EXPECT_FALSE(add->HasCarriedPartPmts());
        h.Click(100, 100);
    }
    EXPECT_TRUE(editor.GetPartPmts()->empty());
    std::vector<std::string> const texts = h.Messages().Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(QvFileHelper::GetPartDBPath(987654).string()), std::string::npos) << texts[0];
    ASSERT_FALSE(h.Messenger().Log().empty());
    EXPECT_EQ(h.Messenger().Log().front(), (SheetMessage{Way::Post, 14997, 3, {}}));
}

// Here the parts are handed over as items with matrices and reach the library only when the first
// click places them.
class AddingFromADrawing : public AddingPlacements {
protected:
    PartItemListPtr Items()
    {
        auto items = boost::make_shared<PartItemList>();
        items->push_back(boost::make_shared<PartItem>(parts.GetPart(SheetPart::R), parts.GetCamData(SheetPart::R)));
        return items;
    }
    // Two further copies of R, keyed by its part id and shifted by 100 and 200 in y. With the item
    // itself that makes three placements.
    std::map<std::int64_t, std::vector<Matrix2D>> TwoMore() const
    {
        Matrix2D a, b;
        a.SetTransfer(Vector2D(0, 100));
        b.SetTransfer(Vector2D(0, 200));
        return {{parts.GetPart(SheetPart::R)->GetID(), {a, b}}};
    }
};

// One click places the whole group: the part is stored once, while the sheet gets three placements
// and the undo list three commands. Unlike with a single carried placement, nothing is carried
// afterwards.
TEST_F(AddingFromADrawing, OneItemWithTwoMatricesCarriesThreeAndTheFirstClickStoresThePartOnce)
{
    size_t const stored = folder->GetSubItemList()->size();
    editor.AddPartPmt(Items(), TwoMore(), folder);
    auto add = Current<AddPartPlacementFromDxfdwgAction>();
    ASSERT_TRUE(add);
    // Kept in a local because the ids are compared after the click, when the action carries
    // nothing any more.
    PartPlacementListPtr const carried = add->GetMovPartPmts();
    ASSERT_EQ(carried->size(), 3u);
    // The first placement is unshifted and the third has the matrix of 200, so their lower edges
    // lie 200 apart.
    EXPECT_NEAR(carried->at(2)->GetRectBox().GetYMin() - carried->at(0)->GetRectBox().GetYMin(), 200, 1e-9);
    h.Messenger().Clear();
    h.Click(500, 250);
    EXPECT_TRUE(add->ArePartsSaved());
    EXPECT_EQ(folder->GetSubItemList()->size(), stored + 1);
    EXPECT_TRUE(std::filesystem::exists(QvFileHelper::GetPartDBPath(parts.GetPart(SheetPart::R)->GetID())));
    EXPECT_EQ(editor.GetPartPmts()->size(), 3u);
    EXPECT_EQ(Undos().size(), 3u);
    std::vector<SheetMessage> const log = h.Messenger().Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(),
              (SheetMessage{Way::Post, 14998, 0,
                            {carried->at(0)->GetID(), carried->at(1)->GetID(), carried->at(2)->GetID()}}));
    // Sent once for the click, not once for each of the three placements.
    EXPECT_EQ(Count(log, 14980), 1);
    EXPECT_FALSE(add->HasCarriedPartPmts());
}

// A single placement is followed by a new copy after each click. The second click must use the
// part stored by the first: the folder grows by one, the sheet by two.
TEST_F(AddingFromADrawing, WithOneCarriedPlacementASecondClickDoesNotStoreAgain)
{
    size_t const stored = folder->GetSubItemList()->size();
    editor.AddPartPmt(Items(), {}, folder);
    auto add = Current<AddPartPlacementFromDxfdwgAction>();
    ASSERT_TRUE(add);
    ASSERT_EQ(add->GetMovPartPmts()->size(), 1u);
    h.Click(200, 200);
    h.Click(400, 200);
    EXPECT_EQ(folder->GetSubItemList()->size(), stored + 1);
    EXPECT_EQ(editor.GetPartPmts()->size(), 2u);
    EXPECT_TRUE(add->HasCarriedPartPmts());
}

// The missing folder makes the store fail at the click. The failure must leave the sheet and the
// undo list untouched and give a single message with the part's name.
TEST_F(AddingFromADrawing, AStoreThatFailsNamesThePartAndAddsNothing)
{
    editor.AddPartPmt(Items(), {}, FolderNodePtr()); // no folder to store into
    auto add = Current<AddPartPlacementFromDxfdwgAction>();
    ASSERT_TRUE(add);
    h.Click(200, 200);
    EXPECT_FALSE(add->ArePartsSaved());
    EXPECT_TRUE(editor.GetPartPmts()->empty());
    EXPECT_TRUE(Undos().empty());
    std::vector<std::string> const texts = h.Messages().Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(parts.GetPart(SheetPart::R)->GetName()), std::string::npos) << texts[0];
    EXPECT_TRUE(add->HasCarriedPartPmts()) << "the parts are still carried";
}

} // namespace
} // namespace Quorvant
