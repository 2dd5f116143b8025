// The sheet's sequence list: modification state, lookups by id and position, by loop
// instance and by part instance, and the ordering predicate. The sheet holds the plate with a
// rectangular and a round hole and two rectangles; every loop has a sequence of its own, ids
// 1 to 5 in loop order.
#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A part sequence that cuts the given loops at once, as the multi-loop kinds do.
class MultiLoopSequence : public CutPartSequenceBase {
public:
    // Takes the loops by value and moves them in. The pointers are shared with the sheet, so the
    // sequence refers to the sheet's own loop instances.
    explicit MultiLoopSequence(std::vector<LoopInstancePtr> loops) : m_loops(std::move(loops)) {}
    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_BRIDGE_SEQUENCE; }
    Point2D GetFirstCutPt() const override { return Point2D(); }
    Point2D GetLastCutPt() const override { return Point2D(); }
    // Compares by SameLoopAs, not by pointer, and gives 1 or 0. A null loop counts as not cut,
    // since the test on l comes before it is dereferenced.
    int LoopHasBeenCut(const LoopInstance* l) const override
    {
        return std::any_of(m_loops.begin(), m_loops.end(), [l](const LoopInstancePtr& m) { return l && m->SameLoopAs(*l); });
    }
    LoopInstanceListPtr GetLoopInstList() const override
    {
        return boost::make_shared<LoopInstanceList>(m_loops.begin(), m_loops.end());
    }
    LoopInstancePtr GetLoopHasLead() const override { return LoopInstancePtr(); }
    // One entry per loop, repeats included: two loops of one part would list that part twice.
    PartInstanceListPtr GetPartInsts() const override
    {
        auto parts = boost::make_shared<PartInstanceList>();
        for (const LoopInstancePtr& m : m_loops)
            parts->push_back(m->GetPartInstance());
        return parts;
    }

private:
    std::vector<LoopInstancePtr> m_loops;
};

class SequenceList : public ::testing::Test {
protected:
    // The plate is placed first, so it is instance 0 and its three loops get the ids 1 to 3. The
    // rectangles are instances 1 and 2, with one loop each and the ids 4 and 5. Changing this
    // order would shift the ids that the tests expect.
    void SetUp() override
    {
        SheetFixture& layout = m_sheet.Layout();
        layout.Place(layout.GetPart(SheetPart::P), Point2D(10, 10));
        layout.PlaceRow(SheetFixture::RectanglePart(100, 40), Point2D(250, 10), 2, 10);
        m_list = m_sheet.SequenceAll(1);
    }

    PartInstancePtr Plate() { return m_sheet.Instance(0); }
    PartInstancePtr Rect(size_t i) { return m_sheet.Instance(1 + i); }
    std::vector<int64_t> Ids(const CutSequenceList& list) const
    {
        std::vector<int64_t> ids;
        for (const ICutSequencePtr& s : list)
            ids.push_back(s->GetID());
        return ids;
    }
    // Lets a test write the expected ids as a braced list. EXPECT_EQ cannot deduce a type from
    // bare braces.
    static std::vector<int64_t> Ids(std::initializer_list<int64_t> ids) { return ids; }

    SequenceSheet m_sheet;
    CutSequenceListPtr m_list;
};

} // namespace

TEST_F(SequenceList, ModifiedThroughOneSequenceAndTheNewestStamp)
{
    ASSERT_EQ(Ids(*m_list), Ids({1, 2, 3, 4, 5}));
    // The list and its sequences each have a flag, and the list reports itself modified when a
    // single sequence is. All of them must be cleared to reach 0.
    m_list->SetModified(0);
    for (const ICutSequencePtr& s : *m_list)
        s->SetModified(0);
    EXPECT_EQ(m_list->IsModified(), 0);
    int64_t const own = m_list->GetLatestModifyTimeStamp();

    // The stamps come from the clock. Without a pause, the new one could equal the old and the
    // check for a later stamp would fail now and then.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    m_list->at(3)->SetModified(1);
    EXPECT_EQ(m_list->IsModified(), 1);
    EXPECT_EQ(m_list->GetLatestModifyTimeStamp(), m_list->at(3)->GetLatestModifyTimeStamp());
    EXPECT_GT(m_list->GetLatestModifyTimeStamp(), own);
    // A list that has just been built counts as modified until someone clears it.
    EXPECT_EQ(CutSequenceList().IsModified(), 1);
}

