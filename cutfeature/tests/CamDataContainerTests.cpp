/*
 * Checks how the containers of a part's cut features report changes, find entries, gather
 * features, copy themselves and drop entries. The fixture supplies two loops, and its list holds
 * the boundary's set at index 0 and the hole's at index 1, with the flags cleared. A typical test
 * changes one feature or list and then looks at flags, time stamps, ids or pointers from the
 * container above it. Warnings go to a headless sink, where a test can read them back.
 */
#include "support/CutLoopFactory.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PartCamDataList.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "geometryfeature/PatternLoopList.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;
using Quorvant::Testing::CutLoopFactory;

namespace {

struct CamDataContainers : ::testing::Test {
    CamDataContainers() : scoped(sink) { sink->SetEchoToStderr(false); }

    // A feature list of the boundary and a hole, everything cleared.
    PatternLoopCutFeatureListPtr TwoLoopList()
    {
        auto list = boost::make_shared<PatternLoopCutFeatureList>();
        list->push_back(boost::make_shared<PatternLoopCutFeature>(boundary));
        list->push_back(boost::make_shared<PatternLoopCutFeature>(hole));
        Clear(*list);
        return list;
    }
    // A container counts as modified when something below it is, so clearing the top flag alone
    // would not do and each level is cleared in turn. Only the condition list may be missing; the
    // other features are dereferenced unchecked, so this cannot be called on a list with an
    // emptied start cut.
    static void Clear(PatternLoopCutFeatureList& list)
    {
        list.SetModified(0);
        for (auto const& set : list) {
            set->SetModified(0);
            set->GetLoopTool()->SetModified(0);
            if (auto conditions = set->GetLoopTool()->GetCondNodeList())
                conditions->SetModified(0);
            set->GetLoopStartCutData()->SetModified(0);
            set->GetLoopMicroJoint()->SetModified(0);
            set->GetLoopMicroJoint()->GetMicroJointList()->SetModified(0);
            set->GetLoopCorner()->SetModified(0);
            set->GetLoopCorner()->GetCornerList()->SetModified(0);
        }
    }

    // Members are initialised in the order declared, so sink must stay above scoped, which is
    // constructed from it, and factory above the two loops it makes.
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
    CutLoopFactory factory;
    IPatternLoopPtr boundary = factory.LBoundary();
    IPatternLoopPtr hole = factory.Circle(Point2D(20, 20), 5);
};

} // namespace

TEST_F(CamDataContainers, NewSetHasFourFeaturesOnItsLoop)
{
    PatternLoopCutFeature set(hole);
    ASSERT_TRUE(set.GetLoopTool() && set.GetLoopStartCutData() && set.GetLoopMicroJoint() && set.GetLoopCorner());
    EXPECT_EQ(set.GetLoopTool()->GetPatternLoop(), hole);
    EXPECT_EQ(set.GetLoopStartCutData()->GetPatternLoop(), hole);
    EXPECT_EQ(set.GetLoopMicroJoint()->GetPatternLoop(), hole);
    EXPECT_EQ(set.GetLoopCorner()->GetPatternLoop(), hole);

    set.SetModified(0);
    set.SetLoopTool(boost::make_shared<PatternLoopTool>(hole));
    // The qualified call reads the set's own flag. The set's IsModified would also look at the new
    // tool, whose flag is not cleared here.
    EXPECT_FALSE(set.QvData::IsModified()) << "setters never flag the set";
}

TEST_F(CamDataContainers, ModifiedAndStampLookDownToEachFeature)
{
    auto list = TwoLoopList();
    PartCamData camData;
    camData.SetLoopFeatureList(list);
    // Storing the list may leave a flag on the CAM data itself, so it is cleared before the
    // checks; the features below were already cleared by TwoLoopList.
    camData.SetModified(0);
    EXPECT_EQ(camData.GetParamConfigID(), -1);
    EXPECT_FALSE(camData.IsModified());

    using Touch = void (*)(PatternLoopCutFeature&);
    Touch const touches[] = {
        [](PatternLoopCutFeature& s) { s.GetLoopTool()->SetModified(1); },
        [](PatternLoopCutFeature& s) { s.GetLoopStartCutData()->SetModified(1); },
        [](PatternLoopCutFeature& s) { s.GetLoopMicroJoint()->SetModified(1); },
        [](PatternLoopCutFeature& s) { s.GetLoopCorner()->SetModified(1); },
    };
    // Each round clears all flags and touches one feature of the hole's set only. The change must
    // show in that set, the list and the CAM data, while the boundary's set at index 0 stays
    // unmodified.
    for (Touch touch : touches) {
        Clear(*list);
        int64_t const before = camData.GetLatestModifyTimeStamp();
        touch(*list->at(1));
        EXPECT_TRUE(list->at(1)->IsModified());
        EXPECT_FALSE(list->at(0)->IsModified());
        EXPECT_TRUE(list->IsModified());
        EXPECT_TRUE(camData.IsModified());
        // Not strictly greater, since two changes close together may get the same stamp. The next
        // check is the sharper one: the CAM data must report exactly the stamp of the set that was
        // touched.
        EXPECT_GE(camData.GetLatestModifyTimeStamp(), before);
        EXPECT_EQ(camData.GetLatestModifyTimeStamp(), list->at(1)->GetLatestModifyTimeStamp());
    }

    // The list of CAM data sets keeps the plain flag.
    PartCamDataList sets;
    // The copy shares the feature list, where the corner touched in the last round is still
    // flagged, so it counts as modified without another change.
    auto shared = boost::make_shared<PartCamData>(camData);
    sets.push_back(shared);
    sets.SetModified(0);
    EXPECT_TRUE(shared->IsModified());
    EXPECT_FALSE(sets.IsModified());
}

