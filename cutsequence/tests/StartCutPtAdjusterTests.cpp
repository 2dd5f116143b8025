// Moving the start-cut point of a just-cut loop off the straight rapid move to the next
// sequence, on plates of the sheet fixture cut without leads (exact geometry).
#include "cutsequence/StartCutPtAdjuster.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/CollisionAvoidParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

CutSetup NoLeads(CutSetup::StartCut kind = CutSetup::StartCut::Geometry)
{
    CutSetup setup;
    setup.leadIn = false;
    setup.leadOut = false;
    setup.startCut = kind;
    return setup;
}

// A 40 x 40 plate widened by 20 per column of square holes of side 10, 20 apart, centred.
PartPtr Plate(int columns = 1, CutSetup::StartCut kind = CutSetup::StartCut::Geometry)
{
    HoleGrid holes;
    holes.round = false;
    holes.columns = columns;
    return SheetFixture::HolePlatePart(40.0 + 20.0 * columns, 40, holes, NoLeads(kind));
}

CollisionAvoidParam Param(AdjustStartCutPtType type)
{
    CollisionAvoidParam p;
    p.SetIsAdjustStartCutPt(1);
    p.SetAdjustStartCutPtType(type);
    return p;
}

// A sequence whose cutting begins at f.
ICutSequencePtr StartingAt(Point2D const& f)
{
    return SequenceSheet::RemnantSequence({f, Point2D(f.X() + 10, f.Y())});
}

bool Near(Point2D const& a, Point2D const& b)
{
    return a.DistanceTo(b) < 1e-6;
}

class StartCutAdjustment : public ::testing::Test {
protected:
    // The loop's start point on the sheet.
    static Point2D StartOf(LoopInstancePtr const& l) { return l->GetStartCutPt(); }

    CutSequenceList Sequences(std::vector<ICutSequencePtr> seqs)
    {
        CutSequenceList out;
        out.assign(seqs.begin(), seqs.end());
        return out;
    }

    SequenceSheet m_sheet;
};

} // namespace

TEST_F(StartCutAdjustment, AHoleCrossedTwiceMovesToTheProbeNearestTheNextStart)
{
    m_sheet.Layout().Place(Plate(), Point2D(0, 0));
    LoopInstancePtr const hole = SequenceSheet::LoopOf(m_sheet.Instance(0), 1);
    // The hole spans (25, 15)-(35, 25); its start lies on its bottom edge.
    Point2D const before = StartOf(hole);
    ASSERT_NEAR(before.Y(), 15, 1e-9);

    // One new sequence: nothing happens.
    StartCutPtAdjuster::AdjustStartCutPts(Param(ADJUST_INNER_HOLES), Sequences({SequenceSheet::SequenceOf(hole)}));
    EXPECT_TRUE(Near(StartOf(hole), before));

    // The next sequence lies below: the move leaves the hole at its start, one crossing.
    StartCutPtAdjuster::AdjustStartCutPts(Param(ADJUST_INNER_HOLES),
                                          Sequences({SequenceSheet::SequenceOf(hole), StartingAt({30, -100})}));
    EXPECT_TRUE(Near(StartOf(hole), before));

    // Above: the move runs across the hole; the top probe is nearest.
    StartCutPtAdjuster::AdjustStartCutPts(Param(ADJUST_INNER_HOLES),
                                          Sequences({SequenceSheet::SequenceOf(hole), StartingAt({30, 100})}));
    EXPECT_TRUE(Near(StartOf(hole), Point2D(30, 25))) << StartOf(hole).X() << ", " << StartOf(hole).Y();
    // Now facing its destination, the loop is left alone.
    EXPECT_FALSE(StartCutPtAdjuster::AdjustLoopStartCutPt(*StartingAt({30, 100}), *SequenceSheet::SequenceOf(hole)));
}