TEST_F(SequenceList, IdsAndPositions)
{
    ICutSequencePtr const third = m_list->at(2);
    // The copy constructor keeps the id and Clone gives a new one. The copy is found at position 2
    // although it is another object, so the lookup goes by id; the clone is not found.
    auto const copy = boost::make_shared<LoopSequence>(*boost::dynamic_pointer_cast<LoopSequence>(third));
    auto const clone = boost::dynamic_pointer_cast<ICutSequence>(third->Clone());
    EXPECT_EQ(m_list->GetCutSequenceIndex(copy), 2);
    EXPECT_EQ(m_list->GetCutSequenceIndex(clone), -1);
    EXPECT_EQ(m_list->GetCutSequenceIndex_2(5), 4);
    EXPECT_EQ(m_list->GetCutSequenceIndex_2(99), -1);

    EXPECT_EQ(m_list->GetNextCutSequenceID(third), 4);
    EXPECT_EQ(m_list->GetNextCutSequenceID(m_list->back()), -1);
    // An unknown sequence has the position -1, and the one after that is position 0, whose id is
    // 1. It thus gives the first sequence, while the end of the list and an empty list give -1.
    EXPECT_EQ(m_list->GetNextCutSequenceID(clone), 1);
    EXPECT_EQ(CutSequenceList().GetNextCutSequenceID(third), -1);

    // Two sequences with one id: the lookup by id takes the last, the index the first.
    auto const twin = boost::make_shared<LoopSequence>(*boost::dynamic_pointer_cast<LoopSequence>(m_list->at(1)));
    // The twin starts as a copy of sequence 2 and takes the id 3, so that id now stands at
    // positions 2 and 5.
    twin->SetID(3);
    m_list->push_back(twin);
    EXPECT_EQ(m_list->GetCutSequenceByID(3), twin);
    EXPECT_EQ(m_list->GetCutSequenceIndex_2(3), 2);
    EXPECT_FALSE(m_list->GetCutSequenceByID(42));
    // Takes the twin away again, because the cases below count on five sequences.
    m_list->pop_back();

    // Post n gives what follows position n, and pre n what comes before it; the entry at n is in
    // neither. With five sequences, post 1 starts at position 2 and gives 3, 4, 5, while pre 2
    // gives 1, 2. Positions out of range are cut to the list's ends, so post -7 and pre 8 both
    // give everything.
    int const count = static_cast<int>(m_list->size());
    struct Case {
        const char* name;
        std::function<CutSequenceListPtr()> run;
        std::vector<int64_t> ids;
    } const cases[] = {
        {"post -1", [&] { return m_list->GetPostCutSequences(-1); }, {1, 2, 3, 4, 5}},
        {"post -7", [&] { return m_list->GetPostCutSequences(-7); }, {1, 2, 3, 4, 5}},
        {"post 1", [&] { return m_list->GetPostCutSequences(1); }, {3, 4, 5}},
        {"post last", [&] { return m_list->GetPostCutSequences(count - 1); }, {}},
        {"post past", [&] { return m_list->GetPostCutSequences(count + 2); }, {}},
        {"pre 0", [&] { return m_list->GetPreCutSequences(0); }, {}},
        {"pre -2", [&] { return m_list->GetPreCutSequences(-2); }, {}},
        {"pre 2", [&] { return m_list->GetPreCutSequences(2); }, {1, 2}},
        {"pre count + 3", [&] { return m_list->GetPreCutSequences(count + 3); }, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(*c.run()), c.ids) << c.name;

    // The kind lookup, appending (shared, an empty pointer adds nothing) and the clone.
    m_list->push_back(SequenceSheet::RemnantSequence({Point2D(0, 0), Point2D(5, 5)}, 6));
    EXPECT_EQ(Ids(*m_list->GetCutSequencesByType(CUTSEQ_REMNANT_LINE_SEQUENCE)), Ids({6}));
    EXPECT_EQ(m_list->GetCutSequencesByType(CUTSEQ_LOOP_SEQUENCE)->size(), 5u);
    auto more = boost::make_shared<CutSequenceList>();
    more->AppendCutSequences(m_list);
    more->AppendCutSequences(CutSequenceListPtr());
    EXPECT_EQ(more->size(), 6u);
    // Appending shares the sequences: the same object is now in both lists, unlike with Clone,
    // whose sequences have new ids.
    EXPECT_EQ(more->at(5), m_list->at(5));
    auto const cloned = boost::dynamic_pointer_cast<CutSequenceList>(m_list->Clone());
    ASSERT_EQ(cloned->size(), 6u);
    EXPECT_NE(cloned->GetID(), m_list->GetID());
    for (const ICutSequencePtr& s : *m_list)
        EXPECT_EQ(cloned->GetCutSequenceIndex(s), -1);
}

TEST_F(SequenceList, LookupsByLoopInstance)
{
    // A second sequence of the first rectangle's loop, at the end.
    LoopInstancePtr const rectLoop = SequenceSheet::LoopOf(Rect(0), 0);
    m_list->push_back(SequenceSheet::SequenceOf(rectLoop, 6));
    // Both 4 and 6 cut this loop, and the first in the list wins. The lookup by id does the
    // opposite and takes the last.
    EXPECT_EQ(m_list->GetCutSequenceByLoopInstance(rectLoop.get())->GetID(), 4);

    auto const asked = boost::make_shared<LoopInstanceList>();
    asked->push_back(SequenceSheet::LoopOf(Rect(1), 0));
    asked->push_back(rectLoop);
    asked->push_back(SequenceSheet::LoopOf(Plate(), 0));
    asked->push_back(boost::dynamic_pointer_cast<LoopInstance>(rectLoop->Clone()));
    // The result follows the order of the loops asked for, not the cutting order, and holds one
    // sequence per loop. The cloned loop at the end brings neither a second 4 nor the 6.
    EXPECT_EQ(Ids(*m_list->GetCutSequencesByLoopInstances(asked.get())), Ids({5, 4, 1}));

    // The map by index never holds the remnant sequence.
    m_list->insert(m_list->begin() + 1, SequenceSheet::RemnantSequence({Point2D(0, 0), Point2D(5, 5)}, 7));
    // The ids now run 1, 7, 2, 3, 4, 5, 6, with the remnant at index 1, the one key missing below.
    // Index 6 is present, so this form keeps every sequence of a loop, where the list form above
    // stops at the first.
    std::map<int, ICutSequencePtr> const byIndex =
        m_list->GetCutSequencesByLoopInstances_2(LoopInstManager::GetLoopInstList(m_sheet.Instances()));
    std::vector<int> keys;
    for (const auto& [index, sequence] : byIndex) {
        keys.push_back(index);
        EXPECT_EQ(sequence, m_list->at(static_cast<size_t>(index)));
    }
    EXPECT_EQ(keys, (std::vector<int>{0, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(m_list->GetCutSequencesByLoopInstances_2(boost::make_shared<LoopInstanceList>()).empty());

    // There are five loops but six entries: the first rectangle's loop is listed once for each of
    // its two sequences, and the remnant adds none.
    EXPECT_EQ(m_list->GetAllLoopInstances()->size(), 6u);
    EXPECT_EQ(m_list->GetSequencedLoopInstances()->size(), 6u);
}

TEST_F(SequenceList, APartIsSequencedWhenEveryLoopIs)
{
    // The plate's rectangular hole loses its sequence; its boundary keeps one.
    m_list->erase(m_list->begin() + 1);
    // Loops 0 and 2 of the plate keep their sequences and loop 1 has lost its own. One open loop
    // is enough to make the whole part count as not sequenced.
    EXPECT_EQ(m_list->IsLoopInstanceSequenced(SequenceSheet::LoopOf(Plate(), 0).get()), 1);
    EXPECT_EQ(m_list->IsPartInstanceSequenced(Plate()), 0);
    EXPECT_EQ(m_list->IsPartInstanceSequenced(Rect(0)), 1);

    LoopInstanceListPtr const unsequenced = m_list->GetUnSequencedLoopInstances(SequenceSheet::LoopsOf(Plate()));
    ASSERT_EQ(unsequenced->size(), 1u);
    EXPECT_EQ(unsequenced->front()->GetLoopID(), SequenceSheet::LoopOf(Plate(), 1)->GetLoopID());
    LoopInstanceListPtr const sequenced = m_list->GetSequencedLoopInstances(Plate());
    ASSERT_EQ(sequenced->size(), 2u);
    EXPECT_EQ(sequenced->at(0)->GetLoopID(), SequenceSheet::LoopOf(Plate(), 0)->GetLoopID());
    EXPECT_EQ(sequenced->at(1)->GetLoopID(), SequenceSheet::LoopOf(Plate(), 2)->GetLoopID());

    PartInstanceListPtr const all = m_sheet.Instances();
    PartInstanceListPtr const open = m_list->FilterUnSeqPartInst(all);
    ASSERT_EQ(open->size(), 1u);
    EXPECT_EQ(open->front(), Plate());
    EXPECT_EQ(m_list->IsPartInstancesSequenced(all), 0);
    auto rects = boost::make_shared<PartInstanceList>();
    rects->push_back(Rect(0));
    rects->push_back(Rect(1));
    EXPECT_EQ(m_list->IsPartInstancesSequenced(rects), 1);
    // With no part to fail the check, an empty list counts as sequenced.
    EXPECT_EQ(m_list->IsPartInstancesSequenced(boost::make_shared<PartInstanceList>()), 1);
}

TEST_F(SequenceList, LookupsByPartInstance)
{
    // One sequence for the loops of both rectangles, put before their own sequences 4 and 5, so
    // that each rectangle is now cut by two entries.
    auto const both = boost::make_shared<MultiLoopSequence>(
        std::vector<LoopInstancePtr>{SequenceSheet::LoopOf(Rect(0), 0), SequenceSheet::LoopOf(Rect(1), 0)});
    both->SetID(10);
    m_list->insert(m_list->begin(), both);

    auto rects = boost::make_shared<PartInstanceList>();
    rects->push_back(Rect(1));
    rects->push_back(Rect(0));
    // The second rectangle is asked first and gives 10 and 5. The first then adds 4, and its 10 is
    // passed over because it is already in the result.
    EXPECT_EQ(Ids(*m_list->GetCutSequencesByPartInstances(rects)), Ids({10, 5, 4}));
    EXPECT_EQ(Ids(*m_list->GetCutSequencesByPartInstance(Plate())), Ids({1, 2, 3}));
    // The lookup by loops stops at the first sequence that cuts the loop, so 10 hides 5 here,
    // while the lookup by part above returns both.
    EXPECT_EQ(Ids(*m_list->GetCutSequencesByLoopInstances(SequenceSheet::LoopsOf(Rect(1)).get())), Ids({10}));
}

TEST_F(SequenceList, ASelectionSortsIntoCuttingOrder)
{
    std::vector<ICutSequencePtr> selection = {m_list->at(4), m_list->at(0), m_list->at(3), m_list->at(1)};
    // The fixed seed makes a run repeatable. The shuffled order itself does not matter, as the
    // sort must give the same result from any start.
    std::shuffle(selection.begin(), selection.end(), std::mt19937_64(7));
    // A lambda cannot capture a member by name, so the list gets a local one. The predicate looks
    // up both positions in it, and the distinct positions give std::sort the strict order it
    // needs.
    CutSequenceListPtr const list = m_list;
    std::sort(selection.begin(), selection.end(),
              [&list](const ICutSequencePtr& a, const ICutSequencePtr& b) { return CompareCutSequenceIndex(a, b, list); });
    std::vector<int64_t> ids;
    for (const ICutSequencePtr& s : selection)
        ids.push_back(s->GetID());
    EXPECT_EQ(ids, Ids({1, 2, 4, 5}));
}
