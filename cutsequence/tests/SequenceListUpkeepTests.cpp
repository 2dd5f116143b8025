// The upkeep of a sheet's sequence list: insert, delete and move with the rapid moves of the
// sequences whose predecessor changed, the sequences that no longer fit the layout, the cache
// refresh and the offset copy, over sequences of every kind.
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceLibTest.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/GridCutSequence.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Each operation is judged by what it leaves on the sequences, not by watching calls. Reset puts
// an impossible trace on every sequence, the test runs one list operation, and Order and Outcomes
// then turn the list and the traces into short strings for comparison with a table. A sequence
// still wearing its marker was not touched, so recomputing too much shows up as clearly as
// recomputing too little.
class ListUpkeep : public SequenceLibTest {
protected:
    // Four plates stacked 100 apart in the sheet's middle (each move up to the next crosses the plate just cut) and
    // a fifth to the right, cut on their contours; the boundary sequences 0 to 3 form the list,
    // N (id 5) is the one to insert.
    void SetUp() override
    {
        SequenceLibTest::SetUp();
        SetMachineArea(DefaultConfig(), 3000, 1500, Rect2D(-10, 3010, -10, 1510));
        // Plates 0 to 3 have their lower left corners at (500, 300), (500, 400), (500, 500) and
        // (500, 600). A plate is 100 wide and 50 high, so 50 lies free between neighbours.
        for (int i = 0; i < 4; ++i)
            m_plates.push_back(m_sheet.Place(SeqPart::Plate, Point2D(500, 300 + 100 * i)));
        m_plates.push_back(m_sheet.Place(SeqPart::Plate, Point2D(800, 900)));
        // Loop 0 is the plate's boundary. Ids run from 1, one above the index in m_seqs, so plate
        // 0's sequence has id 1 and the one to insert has id 5; Order relies on this shift.
        for (size_t i = 0; i < m_plates.size(); ++i)
            m_seqs.push_back(SequenceSheet::SequenceOf(m_sheet.LoopOf(m_plates[i], 0), static_cast<int64_t>(i + 1)));
        Reset();
    }
    // The list 0 1 2 3; every sequence with a marker trace (state 7, one point) and its
    // lead-out off.
    void Reset()
    {
        // A new list object is made each time, while the five sequences are reused. Whatever an
        // operation did to the order is thereby gone, but traces have to be reset by hand below.
        m_list = boost::make_shared<CutSequenceList>();
        for (size_t i = 0; i < 4; ++i)
            m_list->push_back(m_seqs[i]);
        // This runs over all five sequences, not just the four in the list, because Outcomes also
        // reports on N when it was never inserted or has been removed.
        for (LoopSequencePtr const& s : m_seqs) {
            s->GetTracePts()->clear();
            s->GetTracePts()->push_back(Point2D(-999, -999));
            s->SetTracePtState(7);
            s->LeadOutOff(1);
        }
    }
    // The list's order by name, and per sequence 0 1 2 3 N: U untouched, C cleared (lead-out
    // back on), S searched (state 1).
    std::string Order() const
    {
        std::string out;
        for (ICutSequencePtr const& s : *m_list)
            out += s->GetID() == 5 ? "N" : std::to_string(s->GetID() - 1);
        return out;
    }
    // The letters follow m_seqs, not the list, so a sequence keeps its column wherever it moves.
    // After moving 2 to the front the order reads 2013, yet the third letter still belongs to 2. A
    // mixed state, such as a cleared trace with the lead-out still off, gives "?" and matches no
    // table row.
    std::string Outcomes() const
    {
        std::string out;
        for (LoopSequencePtr const& s : m_seqs) {
            // All three marks have to be intact: state, point count and lead-out. An operation
            // that resets just one of them is not taken for one that left the sequence alone.
            bool const marked = s->GetTracePtState() == 7 && s->GetTracePts()->size() == 1 && s->LeadOutOff() == 1;
            bool const cleared = s->GetTracePtState() == 0 && s->GetTracePts()->empty() && s->LeadOutOff() == 0;
            out += marked ? "U" : cleared ? "C" : s->GetTracePtState() == 1 ? "S" : "?";
        }
        return out;
    }
    // The rule is built from the default configuration on every call, so switching avoidance for
    // one case does not leak into the next.
    CutSequenceGenerationRulePtr RuleWith(bool avoid)
    {
        CutSequenceGenerationRulePtr const rule = Rule(DefaultConfig());
        rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(avoid ? 1 : 0);
        return rule;
    }

public:
    // These members are public because the operations in the table reach them through a ListUpkeep
    // reference. A test body belongs to a class derived from the fixture, and C++ allows it
    // protected access only through its own type, not through the base.
    SeqSheetFixture m_sheet{SeqSheetFixture::Leads::None};
    RectMaterialPtr m_mat = SeqSheetFixture::SheetSize();
    std::vector<PartPlacementPtr> m_plates;
    std::vector<LoopSequencePtr> m_seqs;
    CutSequenceListPtr m_list;
};

} // namespace

