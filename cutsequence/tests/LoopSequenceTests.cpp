// The single-loop kinds of cut sequence: identity by part-instance and loop id, copies that
// share against clones that copy, and the cut points of a placed loop.
#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Google Test builds a new fixture object for each test, so the sheet starts fresh every time and
// Instance(0), Instance(1) count only what that test has placed.
class LoopSequences : public ::testing::Test {
protected:
    SequenceSheet m_sheet;
};

// The tolerance is inclusive. The default suits points that differ by rounding at most; a call
// checking a turned placement passes 1e-6, and the check that two points differ passes 1e-3, so
// that a near miss does not count as different.
bool SamePoint(const Point2D& a, const Point2D& b, double tol = 1e-9)
{
    return a.DistanceTo(b) <= tol;
}

} // namespace

TEST_F(LoopSequences, ALoopIsCutByItsPartInstanceAndLoopIds)
{
    // One part is placed twice, so the two instances differ while their loops come from the same
    // part. That leaves the part instance as the only thing to tell the loops apart.
    PartPtr const plate = SheetFixture::HolePlatePart(60, 40, HoleGrid());
    m_sheet.Layout().Place(plate, Point2D(0, 0));
    m_sheet.Layout().Place(plate, Point2D(100, 0));
    PartInstancePtr const first = m_sheet.Instance(0), second = m_sheet.Instance(1);
    LoopInstancePtr const boundary = SequenceSheet::LoopOf(first, 0);
    LoopSequence const sequence(boundary);

    // Builds a separate LoopInstance object carrying a chosen part instance and loop id. A match
    // on it cannot come from comparing object addresses.
    auto const named = [](const PartInstancePtr& instance, int64_t loopID) {
        auto l = boost::make_shared<LoopInstance>(instance);
        l->SetLoopID(loopID);
        return l;
    };
    // The expected value is the int that LoopHasBeenCut returns, 1 for cut and 0 for not cut. The
    // last row holds an empty pointer, so get() hands the sequence a null loop.
    struct Case {
        const char* name;
        LoopInstancePtr loop;
        int cut;
    } const cases[] = {
        {"another object, both ids equal", named(first, boundary->GetLoopID()), 1},
        {"the clone (a new id)", boost::dynamic_pointer_cast<LoopInstance>(boundary->Clone()), 1},
        {"the same part instance, another loop", SequenceSheet::LoopOf(first, 1), 0},
        {"another part instance, the same loop", SequenceSheet::LoopOf(second, 0), 0},
        {"no loop instance", LoopInstancePtr(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sequence.LoopHasBeenCut(c.loop.get()), c.cut) << c.name;
    // A sequence without a loop instance matches nothing, not even a real loop.
    EXPECT_EQ(LoopSequence().LoopHasBeenCut(boundary.get()), 0);
}

TEST_F(LoopSequences, ANewSequenceAndClearedTracePoints)
{
    LoopSequence sequence;
    EXPECT_EQ(sequence.GetCutSequenceType(), CUTSEQ_LOOP_SEQUENCE);
    EXPECT_EQ(sequence.IsCutPart(), 1);
    // ASSERT rather than EXPECT, because the next line dereferences the list.
    ASSERT_TRUE(sequence.GetTracePts());
    EXPECT_TRUE(sequence.GetTracePts()->empty());
    EXPECT_EQ(sequence.GetTracePtState(), 0);
    EXPECT_EQ(sequence.LeadOutOff(), 0);
    EXPECT_EQ(GridLoopSequence().GetCutSequenceType(), CUTSEQ_GRID_LOOP_SEQUENCE);
    EXPECT_FALSE(GridLoopSequence().GetAvoidData());
    EXPECT_EQ(RemnantLineSequence().IsCutPart(), 0);

    // Keeps a second owner of the list, so that the checks below can tell emptying the same list
    // from replacing it by a new one. Whoever holds the list sees it emptied, and the state goes
    // back from 1 to 0 with it.
    boost::shared_ptr<Point2DList> const points = sequence.GetTracePts();
    points->assign({Point2D(1, 2), Point2D(3, 4), Point2D(5, 6)});
    sequence.SetTracePtState(1);
    sequence.ClearTracePts();
    EXPECT_EQ(sequence.GetTracePts(), points);
    EXPECT_TRUE(points->empty());
    EXPECT_EQ(sequence.GetTracePtState(), 0);

    // Without a loop instance or without lines: neutral answers, no crash.
    EXPECT_TRUE(SamePoint(sequence.GetFirstCutPt(), Point2D()));
    EXPECT_TRUE(SamePoint(sequence.GetLastCutPt(), Point2D()));
    EXPECT_TRUE(sequence.GetLoopInstList()->empty());
    EXPECT_TRUE(sequence.GetPartInsts()->empty());
    EXPECT_FALSE(sequence.GetLoopHasLead());
    // Being const, this object also requires that both cut point getters can be called on a const
    // sequence.
    RemnantLineSequence const noLines;
    EXPECT_TRUE(SamePoint(noLines.GetFirstCutPt(), Point2D()));
    EXPECT_TRUE(SamePoint(noLines.GetLastCutPt(), Point2D()));
}

TEST_F(LoopSequences, ClonesCopyAndCopiesShare)
{
    m_sheet.Layout().Place(SheetPart::A, Point2D(10, 10));
    m_sheet.Layout().Place(m_sheet.Layout().GetPart(SheetPart::R), Point2D(200, 10));
    // The instances are rebuilt after both placements and before the loops are fetched, so the
    // loops below belong to the rebuilt instances.
    m_sheet.RebuildInstances();
    LoopInstancePtr const arrayLoop = SequenceSheet::LoopOf(m_sheet.Instance(0), 1);
    LoopInstancePtr const rectangle = SequenceSheet::LoopOf(m_sheet.Instance(1), 0);

    // The numeric fields differ from one another, so a clone that mixes up or drops one of them
    // fails. Rect2D takes X min, X max, Y min, Y max, hence a Y max of 4 further down.
    auto avoid = boost::make_shared<AvoidData>();
    avoid->isGenerateAvoidPath = 1;
    avoid->rect = Rect2D(1, 2, 3, 4);
    avoid->cutOutAvoid = 5;
    avoid->avoidDis = 6;
    avoid->avoidRatio = 0.5;

    // One row for each kind of sequence. The copy function is stored per row because a copy
    // constructor needs the concrete type, while the loop below sees only ICutSequencePtr.
    // clonedState is the trace point state expected in a clone whose original has state 1; the
    // remnant line's clone starts at 0.
    struct Case {
        const char* name;
        ICutSequencePtr sequence;
        std::function<ICutSequencePtr(const ICutSequencePtr&)> copy;
        int clonedState;
    };
    // The result of the cast is used unchecked, so arrayLoop has to be a loop for which SequenceOf
    // yields a GridLoopSequence.
    auto const gridWith = [&](AvoidDataPtr data) {
        auto s = boost::dynamic_pointer_cast<GridLoopSequence>(SequenceSheet::SequenceOf(arrayLoop));
        s->SetAvoidData(std::move(data));
        return s;
    };
    // The argument is an empty pointer that only carries a type: T is its element type, and the
    // returned function casts to T and runs T's copy constructor. This is the counterpart to the
    // virtual Clone.
    auto const copyOf = [](auto typed) {
        return [typed](const ICutSequencePtr& s) -> ICutSequencePtr {
            using T = typename decltype(typed)::element_type;
            return boost::make_shared<T>(*boost::dynamic_pointer_cast<T>(s));
        };
    };
    std::vector<Case> const cases = {
        {"loop", SequenceSheet::SequenceOf(rectangle), copyOf(LoopSequencePtr()), 1},
        {"grid loop with avoidance", gridWith(avoid), copyOf(GridLoopSequencePtr()), 1},
        {"grid loop without avoidance", gridWith(AvoidDataPtr()), copyOf(GridLoopSequencePtr()), 1},
        {"remnant line", SequenceSheet::RemnantSequence({Point2D(0, 5), Point2D(50, 5), Point2D(50, 0)}),
         copyOf(RemnantLineSequencePtr()), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three points and state 1 are the starting position that the sizes 3 and 4 below count
        // from.
        c.sequence->GetTracePts()->assign({Point2D(1, 1), Point2D(2, 2), Point2D(3, 3)});
        c.sequence->SetTracePtState(1);

        auto const clone = boost::dynamic_pointer_cast<ICutSequence>(c.sequence->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetCutSequenceType(), c.sequence->GetCutSequenceType());
        EXPECT_NE(clone->GetID(), c.sequence->GetID());
        EXPECT_NE(clone->GetTracePts(), c.sequence->GetTracePts());
        EXPECT_EQ(*clone->GetTracePts(), *c.sequence->GetTracePts());
        // The clone owns its list: adding a point to it leaves the original at 3.
        clone->GetTracePts()->push_back(Point2D(9, 9));
        EXPECT_EQ(c.sequence->GetTracePts()->size(), 3u);
        EXPECT_EQ(clone->GetTracePtState(), c.clonedState);

        // The casts choose the checks that fit the row's kind; a failed cast gives null and skips
        // its block.
        if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(c.sequence)) {
            auto const loopClone = boost::dynamic_pointer_cast<LoopSequence>(clone);
            // The loop instance is cloned too and gets a new id, but it keeps its part instance
            // and loop id. The original sequence therefore still reports the cloned loop as cut.
            EXPECT_NE(loopClone->GetLoopInst()->GetID(), loop->GetLoopInst()->GetID());
            EXPECT_EQ(loopClone->GetLoopInst()->GetPartInstance(), loop->GetLoopInst()->GetPartInstance());
            EXPECT_EQ(loop->LoopHasBeenCut(loopClone->GetLoopInst().get()), 1);
        }
        if (auto const grid = boost::dynamic_pointer_cast<GridLoopSequence>(c.sequence)) {
            AvoidDataPtr const cloned = boost::dynamic_pointer_cast<GridLoopSequence>(clone)->GetAvoidData();
            // Compares presence only: avoidance data must be there in both or in neither. The row
            // without it ends here, with two null pointers.
            ASSERT_EQ(static_cast<bool>(cloned), static_cast<bool>(grid->GetAvoidData()));
            if (cloned) {
                EXPECT_NE(cloned->GetID(), avoid->GetID());
                EXPECT_EQ(cloned->isGenerateAvoidPath, 1);
                EXPECT_DOUBLE_EQ(cloned->GetRect().GetYMax(), 4);
                EXPECT_DOUBLE_EQ(cloned->cutOutAvoid, 5);
                EXPECT_DOUBLE_EQ(cloned->avoidDis, 6);
                EXPECT_DOUBLE_EQ(cloned->avoidRatio, 0.5);
            }
        }
        if (auto const remnant = boost::dynamic_pointer_cast<RemnantLineSequence>(c.sequence)) {
            auto const lines = boost::dynamic_pointer_cast<RemnantLineSequence>(clone)->GetCutLines();
            // Three points make two lines, the second ending at (50, 0). The assertion guards
            // front() and back() below.
            ASSERT_EQ(lines->size(), 2u);
            // The copy is deep: the list is new and so is the line object in it.
            EXPECT_NE(lines, remnant->GetCutLines());
            EXPECT_NE(lines->front(), remnant->GetCutLines()->front());
            EXPECT_TRUE(SamePoint(lines->back()->GetEndPoint(), Point2D(50, 0)));
        }

        // The copy constructor keeps the id, the state and the very same point list. One point
        // added through the copy therefore takes the original from 3 to 4; the point added to the
        // clone earlier is not among them.
        ICutSequencePtr const copy = c.copy(c.sequence);
        EXPECT_EQ(copy->GetID(), c.sequence->GetID());
        EXPECT_EQ(copy->GetTracePtState(), 1);
        copy->GetTracePts()->push_back(Point2D(7, 7));
        EXPECT_EQ(c.sequence->GetTracePts()->size(), 4u);
    }
}

// The rectangle's start cut lies in the middle of its bottom side, with a lead-in of 3 and a
// lead-out of 2; placed turned by 90 degrees and moved by (300, 200), that point is
// (300, 250) on the sheet.
TEST_F(LoopSequences, CutPointsOfAPlacedLoopAreOnTheSheet)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 40), Point2D(300, 200), MathEx::PI / 2);
    LoopSequence sequence(SequenceSheet::LoopOf(m_sheet.Instance(0), 0));
    // The middle of the bottom side is (50, 0) in the part; a quarter turn takes it to (0, 50),
    // and the move by (300, 200) to (300, 250).
    Point2D const startCut(300, 250);

    Point2D const pierce = sequence.GetFirstCutPt();
    Point2D const leadOutEnd = sequence.GetLastCutPt();
    // Only the distances from the start cut are checked, not the directions of the leads. With 3
    // and 2 the two ends are at least 1 apart, far more than the 1e-3 used below.
    EXPECT_NEAR(pierce.DistanceTo(startCut), 3.0, 1e-6);
    EXPECT_NEAR(leadOutEnd.DistanceTo(startCut), 2.0, 1e-6);
    EXPECT_FALSE(SamePoint(pierce, leadOutEnd, 1e-3));
    EXPECT_TRUE(SamePoint(pierce, LoopInstManager::GetPiercePt(sequence.GetLoopInst().get())));

    // With the lead-out off, cutting ends at the start cut itself. The lead-in is unaffected, so
    // the first point stays the pierce point.
    sequence.LeadOutOff(1);
    EXPECT_TRUE(SamePoint(sequence.GetLastCutPt(), startCut, 1e-6));
    EXPECT_TRUE(SamePoint(sequence.GetFirstCutPt(), pierce));

    // Four points make three lines: the first cut point is the start of the first line, the last
    // one the end of the third.
    RemnantLineSequencePtr const remnant =
        SequenceSheet::RemnantSequence({Point2D(0, 55), Point2D(200, 55), Point2D(200, 20), Point2D(250, 0)});
    EXPECT_TRUE(SamePoint(remnant->GetFirstCutPt(), Point2D(0, 55)));
    EXPECT_TRUE(SamePoint(remnant->GetLastCutPt(), Point2D(250, 0)));
}