TEST_F(StartCutAdjustment, OfTwoEquallyNearProbesTheEarlierWins)
{
    m_sheet.Layout().Place(Plate(), Point2D(0, 0));
    LoopInstancePtr const hole = SequenceSheet::LoopOf(m_sheet.Instance(0), 1);
    // The right probe (35, 20) and the right-top probe (35, 25) are equally far from
    // (130, 22.5); the right one comes first.
    EXPECT_TRUE(StartCutPtAdjuster::AdjustLoopStartCutPt(*StartingAt({130, 22.5}), *SequenceSheet::SequenceOf(hole)));
    EXPECT_TRUE(Near(StartOf(hole), Point2D(35, 20))) << StartOf(hole).X() << ", " << StartOf(hole).Y();
}

TEST_F(StartCutAdjustment, ABoundaryLoopIsAdjustedUnderAllContoursOnly)
{
    m_sheet.Layout().Place(Plate(), Point2D(0, 0));
    LoopInstancePtr const boundary = SequenceSheet::LoopOf(m_sheet.Instance(0), 0);
    Point2D const before = StartOf(boundary);
    ASSERT_NEAR(before.Y(), 0, 1e-9);
    auto const seqs = Sequences({SequenceSheet::SequenceOf(boundary), StartingAt({30, 100})});
    StartCutPtAdjuster::AdjustStartCutPts(Param(ADJUST_INNER_HOLES), seqs);
    EXPECT_TRUE(Near(StartOf(boundary), before));
    StartCutPtAdjuster::AdjustStartCutPts(Param(ADJUST_ALL_CONTOURS), seqs);
    EXPECT_TRUE(Near(StartOf(boundary), Point2D(30, 40))) << StartOf(boundary).X() << ", " << StartOf(boundary).Y();
}

TEST_F(StartCutAdjustment, ConsecutiveHolesAreHandledLastToFirst)
{
    // Holes centred at (30, 20), (50, 20), (70, 20), each starting on its bottom edge.
    m_sheet.Layout().Place(Plate(3), Point2D(0, 0));
    PartInstancePtr const plate = m_sheet.Instance(0);
    LoopInstancePtr const h1 = SequenceSheet::LoopOf(plate, 1), h2 = SequenceSheet::LoopOf(plate, 2),
                          h3 = SequenceSheet::LoopOf(plate, 3);
    ASSERT_NEAR(h3->GetCacheData()->GetOuterRect().GetCenterPt().X(), 70, 1e-9);
    StartCutPtAdjuster::AdjustStartCutPts(Param(ADJUST_INNER_HOLES),
                                          Sequences({SequenceSheet::SequenceOf(h1), SequenceSheet::SequenceOf(h2),
                                                     SequenceSheet::SequenceOf(h3), StartingAt({70, 100})}));
    // The last hole turns to the top; the one before it then faces the new start (70, 25)...
    EXPECT_TRUE(Near(StartOf(h3), Point2D(70, 25))) << StartOf(h3).X() << ", " << StartOf(h3).Y();
    // ...so its right-top corner is nearest, and the first follows the second.
    EXPECT_TRUE(Near(StartOf(h2), Point2D(55, 25))) << StartOf(h2).X() << ", " << StartOf(h2).Y();
    EXPECT_TRUE(Near(StartOf(h1), Point2D(35, 25))) << StartOf(h1).X() << ", " << StartOf(h1).Y();
}

