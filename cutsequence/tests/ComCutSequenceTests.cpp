// Common-cut groups and their sequences: the group list's lookups, the group's clone, and the
// cut points, loops and clone of a sequence that cuts one part instance of a group.
#include "cutsequence/ComCutGroupList.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometrybase/GeomLoop.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopNode.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Checks how common-cut groups are found and copied, and how a sequence works out its geometry
// from a group and the ID of one part instance. Each test places parts on the sheet first and then
// builds groups over the resulting instances. Sequence tests get their group from the fixture,
// while the list test builds smaller, overlapping ones. Shared or copied ownership is checked by
// comparing pointers, computed points by distance within a tolerance.
class ComCutSequences : public ::testing::Test {
protected:
    // Place the parts before calling this: a sequence names its part instance by ID, and that
    // instance has to be in the group.
    ComCutGroupPtr Group()
    {
        return boost::make_shared<ComCutGroup>(m_sheet.Instances(), AvoidDataPtr(), DIRECTION_CCW, 1.0, 0.2, false);
    }
    SequenceSheet m_sheet;
};

// Gives each group a list of its own that holds the sheet's instance pointers, so groups can cover
// part of the sheet or overlap on the same instance.
ComCutGroupPtr GroupOf(std::vector<PartInstancePtr> const& instances)
{
    auto list = boost::make_shared<PartInstanceList>();
    list->insert(list->end(), instances.begin(), instances.end());
    return boost::make_shared<ComCutGroup>(list, AvoidDataPtr(), DIRECTION_CW, 0.5, 0.2, true);
}

} // namespace

TEST_F(ComCutSequences, TheGroupListFindsGroupsAndFillsAGapWithTheLast)
{
    PartPtr const part = SheetFixture::RectanglePart(20, 10);
    for (int i = 0; i < 5; ++i)
        m_sheet.Layout().Place(part, Point2D(30.0 * i, 0));
    ComCutGroupList groups;
    groups.push_back(GroupOf({m_sheet.Instance(0), m_sheet.Instance(1)}));
    groups.push_back(GroupOf({m_sheet.Instance(2)}));
    // Instance 1 is now in two groups, at indexes 0 and 2. The lookup below has to return 0, so
    // the first match in list order wins.
    groups.push_back(GroupOf({m_sheet.Instance(3), m_sheet.Instance(1)}));
    groups.push_back(GroupOf({m_sheet.Instance(4)}));

    EXPECT_EQ(groups.GetComCutGroupIndex(m_sheet.Instance(1)->GetID()), 0);
    EXPECT_EQ(groups.GetGroupByPartInstID(m_sheet.Instance(3)->GetID()), groups[2]);
    // An unknown ID is an ordinary result, not an error: the index lookup gives -1 and the pointer
    // lookups give null.
    EXPECT_EQ(groups.GetComCutGroupIndex(9999), -1);
    EXPECT_FALSE(groups.GetGroupByPartInstID(9999));
    EXPECT_EQ(groups.GetItemByID(groups[1]->GetID()), groups[1]);
    EXPECT_FALSE(groups.GetItemByID(-5));

    // Both pointers are taken before the removal, because it changes which group sits at which
    // index.
    ComCutGroupPtr const last = groups[3], first = groups[0];
    // Removing index 1 of four puts the former index 3 there instead of moving index 2 down. List
    // order is not kept, so an index held across a removal may name another group.
    groups.RemoveNodeByID(groups[1]->GetID());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], first);
    EXPECT_EQ(groups[1], last);
    groups.RemoveNodeByID(-5);
    EXPECT_EQ(groups.size(), 3u);
}