// Each table row runs twice from the same start, once with path avoidance and once without. The
// expected letters follow from comparing every sequence's predecessor before and after the
// operation.
TEST_F(ListUpkeep, InsertDeleteAndMoveRecomputeTheMovesWhosePredecessorChanged)
{
    using Op = std::function<void(ListUpkeep&, CutSequenceGenerationRule const*)>;
    // The three factories bind their arguments by value and return one common function type, so a
    // table row can hold an insert, a delete or a move alike. The index meanings differ: -1 stands
    // for the end in both insert and move, but 9 appends on insert while 7 makes a move do
    // nothing.
    auto insert = [](int index) {
        return Op([index](ListUpkeep& t, CutSequenceGenerationRule const* rule) {
            CutSequenceManager::InsertCutSeq(t.m_list, index, t.m_seqs[4], t.m_mat.get(), rule);
        });
    };
    auto remove = [](size_t which) {
        return Op([which](ListUpkeep& t, CutSequenceGenerationRule const* rule) {
            CutSequenceManager::DeleteCutSeq(t.m_list, t.m_seqs[which], t.m_mat.get(), rule);
        });
    };
    // The target index counts in the list before the sequence is taken out. Moving 0 to index 2 in
    // 0123 puts it in front of 2 and gives 1023, so it ends at position 1.
    auto move = [](size_t which, int index) {
        return Op([which, index](ListUpkeep& t, CutSequenceGenerationRule const* rule) {
            CutSequenceManager::MoveCutSeq(t.m_list, index, t.m_seqs[which], PartInstanceListPtr(), t.m_mat.get(), rule);
        });
    };
    struct Case {
        const char* what;
        Op op;
        std::string order;
        std::string on;  // outcomes 0 1 2 3 N with avoidance on
        std::string off; // and off
    };
    // Worked example, 2 moved to the front of 0123: the order becomes 2013. Sequence 2 has no
    // predecessor and is cleared, 0 now follows 2 and 3 now follows 1, so both are searched, and 1
    // still follows 0: SUCSU. With avoidance off a move clears those same sequences, CUCCU,
    // whereas insert and delete touch nothing. A new first sequence is cleared by a move (1 in
    // 1023) but keeps its trace after a delete.
    Case const cases[] = {
        {"insert at 0: nothing for the new one, its successor from it", insert(0), "N0123", "SUUUU", "UUUUU"},
        {"insert in the middle", insert(2), "01N23", "UUSUS", "UUUUU"},
        {"insert at the size", insert(4), "0123N", "UUUUS", "UUUUU"},
        {"append", insert(-1), "0123N", "UUUUS", "UUUUU"},
        {"an index past the end appends", insert(9), "0123N", "UUUUS", "UUUUU"},
        {"delete the first: the new first as it was", remove(0), "123", "UUUUU", "UUUUU"},
        {"delete a middle one: its successor", remove(1), "023", "UUSUU", "UUUUU"},
        {"delete the last", remove(3), "012", "UUUUU", "UUUUU"},
        {"move to the end", move(1, -1), "0231", "USSUU", "UCCUU"},
        {"move to the front: cleared, the old first from it", move(2, 0), "2013", "SUCSU", "CUCCU"},
        {"move into the middle", move(0, 2), "1023", "SCSUU", "CCCUU"},
        {"move the last to the end", move(3, -1), "0123", "UUUSU", "UUUCU"},
        {"delete one not in the list", remove(4), "0123", "UUUUU", "UUUUU"},
        {"move one not in the list", move(4, 1), "0123", "UUUUU", "UUUUU"},
        {"move onto its own index", move(1, 1), "0123", "UUUUU", "UUUUU"},
        {"move to an index past the end", move(1, 7), "0123", "UUUUU", "UUUUU"},
    };
    for (Case const& c : cases) {
        for (bool const avoid : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (avoid ? ", avoidance on" : ", avoidance off"));
            // Without this the next run would start from the order and traces the previous
            // operation left.
            Reset();
            // The rule's owner is a temporary that lives until the end of this statement, so the
            // raw pointer is valid during the call but must not be kept after it.
            c.op(*this, RuleWith(avoid).get());
            EXPECT_EQ(Order(), c.order);
            EXPECT_EQ(Outcomes(), avoid ? c.on : c.off);
        }
    }

    // A recomputed move goes round the plate cut before it: deleting 1 sends the head from 0's
    // end straight up through plate 0 to 2.
    Reset();
    CutSequenceManager::DeleteCutSeq(m_list, m_seqs[1], m_mat.get(), RuleWith(true).get());
    // An empty trace would let the loop below pass without checking a single point.
    ASSERT_FALSE(m_seqs[2]->GetTracePts()->empty());
    // The limits are plate 0's rectangle, 500 to 600 by 300 to 350. The comparisons are strict, so
    // a point on the contour itself is accepted. Only the trace's points are tested, not the
    // segments between them.
    for (Point2D const& p : *m_seqs[2]->GetTracePts())
        EXPECT_FALSE(p.X() > 500 && p.X() < 600 && p.Y() > 300 && p.Y() < 350) << p.X() << ", " << p.Y();
}