TEST_F(StartCutAdjustment, ACornerStartMovesToTheNearerUsableEndOfTheHitPattern)
{
    m_sheet.Layout().Place(Plate(1, CutSetup::StartCut::Corner), Point2D(0, 0));
    LoopInstancePtr const hole = SequenceSheet::LoopOf(m_sheet.Instance(0), 1);
    Point2D const before = StartOf(hole);
    // A corner start: the move away from the hole through that corner meets the two edges
    // there in one point, counted once.
    Point2D const away(before.X() + (before.X() - 30) * 10, before.Y() + (before.Y() - 20) * 10);
    EXPECT_FALSE(StartCutPtAdjuster::AdjustLoopStartCutPt(*StartingAt(away), *SequenceSheet::SequenceOf(hole)));
    EXPECT_TRUE(Near(StartOf(hole), before));

    // Through the hole to a point far right of the hole's upper half: the right probe hits
    // the middle of the right edge, which is no corner; of its two ends the upper is nearer.
    Point2D const target = before.X() > 30 ? Point2D(-100, 21) : Point2D(160, 21);
    ASSERT_TRUE(StartCutPtAdjuster::AdjustLoopStartCutPt(*StartingAt(target), *SequenceSheet::SequenceOf(hole)));
    auto const point = hole->CachedStartCut()->GetLoopStartCutPt();
    EXPECT_TRUE(boost::dynamic_pointer_cast<CornerStartCutPt>(point));
    Point2D const after = StartOf(hole);
    EXPECT_NEAR(after.X(), target.X() > 0 ? 35 : 25, 1e-6);
    EXPECT_NEAR(std::fabs(after.Y() - 20), 5, 1e-6) << after.X() << ", " << after.Y();
}

TEST_F(StartCutAdjustment, AGridPlacementSharesTheMovedStartWithItsOtherInstances)
{
    m_sheet.Layout().PlaceGrid(Plate(), Point2D(0, 0), 1, 2, 100, 0);
    LoopInstancePtr const first = SequenceSheet::LoopOf(m_sheet.Instance(0), 1);
    LoopInstancePtr const second = SequenceSheet::LoopOf(m_sheet.Instance(1), 1);
    Point2D const before = StartOf(second);
    StartCutPtAdjuster::AdjustStartCutPts(Param(ADJUST_INNER_HOLES),
                                          Sequences({SequenceSheet::SequenceOf(first), StartingAt({30, 100})}));
    EXPECT_TRUE(Near(StartOf(first), Point2D(30, 25)));
    // The start cut lives in the placement's CAM data: the second instance moved as well.
    EXPECT_FALSE(Near(StartOf(second), before));
    EXPECT_TRUE(Near(StartOf(second), Point2D(130, 25))) << StartOf(second).X() << ", " << StartOf(second).Y();
}