TEST_F(ComCutSequences, TheGroupsCloneSharesThePartInstances)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(20, 10), Point2D(0, 0));
    auto avoid = boost::make_shared<AvoidData>();
    avoid->avoidDis = 3.5;
    ComCutGroup const group(m_sheet.Instances(), avoid, DIRECTION_CW, 0.7, 0.25, true);
    auto const copy = boost::dynamic_pointer_cast<ComCutGroup>(group.Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetID(), group.GetID());
    // Pointer equality: original and clone use one list object, so a change to that list through
    // either group shows in both.
    EXPECT_EQ(copy->GetPartInstances(), group.GetPartInstances());
    ASSERT_TRUE(copy->GetAvoidData());
    // The avoid data, unlike the instance list, is a separate object with equal values, so editing
    // the clone's settings leaves the original's alone.
    EXPECT_NE(copy->GetAvoidData(), avoid);
    EXPECT_EQ(copy->GetAvoidData()->avoidDis, 3.5);
    EXPECT_EQ(copy->m_cutDir, DIRECTION_CW);
    EXPECT_EQ(copy->m_overCut, 0.7);
    EXPECT_EQ(copy->m_toolWidth, 0.25);
    EXPECT_TRUE(copy->m_cStyleCut);
    // Avoid data is optional, so cloning has to carry a null pointer through instead of copying
    // what it points to.
    ComCutGroup const bare(m_sheet.Instances(), AvoidDataPtr(), DIRECTION_CCW, 0, 0.2, false);
    EXPECT_FALSE(boost::dynamic_pointer_cast<ComCutGroup>(bare.Clone())->GetAvoidData());
}

TEST_F(ComCutSequences, OwnStartZeroCutsFromTheOuterLoopsStartCut)
{
    PartPtr const plate = SheetFixture::HolePlatePart(60, 40, HoleGrid());
    m_sheet.Layout().Place(plate, Point2D(0, 0));
    m_sheet.Layout().Place(plate, Point2D(100, 0));
    // The second placement is used so that a sequence that simply took the group's first instance
    // would fail the point checks.
    PartInstancePtr const instance = m_sheet.Instance(1);
    ComCutSequence const sequence(Group(), instance->GetID());
    LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(instance);

    EXPECT_EQ(sequence.GetCutSequenceType(), CUTSEQ_COM_CUT_SEQUENCE);
    EXPECT_EQ(sequence.IsCutPart(), 1);
    EXPECT_LT(sequence.GetFirstCutPt().DistanceTo(LoopInstManager::GetPiercePt(outer.get())), 1e-12);
    EXPECT_LT(sequence.GetLastCutPt().DistanceTo(LoopInstManager::GetUnPiercePt(outer.get(), 1)), 1e-12);
    ASSERT_TRUE(sequence.GetLoopHasLead());
    EXPECT_EQ(sequence.GetLoopHasLead()->GetLoopID(), outer->GetLoopID());
    ASSERT_EQ(sequence.GetLoopInstList()->size(), 1u);
    EXPECT_EQ(sequence.GetLoopInstList()->front()->GetLoopID(), outer->GetLoopID());
    ASSERT_EQ(sequence.GetPartInsts()->size(), 1u);
    EXPECT_EQ(sequence.GetPartInsts()->front(), instance);

    EXPECT_EQ(sequence.LoopHasBeenCut(SequenceSheet::LoopOf(instance, 0).get()), 1);
    EXPECT_EQ(sequence.LoopHasBeenCut(SequenceSheet::LoopOf(instance, 1).get()), 0);
    // Both placements come from the same plate, so matching has to consider the part instance as
    // well as the loop within the part.
    EXPECT_EQ(sequence.LoopHasBeenCut(SequenceSheet::LoopOf(m_sheet.Instance(0), 0).get()), 0);
    EXPECT_EQ(sequence.LoopHasBeenCut(nullptr), 0);

    // A default-constructed sequence has no group, so its getters have to cope with that: an empty
    // loop list and a default point.
    ComCutSequence const loaded;
    EXPECT_FALSE(loaded.GetComCutGroup());
    EXPECT_EQ(loaded.GetPartInstID(), 0);
    EXPECT_EQ(loaded.GetLoopInstList()->size(), 0u);
    EXPECT_LT(loaded.GetFirstCutPt().DistanceTo(Point2D()), 1e-12);
}