TEST_F(CamDataContainers, LookupsCompareLoopIds)
{
    auto list = TwoLoopList();
    // A separate loop object that is given the hole's id. Finding the hole's set through it proves
    // that the pointer is not what is compared.
    IPatternLoopPtr twin = factory.Circle(Point2D(20, 20), 5);
    twin->SetID(hole->GetID());
    EXPECT_EQ(list->FindByPatternLoop(twin), list->at(1));
    EXPECT_EQ(list->FindByPatternLoop(hole), list->at(1));
    EXPECT_EQ(list->FindByPatternLoopID(boundary->GetID()), list->at(0));
    EXPECT_FALSE(list->FindByPatternLoopID(-5));
    EXPECT_TRUE(sink->Messages().empty()) << "a miss is not reported";

    EXPECT_EQ(list->GetBoundaryLoopFeature(), list->at(0));
    // With the boundary's set gone only the hole's is left, so the boundary lookup returns nothing
    // and, unlike the id lookup above, reports it.
    list->erase(list->begin());
    EXPECT_FALSE(list->GetBoundaryLoopFeature());
    EXPECT_EQ(sink->LastText(), DebugWarner::Text("54876"));

    PartCamDataList sets;
    sets.push_back(boost::make_shared<PartCamData>());
    sets.push_back(boost::make_shared<PartCamData>());
    EXPECT_EQ(sets.GetPartCamDataByID(sets[1]->GetID()), sets[1]);
    EXPECT_EQ(sets.GetPartCamDataIndex(sets[1].get()), 1);
    // The copy has another address but keeps the id, so it is found at index 1 although it is not
    // in the list itself.
    PartCamData copy(*sets[1]);
    EXPECT_EQ(sets.GetPartCamDataIndex(&copy), 1) << "found by id";

    // Emptied so that the count of 2 at the end covers just the two misses that follow, one
    // message each.
    sink->Clear();
    EXPECT_FALSE(sets.GetPartCamDataByID(-7));
    EXPECT_EQ(sink->LastText(), DebugWarner::Text("78478"));
    PartCamData stranger;
    EXPECT_EQ(sets.GetPartCamDataIndex(&stranger), -1);
    EXPECT_EQ(sink->LastText(), DebugWarner::Text("39015"));
    EXPECT_EQ(sink->Messages().size(), 2u);
}

TEST_F(CamDataContainers, GatheredListsShareFeaturesWithNewIds)
{
    PartCamData camData;
    camData.SetLoopFeatureList(TwoLoopList());
    auto const& list = camData.GetLoopFeatureList();

    auto tools = list->GetLoopToolList();
    auto cuts = camData.GetLoopStartCutDataList();
    auto joints = camData.GetLoopMicroJointList();
    auto corners = camData.GetLoopCornerList();
    ASSERT_EQ(tools->size(), 2u);
    ASSERT_EQ(cuts->size(), 2u);
    ASSERT_EQ(joints->size(), 2u);
    ASSERT_EQ(corners->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(tools->at(i), list->at(i)->GetLoopTool());
        EXPECT_EQ(cuts->at(i), list->at(i)->GetLoopStartCutData());
        EXPECT_EQ(joints->at(i), list->at(i)->GetLoopMicroJoint());
        EXPECT_EQ(corners->at(i), list->at(i)->GetLoopCorner());
    }
    // Each call builds a fresh list with its own id, even though the features inside are the same
    // objects.
    EXPECT_NE(cuts->GetID(), camData.GetLoopStartCutDataList()->GetID());
    EXPECT_NE(joints->GetID(), camData.GetLoopMicroJointList()->GetID());
    EXPECT_NE(corners->GetID(), camData.GetLoopCornerList()->GetID());

    // Written through the gathered list and read back through the set, which shows that no feature
    // was copied on the way.
    cuts->at(0)->SetLoopCutSide(LOOP_CUT_SIDE_RIGHT);
    EXPECT_EQ(list->at(0)->GetLoopStartCutData()->GetLoopCutSide(), LOOP_CUT_SIDE_RIGHT);
}