TEST_F(StartCutAdjustment, OpenPathsAndOtherKindsArePassedBy)
{
    m_sheet.Layout().Place(Plate(), Point2D(0, 0));
    LoopInstancePtr const hole = SequenceSheet::LoopOf(m_sheet.Instance(0), 1);
    Point2D const before = StartOf(hole);
    // The previous sequence is no loop sequence: the pair is skipped.
    StartCutPtAdjuster::AdjustStartCutPts(Param(ADJUST_ALL_CONTOURS),
                                          Sequences({StartingAt({0, 0}), SequenceSheet::SequenceOf(hole)}));
    EXPECT_TRUE(Near(StartOf(hole), before));
    // No probes on a loop without a cache.
    EXPECT_TRUE(StartCutPtAdjuster::CalcCandidateStartCutPts(IPatternLoopPtr(), false, 0).empty());
    // The eight geometry candidates of a square hole, in probe order.
    StartCutPtCandidateList const c = StartCutPtAdjuster::CalcCandidateStartCutPts(hole->CachedLoop(), false, 0);
    ASSERT_EQ(c.size(), 8u);
    Point2D const want[] = {{10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}, {0, 0}, {5, 0}, {10, 0}};
    Point2D const origin = hole->CachedLoop()->GetCacheData()->GetLoopRect().GetLeftBottomPt();
    for (size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(Near(c[i].point, origin + want[i])) << i << ": " << c[i].point.X() << ", " << c[i].point.Y();
}

TEST_F(StartCutAdjustment, ACandidateWhoseMoveOutCrossesTheLoopAgainIsPassedOver)
{
    // A 100 x 40 outline less the 90 x 30 notch above y = 10 and right of x = 10. Towards
    // (300, 100) the nearest candidate (70, 0) on the bottom edge would run the move up
    // through the 10 high leg; the one on the leg's top, (60, 10), leaves into the open notch.
    PartPtr const l = SheetFixture::LPart(100, 40, 10, 0, NoLeads());
    m_sheet.Layout().Place(l, Point2D(0, 0));
    LoopInstancePtr const boundary = SequenceSheet::LoopOf(m_sheet.Instance(0), 0);
    std::vector<Point2D> points;
    for (StartCutPtCandidate const& c : StartCutPtAdjuster::CalcCandidateStartCutPts(boundary->CachedLoop(), false, 0))
        points.push_back(c.point);
    ASSERT_NE(std::find_if(points.begin(), points.end(), [](Point2D const& p) { return Near(p, Point2D(70, 0)); }),
              points.end());
    Point2D const f(300, 100);
    ASSERT_TRUE(StartCutPtAdjuster::AdjustLoopStartCutPt(*StartingAt(f), *SequenceSheet::SequenceOf(boundary)));
    EXPECT_TRUE(Near(StartOf(boundary), Point2D(60, 10))) << StartOf(boundary).X() << ", " << StartOf(boundary).Y();
}

// A start moved with a fit of its leads: each candidate, nearest first, gets copies of the old
// leads and the fit; where the fit refuses every one (leads it halved while trying), the old
// start and the old leads, unhalved, come back. The fit is asked with the old pierce.
TEST_F(StartCutAdjustment, AMovedStartWhoseLeadsFitNowhereGivesTheOldStartBack)
{
    HoleGrid holes;
    holes.round = false;
    m_sheet.Layout().Place(SheetFixture::HolePlatePart(60, 40, holes, CutSetup()), Point2D(0, 0));
    LoopInstancePtr const hole = SequenceSheet::LoopOf(m_sheet.Instance(0), 1);
    PatternLoopStartCutPtr const cut = hole->CachedStartCut();
    ASSERT_TRUE(cut && cut->GetCacheData());
    Point2D const before = StartOf(hole);
    Point2D const pierce = cut->GetCacheData()->GetPiercePt();
    ILeadInOutPtr const in = cut->GetLeadIn(), out = cut->GetLeadOut();
    double const inLength = cut->GetCacheData()->GetLeadInGeom()->GetTotalLength();
    ASSERT_GT(inLength, 0);

    std::vector<Point2D> tried;
    auto refuse = [&](LoopInstancePtr const& loop, Point2D const& former) {
        EXPECT_TRUE(Near(former, pierce));
        tried.push_back(StartOf(loop));
        PatternLoopStartCutDataProcessor::HalveLeads(loop->CachedStartCut());
        return false;
    };
    EXPECT_FALSE(StartCutPtAdjuster::AdjustLoopStartCutPt(*StartingAt({30, 100}), *SequenceSheet::SequenceOf(hole), refuse));
    ASSERT_GE(tried.size(), 2u);
    EXPECT_TRUE(Near(tried.front(), Point2D(30, 25))) << "the nearest candidate first";
    EXPECT_TRUE(Near(StartOf(hole), before));
    EXPECT_EQ(cut->GetLeadIn(), in);
    EXPECT_EQ(cut->GetLeadOut(), out);
    EXPECT_NEAR(cut->GetCacheData()->GetLeadInGeom()->GetTotalLength(), inLength, 1e-9);
    EXPECT_TRUE(Near(cut->GetCacheData()->GetPiercePt(), pierce));

    // A fit that takes the second candidate: the start moves there, with leads of the old ids.
    size_t calls = 0;
    auto second = [&](LoopInstancePtr const&, Point2D const&) { return ++calls == 2; };
    EXPECT_TRUE(StartCutPtAdjuster::AdjustLoopStartCutPt(*StartingAt({30, 100}), *SequenceSheet::SequenceOf(hole), second));
    EXPECT_TRUE(Near(StartOf(hole), tried[1])) << StartOf(hole).X() << ", " << StartOf(hole).Y();
    EXPECT_EQ(cut->GetLeadIn()->GetID(), in->GetID());
}