// The sole sequence of a list has no predecessor to travel from, so even with avoidance on its
// marker trace has to survive the insert.
TEST_F(ListUpkeep, AppendingToAnEmptyListComputesNothing)
{
    auto const empty = boost::make_shared<CutSequenceList>();
    CutSequenceManager::InsertCutSeq(empty, -1, m_seqs[4], m_mat.get(), RuleWith(true).get());
    ASSERT_EQ(empty->size(), 1u);
    EXPECT_EQ(m_seqs[4]->GetTracePtState(), 7);
    EXPECT_EQ(m_seqs[4]->GetTracePts()->size(), 1u);
}

namespace {

// A sheet with a sequence of every kind, ids 1 to 9 in list order:
//  1 loop        the rectangular hole of plate p0
//  2 grid loop   the array loop of p1
//  3, 4 common   the rings p2 and p3 (p3 a circle part of its own), one group
//  5 bridge      the boundaries of p0 and p4 (an L)
//  6 chain       the boundaries of p5 (a plate) and p0
//  7 grid        the plates p6 and p7
//  8 fly cut     the two round holes of p0
//  9 remnant line
struct KindsSheet {
    // Placements go into m_p in the order p0 to p7, and the tests address parts by that index. The
    // sequences are built last because they look up loops and instances of all the parts.
    KindsSheet()
    {
        for (auto const& [kind, at] : std::vector<std::pair<SeqPart, Point2D>>{{SeqPart::Plate, {0, 0}},
                                                                                {SeqPart::Array, {200, 0}},
                                                                                {SeqPart::Ring, {400, 0}}})
            m_p.push_back(m_sheet.Place(kind, at));
        // The circle goes in through the underlying layout and not through the fixture's Place,
        // and the instances are rebuilt right after it.
        m_p.push_back(m_sheet.Sheet().Layout().Place(SheetFixture::CirclePart(40), Point2D(441, 0)));
        m_sheet.Sheet().RebuildInstances();
        m_p.push_back(m_sheet.Place(SeqPart::L, Point2D(600, 0)));
        m_p.push_back(m_sheet.Place(SeqPart::Plate, Point2D(0, 200)));
        m_p.push_back(m_sheet.Place(SeqPart::Plate, Point2D(200, 200)));
        // Plate p6 ends at x = 300, so p7 at 300.2 leaves a gap of 0.2, the beam width the grid
        // sequence is given below.
        m_p.push_back(m_sheet.Place(SeqPart::Plate, Point2D(300.2, 200)));
        m_list = Sequences(m_sheet);
    }