TEST_F(CamDataContainers, CloneIsDeepOnTheSameLoops)
{
    PartCamData camData;
    camData.SetParamConfigID(42);
    camData.SetLoopFeatureList(TwoLoopList());
    auto const& source = camData.GetLoopFeatureList();
    // Marks the source list so that the check below can tell that its clone does not take over the
    // parent id.
    source->SetParentID(9);

    auto clone = boost::dynamic_pointer_cast<PartCamData>(camData.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), camData.GetID());
    EXPECT_EQ(clone->GetParamConfigID(), 42);
    auto const& cloned = clone->GetLoopFeatureList();
    ASSERT_EQ(cloned->size(), 2u);
    EXPECT_NE(cloned->GetID(), source->GetID());
    EXPECT_NE(cloned->GetParentID(), 9);
    for (size_t i = 0; i < 2; ++i) {
        auto const& a = source->at(i);
        auto const& b = cloned->at(i);
        EXPECT_NE(a->GetID(), b->GetID());
        // The geometry is the one thing shared: a clone gets its own features but refers to the
        // same loop objects.
        EXPECT_EQ(a->GetPatternLoop(), b->GetPatternLoop());
        EXPECT_NE(a->GetLoopTool(), b->GetLoopTool());
        EXPECT_NE(a->GetLoopStartCutData()->GetID(), b->GetLoopStartCutData()->GetID());
        EXPECT_NE(a->GetLoopMicroJoint(), b->GetLoopMicroJoint());
        EXPECT_NE(a->GetLoopCorner(), b->GetLoopCorner());
    }
    // The side is changed in the clone alone; the source must still have the left side it started
    // with.
    cloned->at(1)->GetLoopStartCutData()->SetLoopCutSide(LOOP_CUT_SIDE_RIGHT);
    EXPECT_EQ(source->at(1)->GetLoopStartCutData()->GetLoopCutSide(), LOOP_CUT_SIDE_LEFT);

    // A copy shares the list.
    PartCamData copy(camData);
    EXPECT_EQ(copy.GetID(), camData.GetID());
    EXPECT_EQ(copy.GetLoopFeatureList(), source);
    // Removing an entry through the copy also shortens the original's list from 2 to 1, because
    // both hold the same list object.
    copy.GetLoopFeatureList()->pop_back();
    EXPECT_EQ(source->size(), 1u);

    PartCamDataList sets;
    // The stored copy keeps camData's id, so comparing the clone with camData below does test for
    // a new id.
    sets.push_back(boost::make_shared<PartCamData>(camData));
    auto setsClone = boost::dynamic_pointer_cast<PartCamDataList>(sets.Clone());
    ASSERT_TRUE(setsClone && setsClone->size() == 1u);
    EXPECT_NE(setsClone->at(0)->GetID(), camData.GetID());
    EXPECT_NE(setsClone->at(0)->GetLoopFeatureList(), source);
}

TEST_F(CamDataContainers, DelUselessLoopFeatureFlagsTheList)
{
    auto list = TwoLoopList();
    auto loops = boost::make_shared<PatternLoopList>();
    // Put in the opposite order to the features, to show that order plays no part. Both loops are
    // still in use, so nothing is removed and the list must stay unflagged.
    loops->push_back(hole);
    loops->push_back(boundary);
    list->DelUselessLoopFeature(loops);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_FALSE(list->IsModified());

    // Index 1 is the boundary, so only the hole is still wanted. The boundary's set is dropped and
    // the hole's moves to index 0; its features are still cleared, so the flag comes from the
    // removal itself.
    loops->erase(loops->begin() + 1);
    list->DelUselessLoopFeature(loops);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->at(0)->GetPatternLoop(), hole);
    EXPECT_TRUE(list->IsModified());
}

TEST_F(CamDataContainers, EmptyStartCutIsSkipped)
{
    auto list = TwoLoopList();
    // From here one set has no start cut, and the flag, the time stamp, cloning and gathering must
    // all cope with the null pointer.
    list->at(0)->SetLoopStartCutData(PatternLoopStartCutPtr());
    EXPECT_FALSE(list->at(0)->IsModified());
    EXPECT_GT(list->at(0)->GetLatestModifyTimeStamp(), 0);

    auto clone = boost::dynamic_pointer_cast<PatternLoopCutFeatureList>(list->Clone());
    ASSERT_TRUE(clone);
    // The clone keeps the gap rather than filling it with a new start cut.
    EXPECT_FALSE(clone->at(0)->GetLoopStartCutData());
    EXPECT_TRUE(clone->at(1)->GetLoopStartCutData());

    auto cuts = list->GetLoopStartCutDataList();
    // The gathered list leaves the gap out, so its indexes no longer match the feature list: entry
    // 0 here belongs to set 1.
    ASSERT_EQ(cuts->size(), 1u);
    EXPECT_EQ(cuts->at(0), list->at(1)->GetLoopStartCutData());
}
