// The undo helpers of the sequence editor's commands: moving a host sequence to the place of
// an absorbed loop's sequence and back, taking out a boundary's own sequence for the part's
// inner-loop sequences and back, moving a start-cut point and back, the rapid-move paths of
// the move-point actions, and the base of every sequence command.
#include "cutsequence/editor/BuildTracePtLists.h"
#include "cutsequence/editor/HostSeqMover.h"
#include "cutsequence/editor/OutLoopAdder.h"
#include "cutsequence/editor/SequenceCommandBase.h"
#include "cutsequence/editor/StartPtMover.h"
#include "cutsequence/tests/support/LetterSequences.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

// Runs move, undo and redo on one HostSeqMover per row. The host is meant to end up directly
// behind the absorbed loop's sequence: in "ABCD" with host A and the loop of C, A leaves the front
// and lands between C and D, giving "BCAD". Where WillMove is false, both calls must still be
// harmless and leave the list as it was.
TEST(SequenceUndoHelpers, HostSeqMoverMovesAnEarlierHostToTheLoopsPlaceAndBack)
{
    // Five letters although the lists use four at the most: E exists as a sequence with a loop but
    // stands in none of the lists, which makes it the loop without a sequence.
    LetterSequences seqs(5);
    struct Case {
        const char* what;
        const char* list;
        char host;
        char loopOf; // the loop of this letter's sequence is absorbed
        const char* moved;
        bool moves;
    };
    Case const cases[] = {
        {"the host already comes later", "ABCD", 'D', 'B', "ABCD", false},
        {"the loop's sequence is the last", "ABCD", 'A', 'D', "BCDA", true},
        {"the loop's sequence in the middle", "ABCD", 'A', 'C', "BCAD", true},
        {"the loop has no sequence", "ABC", 'A', 'E', "ABC", false},
        {"the host is not in the list", "BCD", 'A', 'C', "BCD", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = seqs.List(c.list);
        HostSeqMover mover(list, seqs.Seq(c.host), seqs.Loop(c.loopOf), ConfigDataPtr());
        // Asked before the first move, so the answer has to be ready from construction.
        EXPECT_EQ(mover.WillMove(), c.moves);
        mover.MoveHostSeq();
        EXPECT_EQ(LetterSequences::Order(*list), c.moved);
        mover.RestoreHostSeq();
        EXPECT_EQ(LetterSequences::Order(*list), c.list);
        mover.MoveHostSeq(); // a redo moves the same way
        EXPECT_EQ(LetterSequences::Order(*list), c.moved);
    }
}

// Checks both halves of OutLoopAdder in the order a command uses them: own sequence out, inner
// ones in, then the reverse. Letters stand for ids counted from A = 1, so beforeID 3 means C. In
// the first row "ABCD" loses B, and E, F, G go in front of C, giving "AEFGCD".
TEST(SequenceUndoHelpers, OutLoopAdderSwapsTheBoundarysSequenceForTheInnerOnes)
{
    // A to D fill the lists under test, E to G are the inner sequences.
    LetterSequences seqs(7);
    struct Case {
        const char* what;
        const char* list;
        char outLoop; // ' ' for none
        int64_t beforeID;
        const char* done;
    };
    // Two rows have nothing to take out: one passes a null own sequence, the other passes B, which
    // the list "ACD" lacks. The undo must not put B in there, since the list has to come back as
    // "ACD". With id 99 there is no place to insert at, and the expected order turns round to G,
    // F, E at the end.
    Case const cases[] = {
        {"three inner sequences in front of C", "ABCD", 'B', 3, "AEFGCD"},
        {"no own sequence of the loop", "ACD", ' ', 3, "AEFGCD"},
        {"an own sequence not in the list", "ACD", 'B', 3, "AEFGCD"},
        {"in front of the first", "ABCD", 'D', 1, "EFGABC"},
        {"the insert id gone: appended in reverse", "ABCD", 'B', 99, "ACDGFE"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = seqs.List(c.list);
        ICutPartSequencePtr const outLoop = c.outLoop == ' ' ? ICutPartSequencePtr() : seqs.Seq(c.outLoop);
        OutLoopAdder adder(list, outLoop, seqs.List("EFG"), c.beforeID, ConfigDataPtr());
        // The second round is the redo: the same adder must work again from the restored list,
        // without state left over from the first undo.
        for (int round = 0; round < 2; ++round) {
            adder.DeleteOutLoopSeq();
            adder.InsertInnerLoopSeqs();
            EXPECT_EQ(LetterSequences::Order(*list), c.done);
            // The inner sequences go first, so that the own sequence returns to a list that again
            // has the order it was taken from.
            adder.DeleteInnerLoopSeqs();
            adder.RestoreOutLoopSeq();
            EXPECT_EQ(LetterSequences::Order(*list), c.list);
        }
    }
}

// Trace: without C the list is "ABD", and A then moves between B and D, giving "BAD". The undo
// first brings A back to the front and then C back between B and D.
TEST(SequenceUndoHelpers, TheTwoMoversTogetherPutTheHostWhereTheAbsorbedSequenceStood)
{
    // As a command absorbing the boundary cut by C into the host A: both built first, then
    // the own sequence out and the host moved; undone in the reverse order.
    LetterSequences seqs(4);
    CutSequenceListPtr const list = seqs.List("ABCD");
    // The inner list may be null here because the test never calls the two inner-loop steps.
    OutLoopAdder adder(list, seqs.Seq('C'), CutSequenceListPtr(), 2, ConfigDataPtr());
    // Must be built while C is still in the list. A mover whose loop has no sequence in the list
    // does not move at all, as the row "the loop has no sequence" above shows.
    HostSeqMover mover(list, seqs.Seq('A'), seqs.Loop('C'), ConfigDataPtr());
    adder.DeleteOutLoopSeq();
    mover.MoveHostSeq();
    EXPECT_EQ(LetterSequences::Order(*list), "BAD");
    mover.RestoreHostSeq();
    adder.RestoreOutLoopSeq();
    EXPECT_EQ(LetterSequences::Order(*list), "ABCD");
}

namespace {

// The plate's boundary (0, 0) - (100, 50) with its start cut, in part coordinates.
struct PlateStartCut {
    // Declared before the start cut, because members are initialized in declaration order and the
    // next initializer reads from this sheet.
    SeqSheetFixture sheet{SeqSheetFixture::Leads::Line};
    PatternLoopStartCutPtr cut = sheet.GetPart(SeqPart::Plate)
                                     ->GetCamDataList()
                                     ->front()
                                     ->GetBoundaryLoopFeature()
                                     ->GetLoopStartCutData();
    LeadAssignmentRulePtr rule = boost::make_shared<LeadAssignmentRule>();

    // Makes the target of a move from a plain coordinate. GetClosestPt is called for the node
    // index it writes to its third argument; the LoopPt keeps the given point, not the closest
    // one, so callers pass points that lie on the boundary.
    LoopPt At(const Point2D& pt) const
    {
        Point2D closest;
        int node = -1;
        cut->GetPatternLoop()->GetClosestPt(pt, closest, node, Matrix2D());
        return LoopPt(pt, node);
    }
    // Reads the cached point and not the start-cut point object, so a test can tell whether a move
    // has rebuilt the cache.
    Point2D Start() const { return cut->GetCacheData()->GetStartCutPt(); }
};

void ExpectAt(const Point2D& actual, const Point2D& expected)
{
    EXPECT_NEAR(actual.X(), expected.X(), 1e-6);
    EXPECT_NEAR(actual.Y(), expected.Y(), 1e-6);
}

} // namespace

TEST(SequenceUndoHelpers, StartPtMoverOfTheSamePointChangesNothingAndRebuildsNoCache)
{
    PlateStartCut plate;
    // Built before the mark is set below, because Start() reads the cache and would otherwise hand
    // the mover the mark as its target.
    StartPtMover mover(plate.cut, plate.At(plate.Start()), plate.rule);
    ASSERT_EQ(mover.GetMoveType(), MOV_START_CUT_NONE);
    IPatternLoopStartCutPtPtr const point = plate.cut->GetLoopStartCutPt();
    ILeadInOutPtr const leadIn = plate.cut->GetLeadIn();
    // A mark in the cache that any rebuild would overwrite.
    plate.cut->GetCacheData()->SetStartCutPt(Point2D(-7, -7));
    mover.MoveStartPt();
    mover.RestoreStartPt();
    EXPECT_EQ(plate.cut->GetLoopStartCutPt(), point);
    EXPECT_EQ(plate.cut->GetLeadIn(), leadIn);
    ExpectAt(plate.Start(), Point2D(-7, -7));
}

// Takes one start cut through three moves, each undone before the next kind is tried. Comparing
// pointers shows whether an undo returns the same objects; comparing values shows whether an
// object changed in place has its old content again.
TEST(SequenceUndoHelpers, StartPtMoverPutsBackWhatEachKindOfMoveChanged)
{
    PlateStartCut plate;
    ASSERT_EQ(plate.cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    Point2D const original = plate.Start();

    // Along the geometry: the pattern and the position come back on the same point object.
    Point2D const along = original.Y() < 1e-6 ? Point2D(30, 50) : Point2D(30, 0);
    // The target lies on the horizontal edge that the start is not on, so it can't coincide with
    // the start and turn the move into MOV_START_CUT_NONE.
    StartPtMover alongMover(plate.cut, plate.At(along), plate.rule);
    ASSERT_EQ(alongMover.GetMoveType(), MOV_START_CUT_ALONG_GEOM);
    IPatternLoopStartCutPtPtr const geometryPoint = plate.cut->GetLoopStartCutPt();
    // Pattern id and position are copied out before the move, since this kind of move changes the
    // point object itself and the pointer alone would show the new values.
    int64_t const pattern = geometryPoint->GetStartPatternID();
    PatternPosition const position = geometryPoint->GetPatternPosition();
    alongMover.MoveStartPt();
    ExpectAt(plate.Start(), along);
    alongMover.RestoreStartPt();
    EXPECT_EQ(plate.cut->GetLoopStartCutPt(), geometryPoint);
    EXPECT_EQ(geometryPoint->GetStartPatternID(), pattern);
    EXPECT_EQ(geometryPoint->GetPatternPosition().GetIndex(), position.GetIndex());
    EXPECT_DOUBLE_EQ(geometryPoint->GetPatternPosition().GetPercent(), position.GetPercent());
    ExpectAt(plate.Start(), original);

    // To a corner: the point object and both leads themselves come back.
    ILeadInOutPtr const leadIn = plate.cut->GetLeadIn();
    ILeadInOutPtr const leadOut = plate.cut->GetLeadOut();
    StartPtMover cornerMover(plate.cut, plate.At(Point2D(100, 50)), plate.rule);
    ASSERT_EQ(cornerMover.GetMoveType(), MOV_START_CUT_TO_CORNER);
    cornerMover.MoveStartPt();
    EXPECT_EQ(plate.cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);
    // A move to a corner replaces the lead object, so the undo has to hold on to the old one and
    // can't repair it in place.
    EXPECT_NE(plate.cut->GetLeadIn(), leadIn);
    cornerMover.RestoreStartPt();
    EXPECT_EQ(plate.cut->GetLoopStartCutPt(), geometryPoint);
    EXPECT_EQ(plate.cut->GetLeadIn(), leadIn);
    EXPECT_EQ(plate.cut->GetLeadOut(), leadOut);
    ExpectAt(plate.Start(), original);

    // From a corner to the geometry: the corner's objects come back.
    cornerMover.MoveStartPt();
    // Taken after cornerMover has moved a second time, so these are the objects now in use at the
    // corner and the ones the next undo must return.
    IPatternLoopStartCutPtPtr const cornerPoint = plate.cut->GetLoopStartCutPt();
    ILeadInOutPtr const cornerLeadOut = plate.cut->GetLeadOut();
    // (100, 20) lies on the edge x = 100, which ends in the corner (100, 50) where the start is
    // now.
    StartPtMover fromCorner(plate.cut, plate.At(Point2D(100, 20)), plate.rule);
    ASSERT_EQ(fromCorner.GetMoveType(), MOV_START_CUT_CORNER_TO_GEOM);
    fromCorner.MoveStartPt();
    EXPECT_EQ(plate.cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    ExpectAt(plate.Start(), Point2D(100, 20));
    fromCorner.RestoreStartPt();
    EXPECT_EQ(plate.cut->GetLoopStartCutPt(), cornerPoint);
    EXPECT_EQ(plate.cut->GetLeadOut(), cornerLeadOut);
    ExpectAt(plate.Start(), Point2D(100, 50));
}

// The map has one list per sequence, keyed by sequence id. The first begins at the given start
// point, a later one at the last cut point of the sequence before it, and each ends at its own
// first cut point.
TEST(SequenceUndoHelpers, TracePtListsRunFromThePreviousCutThroughTheTracePointsToTheFirstCut)
{
    LetterSequences seqs(3);
    CutSequenceListPtr const list = seqs.List("ABC");
    Point2D const start(0, 1500);
    TracePtMap lists = BuildTracePtLists(list, start);
    ASSERT_EQ(lists.size(), 3u);
    // Captures the map by reference, so it also checks the lists built again further down. A
    // failed size check leaves just this lambda, before the loop could index past the shorter
    // list.
    auto expectList = [&](int64_t id, std::vector<Point2D> const& points) {
        SCOPED_TRACE(id);
        ASSERT_EQ(lists.at(id)->size(), points.size());
        for (size_t i = 0; i < points.size(); ++i)
            ExpectAt(lists.at(id)->at_with_safe_index(static_cast<int>(i)), points[i]);
    };
    expectList(1, {start, seqs.Seq('A')->GetFirstCutPt()});
    expectList(2, {seqs.Seq('A')->GetLastCutPt(), seqs.Seq('B')->GetFirstCutPt()});
    expectList(3, {seqs.Seq('B')->GetLastCutPt(), seqs.Seq('C')->GetFirstCutPt()});

    // Trace points come between, in their order; the map shares no list with the sequence.
    seqs.Seq('B')->GetTracePts()->push_back(Point2D(250, 10));
    seqs.Seq('B')->GetTracePts()->push_back(Point2D(280, 10));
    lists = BuildTracePtLists(list, start);
    expectList(2, {seqs.Seq('A')->GetLastCutPt(), Point2D(250, 10), Point2D(280, 10), seqs.Seq('B')->GetFirstCutPt()});
    // Emptying the list from the map must leave the two trace points of B in place.
    lists.at(2)->clear();
    EXPECT_EQ(seqs.Seq('B')->GetTracePts()->size(), 2u);
    EXPECT_TRUE(BuildTracePtLists(boost::make_shared<CutSequenceList>(), start).empty());
}

namespace {

// The smallest command with a real edit: Do carries the first sequence to the end and UnDo carries
// the last one back to the front. UnDo relies on Do having been the latest change to the list,
// because it takes whatever stands last.
class ReorderCommand : public SequenceCommandBase {
public:
    ReorderCommand(CutSequenceListPtr list, ConfigDataPtr config)
        : SequenceCommandBase(15759, EditorData(), std::move(list), std::move(config))
    {
    }
    void Do() override
    {
        // The local pointer keeps hold of the sequence between its removal and its insertion.
        ICutSequencePtr const first = m_pCutSeqs->front();
        DeleteSeq(first);
        // Index -1 appends, so "ABC" becomes "BCA".
        InsertSeq(-1, first);
        // Called once after both edits, so that watchers hear of one change and don't see the list
        // while the sequence is out of it.
        ListChanged();
    }
    void UnDo() override
    {
        ICutSequencePtr const last = m_pCutSeqs->back();
        DeleteSeq(last);
        InsertSeq(0, last);
        ListChanged();
    }
};

} // namespace

TEST(SequenceUndoHelpers, ACommandsListChangeMarksTheListAndNotifiesOnce)
{
    LetterSequences seqs(3);
    CutSequenceListPtr const list = seqs.List("ABC");
    ConfigDataPtr const config = boost::make_shared<ConfigData>(SeqSheetFixture::StartCorner(RECT_LEFT_TOP));
    ReorderCommand command(list, config);
    EXPECT_EQ(command.GetCommandName(), "Change Sequence Order");
    EXPECT_EQ(command.GetCutSequences(), list);
    EXPECT_EQ(command.GetConfigData(), config);
    // The watcher records what the list reports. One entry of -1 per Take means that the removal
    // and the insertion send nothing themselves, and that Take hands over its entries and starts
    // afresh.
    ListWatcher watcher(list);
    list->SetModified(0);
    command.Do();
    EXPECT_EQ(LetterSequences::Order(*list), "BCA");
    EXPECT_EQ(list->IsModified(), 1);
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    list->SetModified(0);
    command.UnDo();
    EXPECT_EQ(LetterSequences::Order(*list), "ABC");
    EXPECT_EQ(list->IsModified(), 1);
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
}