    // Besides returning the list this sets m_group, so a second call would replace the group the
    // tests compare against. Loop 0 of plate p0 is its boundary, 1 and 2 are the round holes and 3
    // the rectangular one.
    CutSequenceListPtr Sequences(SeqSheetFixture& sheet)
    {
        auto loop = [&](size_t p, size_t l) { return sheet.LoopOf(m_p[p], l); };
        auto instances = [&](std::initializer_list<size_t> ps) {
            auto list = boost::make_shared<PartInstanceList>();
            for (size_t p : ps)
                list->push_back(sheet.InstanceOf(m_p[p]));
            return list;
        };
        auto list = boost::make_shared<CutSequenceList>();
        list->push_back(SequenceSheet::SequenceOf(loop(0, 3)));
        list->push_back(SequenceSheet::SequenceOf(loop(1, 1)));
        // Both common cuts hold this same group and differ only in the part instance id they are
        // given. Its tool width of 0.2 is what the offset copy is later checked against.
        m_group = boost::make_shared<ComCutGroup>(instances({2, 3}), AvoidDataPtr(), 0, 0.0, 0.2, false);
        list->push_back(boost::make_shared<ComCutSequence>(m_group, sheet.InstanceOf(m_p[2])->GetID()));
        list->push_back(boost::make_shared<ComCutSequence>(m_group, sheet.InstanceOf(m_p[3])->GetID()));
        // Each end of the bridge sits at the point of its boundary nearest to (-100, -100).
        auto pointOn = [](LoopInstancePtr const& l) {
            return BridgeSequenceManager::BuildBdgePt(l, 0, l->GetClosestPt(Point2D(-100, -100)));
        };
        LoopInstancePtr const a = loop(0, 0), b = loop(4, 0);
        list->push_back(BridgeSequenceManager::BuildBdgeSeq(a, pointOn(a), b, pointOn(b), 2.0));
        auto nodes = boost::make_shared<ChainNodeList>();
        // A point node precedes each loop node, so the chain reads point, loop, point, loop.
        for (LoopInstancePtr const& l : {loop(5, 0), loop(0, 0)}) {
            nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(1, 1)));
            nodes->push_back(boost::make_shared<ChainLoopNode>(l));
        }
        list->push_back(boost::make_shared<ChainCutSequence>(nodes));
        auto grid = boost::make_shared<GridCutSequence>();
        grid->SetPartInsts(instances({6, 7}));
        grid->SetBeamWidth(0.2);
        list->push_back(grid);
        auto holes = boost::make_shared<LoopInstanceList>();
        holes->push_back(loop(0, 1));
        holes->push_back(loop(0, 2));
        list->push_back(boost::make_shared<FlyCutSequence>(holes, RECT_LEFT_BOTTOM, true, 5.0));
        list->push_back(SequenceSheet::RemnantSequence({Point2D(0, -10), Point2D(100, -10)}));
        // An id is the list position plus one, so at(3) holds id 4. The tests switch freely
        // between the two.
        for (size_t i = 0; i < list->size(); ++i)
            list->at(i)->SetID(static_cast<int64_t>(i + 1));
        return list;
    }

    // The sheet's instances less those of the placements.
    PartInstanceListPtr Without(std::vector<size_t> const& ps)
    {
        auto const list = boost::make_shared<PartInstanceList>(*m_sheet.Instances());
        for (size_t p : ps)
            list->DeletePartInstanceByPartPlacement(m_p[p]);
        return list;
    }
    // The loop index is the same one that LoopOf takes, so a feature and its loop instance can be
    // addressed with the same pair.
    PatternLoopCutFeaturePtr Feature(size_t p, size_t loopIndex)
    {
        return m_p[p]->GetCamData()->GetLoopFeatureList()->at(loopIndex);
    }
    // Ids are joined without a separator, which stays unambiguous only because they are single
    // digits. An id of 10 would read like 1 followed by 0.
    static std::string Ids(CutSequenceList const& list)
    {
        std::string out;
        for (ICutSequencePtr const& s : list)
            out += std::to_string(s->GetID());
        return out;
    }

    SeqSheetFixture m_sheet;
    std::vector<PartPlacementPtr> m_p;
    ComCutGroupPtr m_group;
    CutSequenceListPtr m_list;
};

} // namespace

