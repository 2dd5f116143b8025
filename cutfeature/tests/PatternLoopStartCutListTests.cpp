// Lists of start cuts: lookups, the two deletions (which reorder), the gathered points and
// leads, and the checks that several selected loops share a value.
#include "support/CutLoopFactory.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCutList.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Four circles centred at x = 0, 20, 40 and 60, each with its own start cut; the over-cuts are 0,
// 0.5, 1.0 and 1.5. The vector holds the same pointers as the list in insertion order, so a test
// can still name A to D after the list has reordered itself.
struct FourCuts {
    CutLoopFactory factory;
    PatternLoopStartCutList list;
    std::vector<PatternLoopStartCutPtr> cuts; // A, B, C, D

    FourCuts()
    {
        for (int i = 0; i < 4; ++i) {
            StdPatternLoopPtr const loop = factory.Circle(Point2D(20.0 * i, 0));
            cuts.push_back(CutLoopFactory::WithStart(
                loop, boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0),
                                                             0.5 * i, 1)));
            list.push_back(cuts.back());
        }
    }
    // Copies the pointers out, so that a comparison checks both the order and the identity of the
    // cuts.
    std::vector<PatternLoopStartCutPtr> Items() const { return {list.begin(), list.end()}; }
};

TEST(PatternLoopStartCutList, DeletionsMoveTheLastItemIntoTheGap)
{
    FourCuts f;
    auto const& c = f.cuts;
    f.list.DeleteByLoopID(c[1]->GetPatternLoop()->GetID());
    // B leaves slot 1 and D, the last item, takes its place: A, D, C. An index kept from before a
    // deletion may therefore point at another cut.
    EXPECT_EQ(f.Items(), (std::vector<PatternLoopStartCutPtr>{c[0], c[3], c[2]}));
    // An id that matches no loop leaves the list as it was.
    f.list.DeleteByLoopID(-5);
    EXPECT_EQ(f.list.size(), 3u);

    FourCuts g;
    auto const& d = g.cuts;
    IntegerListPtr ids(new IntegerList);
    ids->AddInt(d[0]->GetID());
    ids->AddInt(d[3]->GetID());
    // A is replaced by D, which is examined again and removed, then C fills the slot.
    g.list.DeleteByIDList(ids);
    // Steps: A B C D, then D B C, then C B. Moving on straight after filling slot 0 would have
    // skipped D and left it in the list.
    EXPECT_EQ(g.Items(), (std::vector<PatternLoopStartCutPtr>{d[2], d[1]}));
}

TEST(PatternLoopStartCutList, LookupsPointsAndLeads)
{
    FourCuts f;
    auto const& c = f.cuts;
    EXPECT_EQ(f.list.GetItemByID(c[2]->GetID()), c[2]);
    EXPECT_EQ(f.list.GetItemByLoopID(c[3]->GetPatternLoop()->GetID()), c[3]);
    // A failed lookup yields an empty pointer, which callers have to test.
    EXPECT_FALSE(f.list.GetItemByID(-1));
    EXPECT_FALSE(f.list.GetItemByLoopID(-1));

    auto const starts = f.list.GetAllStartCutPt();
    ASSERT_EQ(starts->size(), 4u);
    // The circle of radius 5 centred at x = 60 starts at its rightmost point, 60 + 5 = 65.
    EXPECT_EQ(starts->at(3), Point2D(65, 0));
    auto const ends = f.list.GetAllEndCutPt();
    ASSERT_EQ(ends->size(), 4u);
    // Cut A has over-cut 0, so its end coincides with its start.
    EXPECT_EQ(ends->at(0), Point2D(5, 0));
    EXPECT_NE(ends->at(3), starts->at(3)); // over-cut 1.5 along the circle
    auto const pairs = f.list.GetAllStaEndPtPair();
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[3].first, c[3]);
    // The point paired with each cut is its start: (65, 0), not the over-cut end that differs from
    // it.
    EXPECT_EQ(pairs[3].second, Point2D(65, 0));

    auto const ins = f.list.GetLeadList(LEAD_TYPE_IN);
    ASSERT_EQ(ins->size(), 4u);
    // The gathered leads are the cuts' own objects in list order, so changing one changes the cut.
    EXPECT_EQ(ins->at(1), c[1]->GetLeadIn());
    EXPECT_EQ(f.list.GetLeadList(LEAD_TYPE_OUT)->at(2), c[2]->GetLeadOut());
    // A lead type outside the enumeration gives an empty list, not a null pointer.
    EXPECT_TRUE(f.list.GetLeadList(static_cast<tagLeadType>(5))->empty());
}