TEST_F(ComCutSequences, OwnStartOnePointsLieOnTheTurnedPlacement)
{
    // 100 x 50 turned a quarter turn about its origin and moved to (200, 100): the outline is
    // x 150..200, y 100..200, and its side midpoints are these.
    m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(200, 100), std::numbers::pi / 2);
    PartInstancePtr const instance = m_sheet.Instance(0);
    ComCutSequence sequence(Group(), instance->GetID());
    IPatternLoopPtr const boundary = LoopInstManager::GetOuterLoopInst(instance)->CachedLoop();
    ASSERT_GE(boundary->GetLoopNodes()->size(), 2u);
    // With 1 here the cut points come from the pattern IDs and positions set below, not from the
    // outer loop's start cut.
    sequence.m_ownStart = 1;
    sequence.m_startPatID = boundary->GetLoopNodes()->at(0)->GetPattern()->GetID();
    sequence.m_endPatID = boundary->GetLoopNodes()->at(1)->GetPattern()->GetID();
    sequence.m_startPos.SetIndex(0);
    // The value is a fraction, not a number out of 100: 0.5 is halfway along the side.
    sequence.m_startPos.SetPercent(0.5);
    sequence.m_endPos = sequence.m_startPos;

    std::vector<Point2D> const midpoints = {Point2D(175, 100), Point2D(200, 150), Point2D(175, 200), Point2D(150, 150)};
    // Any of the four midpoints will do, so the test does not depend on which side the loop's
    // first node describes.
    auto const onMidpoint = [&](const Point2D& p) {
        for (const Point2D& m : midpoints) {
            if (p.DistanceTo(m) < 1e-9)
                return true;
        }
        return false;
    };
    Point2D const first = sequence.GetFirstCutPt(), last = sequence.GetLastCutPt();
    EXPECT_TRUE(onMidpoint(first)) << first.X() << ", " << first.Y();
    EXPECT_TRUE(onMidpoint(last)) << last.X() << ", " << last.Y();
    // Neighbouring midpoints are about 55.9 apart (25 by 50), so this fails only if both ends
    // resolve to the same side.
    EXPECT_GT(first.DistanceTo(last), 1.0);
    // Without a lead the loop is still listed as cut by the sequence.
    EXPECT_FALSE(sequence.GetLoopHasLead());
    EXPECT_EQ(sequence.GetLoopInstList()->size(), 1u);

    // A part edited after saving no longer holds the pattern.
    sequence.m_startPatID = 987654321;
    // Each end is resolved by its own ID: a missing start pattern gives a default point, while the
    // end point stays valid.
    EXPECT_LT(sequence.GetFirstCutPt().DistanceTo(Point2D()), 1e-12);
    EXPECT_TRUE(onMidpoint(sequence.GetLastCutPt()));
}

TEST_F(ComCutSequences, TheCloneKeepsTheGroupAndCopiesTheTracePoints)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(20, 10), Point2D(0, 0));
    ComCutSequence sequence(Group(), m_sheet.Instance(0)->GetID());
    sequence.GetTracePts()->push_back(Point2D(1, 2));
    sequence.SetTracePtState(1);
    sequence.m_ownStart = 1;
    // These IDs match no pattern on purpose, since cloning copies them as plain values without
    // looking them up.
    sequence.m_startPatID = 11;
    sequence.m_endPatID = 12;
    sequence.m_endPos.SetPercent(0.25);
    auto const copy = boost::dynamic_pointer_cast<ComCutSequence>(sequence.Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetID(), sequence.GetID());
    // The clone refers to the same group object, whereas its trace points are a separate list that
    // can be edited independently.
    EXPECT_EQ(copy->GetComCutGroup(), sequence.GetComCutGroup());
    EXPECT_EQ(copy->GetPartInstID(), sequence.GetPartInstID());
    EXPECT_NE(copy->GetTracePts(), sequence.GetTracePts());
    ASSERT_EQ(copy->GetTracePts()->size(), 1u);
    EXPECT_EQ(copy->GetTracePts()->front().Y(), 2.0);
    EXPECT_EQ(copy->GetTracePtState(), 1);
    EXPECT_EQ(copy->m_ownStart, 1);
    EXPECT_EQ(copy->m_startPatID, 11);
    EXPECT_EQ(copy->m_endPatID, 12);
    EXPECT_EQ(copy->m_endPos.GetPercent(), 0.25);
}