// Every row names one sequence and a function that supplies the layout it is tested against. That
// function either leaves parts out of the layout or switches off a loop's tool on the sheet and
// returns all instances.
TEST(AllKinds, EachKindIsAskedWhetherItStillFitsTheLayout)
{
    struct Case {
        const char* what;
        int64_t id;
        std::function<PartInstanceListPtr(KindsSheet&)> layout;
        int invalid;
    };
    auto without = [](std::initializer_list<size_t> ps) {
        std::vector<size_t> const v(ps);
        return [v](KindsSheet& t) { return t.Without(v); };
    };
    // The tool belongs to the part's CAM data, while the loop instance keeps a cache of its own,
    // so the cache is updated after the switch.
    auto disabled = [](size_t p, size_t loopIndex) {
        return [p, loopIndex](KindsSheet& t) {
            t.Feature(p, loopIndex)->GetLoopTool()->SetIsToolDiabled(true);
            LoopInstManager::UpdateCache(t.m_sheet.LoopOf(t.m_p[p], loopIndex));
            return t.m_sheet.Instances();
        };
    };
    // A common cut fails as soon as any part of its group is gone, even when its own part remains:
    // sequence 3 is on p2 but fails without p3. An uncut boundary invalidates common cut and grid,
    // yet a fly cut stays valid when one hole's tool is disabled. The remnant line depends on no
    // part and outlives all eight.
    Case const cases[] = {
        {"loop, valid", 1, without({}), 0},
        {"loop, its part deleted", 1, without({0}), 1},
        {"grid loop, valid", 2, without({}), 0},
        {"grid loop, its part deleted", 2, without({1}), 1},
        {"common cut, valid", 3, without({}), 0},
        {"common cut, another part of the group deleted", 3, without({3}), 1},
        {"common cut, its boundary not cut", 4, disabled(3, 0), 1},
        {"bridge, valid", 5, without({}), 0},
        {"bridge, a part deleted", 5, without({4}), 1},
        {"chain, valid", 6, without({}), 0},
        {"chain, a part deleted", 6, without({5}), 1},
        {"grid, valid", 7, without({}), 0},
        {"grid, a part deleted", 7, without({7}), 1},
        {"grid, the boundary not cut", 7, disabled(6, 0), 1},
        {"fly cut, valid", 8, without({}), 0},
        {"fly cut, its part deleted", 8, without({0}), 1},
        {"fly cut, a hole's tool disabled", 8, disabled(0, 1), 0},
        {"remnant line, every part deleted", 9, without({0, 1, 2, 3, 4, 5, 6, 7}), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sheet per row is needed because disabling a tool changes the sheet itself and
        // would spoil later rows.
        KindsSheet fresh;
        // The layout function has to run before the check, since it may alter the sheet the
        // sequence stands on.
        PartInstanceListPtr const layout = c.layout(fresh);
        EXPECT_EQ(CutSequenceManager::IsSeqInvalid(fresh.m_list->GetCutSequenceByID(c.id), layout, nullptr), c.invalid);
    }
}

TEST(AllKinds, DeletingAPlacementRemovesExactlyTheSequencesThroughIt)
{
    KindsSheet sheet;
    PartInstanceListPtr const layout = sheet.Without({0});
    // The return value tells whether anything was removed. The second call with the same layout
    // finds nothing left to remove and returns false.
    EXPECT_TRUE(CutSequenceManager::DeleteInvalidSeq(sheet.m_list, PartPlacementListPtr(), layout, nullptr));
    EXPECT_EQ(KindsSheet::Ids(*sheet.m_list), "23479"); // loop, bridge, chain and fly cut went
    EXPECT_FALSE(CutSequenceManager::DeleteInvalidSeq(sheet.m_list, PartPlacementListPtr(), layout, nullptr));
    EXPECT_EQ(KindsSheet::Ids(*sheet.m_list), "23479");
}

TEST(AllKinds, AnInvalidCommonCutSequenceBringsItsGroup)
{
    // Only 4's own boundary is not cut: the listing gives 3 and 4 once each, the deletion only 4.
    KindsSheet sheet;
    sheet.Feature(3, 0)->GetLoopTool()->SetIsToolDiabled(true);
    // A second group member of another list position: the group lookup walks the whole list.
    sheet.m_list->push_back(sheet.m_list->at(3));
    PartInstanceListPtr const layout = sheet.m_sheet.Instances();
    CutSequenceListPtr const invalid = CutSequenceManager::GetInvalidSequences(sheet.m_list, PartPlacementListPtr(), layout, nullptr);
    // Sequence 3 is listed only because it shares the group with 4, and 4 appears once although it
    // stands in the list twice.
    EXPECT_EQ(KindsSheet::Ids(*invalid), "34");
    EXPECT_EQ(KindsSheet::Ids(*sheet.m_list), "1234567894");
    EXPECT_TRUE(CutSequenceManager::DeleteInvalidSeq(sheet.m_list, PartPlacementListPtr(), layout, nullptr));
    // Both entries of 4 are gone, the original and the one appended at the end. Sequence 3 stays,
    // so being listed as invalid does not imply being deleted.
    EXPECT_EQ(KindsSheet::Ids(*sheet.m_list), "12356789");
}

TEST(AllKinds, TheCacheRefreshReachesLoopGridLoopAndChainSequencesOnly)
{
    KindsSheet sheet;
    // The result holds the cached pointers themselves, one per loop, so a later comparison shows
    // whether the cache was fetched again. The cast limits this to sequences made of part loops.
    auto const cached = [&](size_t id) {
        ICutSequencePtr const s = sheet.m_list->GetCutSequenceByID(static_cast<int64_t>(id));
        std::vector<PatternLoopStartCutPtr> out;
        LoopInstanceListPtr const loops = boost::dynamic_pointer_cast<ICutPartSequence>(s)->GetLoopInstList();
        for (LoopInstancePtr const& l : *loops)
            out.push_back(l->CachedStartCut());
        return out;
    };
    // The pointers are recorded before the CAM data changes. Holding them also keeps the old start
    // cuts alive, so a new object cannot reappear at an old address and look unchanged.
    std::map<size_t, std::vector<PatternLoopStartCutPtr>> before;
    for (size_t id : {1, 2, 5, 6, 8})
        before[id] = cached(id);
    // Every start cut of every part replaced in the CAM data sets.
    for (PartPlacementPtr const& p : sheet.m_p)
        for (PatternLoopCutFeaturePtr const& f : *p->GetCamData()->GetLoopFeatureList())
            if (PatternLoopStartCutPtr const cut = f->GetLoopStartCutData())
                f->SetLoopStartCutData(boost::dynamic_pointer_cast<PatternLoopStartCut>(cut->Clone()));
    CutSequenceManager::UpdateCache(sheet.m_list);
    struct Case {
        size_t id;
        bool refreshed;
    };
    // The clones are separate objects, so only a changed pointer shows a refresh. Bridge and fly
    // cut must still hold the old pointer for every loop.
    for (Case const c : {Case{1, true}, Case{2, true}, Case{6, true}, Case{5, false}, Case{8, false}}) {
        SCOPED_TRACE(c.id);
        std::vector<PatternLoopStartCutPtr> const now = cached(c.id);
        // Equal sizes are asserted first because the loop below indexes both vectors with the same
        // i.
        ASSERT_EQ(now.size(), before[c.id].size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i] != before[c.id][i], c.refreshed) << i;
    }
}