TEST(PatternLoopStartCutList, SharedKindAndOverCut)
{
    PatternLoopStartCutList empty;
    // With nothing to contradict the question, an empty list answers 1 to both checks.
    EXPECT_EQ(empty.CheckSECutPtType(START_CUT_PT_CORNER), 1);
    EXPECT_EQ(empty.HasSameOverCut(3.0), 1);

    CutLoopFactory factory;
    PolygonPatternLoopPtr const open = factory.OpenPolyline();
    PatternLoopStartCutList opens;
    for (int i = 0; i < 2; ++i)
        opens.push_back(CutLoopFactory::WithStart(
            open, boost::make_shared<OpenLoopStartCutPt>(CutLoopFactory::PatternIdOf(open, 0), PatternPosition(0, 0))));
    // The open-loop points were given no over-cut, yet 3.0 is accepted: cuts of this kind do not
    // take part in the comparison.
    EXPECT_EQ(opens.HasSameOverCut(3.0), 1);
    EXPECT_EQ(opens.CheckSECutPtType(START_CUT_PT_OPEN_LOOP), 1);
    EXPECT_EQ(opens.CheckSECutPtType(START_CUT_PT_GEOMETRY), 0);

    PolygonPatternLoopPtr const rect = factory.RectPolygon();
    // Starts with the two open-loop cuts, so the over-cut checks below also run over items that
    // have to be passed over.
    PatternLoopStartCutList mixed(opens);
    auto addCut = [&](IPatternLoopStartCutPtPtr point) {
        PatternLoopStartCutPtr cut = boost::make_shared<PatternLoopStartCut>(rect);
        cut->SetLoopStartCutPt(point);
        mixed.push_back(cut);
    };
    addCut(boost::make_shared<GeometryStartCutPt>(1, PatternPosition(0, 0.5), 2.0, 1));
    addCut(boost::make_shared<CornerStartCutPt>(1, PatternPosition(0, 1), 2, PatternPosition(0, 0), 2.00009, 1));
    // 2.00009 is off by 0.00009 and counts as equal to 2.0, while 2.00011 further down is off by
    // 0.00011 and does not. The tolerance lies between them.
    EXPECT_EQ(mixed.HasSameOverCut(2.0), 1);
    EXPECT_EQ(mixed.CheckSECutPtType(START_CUT_PT_OPEN_LOOP), 0);
    addCut(boost::make_shared<GeometryStartCutPt>(1, PatternPosition(0, 0.5), 2.00011, 1));
    EXPECT_EQ(mixed.HasSameOverCut(2.0), 0);
}

TEST(PatternLoopStartCutList, ModifiedAndClone)
{
    FourCuts f;
    f.list.SetModified(0);
    // The list also answers for its items, so its own flag and those of the four cuts have to be
    // cleared to get a 0.
    for (auto const& cut : f.cuts)
        cut->SetModified(0);
    EXPECT_EQ(f.list.IsModified(), 0);
    f.cuts[2]->SetModified(1);
    EXPECT_EQ(f.list.IsModified(), 1);

    auto const clone = boost::dynamic_pointer_cast<PatternLoopStartCutList>(f.list.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), f.list.GetID());
    ASSERT_EQ(clone->size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Cloning is deep for the cuts, which are new objects with new ids, but the pattern loops
        // are shared with the source list.
        EXPECT_NE(clone->at(i), f.cuts[i]);
        EXPECT_NE(clone->at(i)->GetID(), f.cuts[i]->GetID());
        EXPECT_EQ(clone->at(i)->GetPatternLoop(), f.cuts[i]->GetPatternLoop());
    }
}

} // namespace