TEST(AllKinds, TheOffsetCopyOfTheList)
{
    // The sequences are created on the first set of instances, and only then are the instances
    // rebuilt. Old and new therefore share ids but not addresses, which is what the pointer
    // comparisons below depend on.
    KindsSheet sheet;
    // The offset layout: instances of the same ids built anew.
    sheet.m_sheet.Sheet().RebuildInstances();
    PartInstanceListPtr const offset = sheet.m_sheet.Instances();
    // The list is copied before the call, so a replaced or reordered entry in the given list would
    // be noticed.
    CutSequenceList const source = *sheet.m_list;
    CutSequenceListPtr const copy = CutSequenceManager::ProcessOffset(sheet.m_list, PartPlacementListPtr(), offset);
    ASSERT_EQ(copy->size(), source.size());
    EXPECT_EQ(KindsSheet::Ids(*copy), "123456789");
    for (size_t i = 0; i < copy->size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NE(copy->at(i), source[i]);
        EXPECT_EQ(copy->at(i)->GetCutSequenceType(), source[i]->GetCutSequenceType());
        EXPECT_EQ(sheet.m_list->at(i), source[i]); // the given list as it was
    }
    // The part sequences stand on the offset instances; the sources on the old ones.
    for (size_t i : {0, 1, 4, 5, 7}) {
        SCOPED_TRACE(i + 1);
        LoopInstanceListPtr const copied = boost::dynamic_pointer_cast<ICutPartSequence>(copy->at(i))->GetLoopInstList();
        for (LoopInstancePtr const& l : *copied)
            EXPECT_EQ(l->GetPartInstance(), offset->GetPartInstanceByID(l->GetPartInstanceID()));
        LoopInstanceListPtr const kept = boost::dynamic_pointer_cast<ICutPartSequence>(source[i])->GetLoopInstList();
        for (LoopInstancePtr const& l : *kept)
            EXPECT_NE(l->GetPartInstance(), offset->GetPartInstanceByID(l->GetPartInstanceID()));
    }
    // One offset group of tool width 0 on the offset instances, shared by both common cuts.
    ComCutGroupPtr const group = boost::dynamic_pointer_cast<ComCutSequence>(copy->at(2))->GetComCutGroup();
    ASSERT_TRUE(group);
    // The two copies have to share one new group, as their sources do. A separate group for each
    // copy would fail here even if the contents were equal.
    EXPECT_EQ(boost::dynamic_pointer_cast<ComCutSequence>(copy->at(3))->GetComCutGroup(), group);
    EXPECT_NE(group, sheet.m_group);
    EXPECT_EQ(group->m_toolWidth, 0.0);
    EXPECT_EQ(sheet.m_group->m_toolWidth, 0.2);
    ASSERT_EQ(group->GetPartInstances()->size(), 2u);
    for (PartInstancePtr const& member : *group->GetPartInstances())
        EXPECT_EQ(member, offset->GetPartInstanceByID(member->GetID()));
    // The grid's beam width drops from 0.2 to 0 in the copy only, like the group's tool width.
    EXPECT_EQ(boost::dynamic_pointer_cast<GridCutSequence>(copy->at(6))->GetBeamWidth(), 0.0);
    EXPECT_EQ(boost::dynamic_pointer_cast<GridCutSequence>(source[6])->GetBeamWidth(), 0.2);
}

// The sequences come from the sheet of every kind, while the sheet size and the rule come from the
// fixture. Every pass ends by putting its sequence back at index i, so the next pass again finds
// the original order.
TEST_F(ListUpkeep, EveryKindSurvivesInsertDeleteAndMove)
{
    KindsSheet kinds;
    CutSequenceListPtr const list = kinds.m_list;
    CutSequenceGenerationRulePtr const rule = RuleWith(true);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        // The pointer is copied, not taken by reference: the moves and the delete shift the list's
        // entries, and this copy keeps the sequence alive while it is out of the list.
        ICutSequencePtr const seq = list->at(i);
        CutSequenceManager::MoveCutSeq(list, 0, seq, PartInstanceListPtr(), m_mat.get(), rule.get());
        EXPECT_EQ(list->front(), seq);
        CutSequenceManager::MoveCutSeq(list, -1, seq, PartInstanceListPtr(), m_mat.get(), rule.get());
        EXPECT_EQ(list->back(), seq);
        CutSequenceManager::DeleteCutSeq(list, seq, m_mat.get(), rule.get());
        // An index of -1 means the sequence is not in the list.
        EXPECT_EQ(list->GetCutSequenceIndex(seq), -1);
        CutSequenceManager::InsertCutSeq(list, static_cast<int>(i), seq, m_mat.get(), rule.get());
        EXPECT_EQ(list->GetCutSequenceIndex(seq), static_cast<int>(i));
        // After the four operations every sequence, whatever its kind, has to be in one of two
        // states: 0, cleared, or 1, searched.
        for (ICutSequencePtr const& s : *list)
            EXPECT_TRUE(s->GetTracePtState() == 0 || s->GetTracePtState() == 1) << s->GetID();
    }
    ASSERT_EQ(list->size(), 9u);
}
