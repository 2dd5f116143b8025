// Automatic sequencing of whole sheets over the seeded library: the start point, the order of
// parts and of nested parts in both orders, chains, existing lists, start-cut adjustment and
// rapid moves, the trace state of the list's first sequence, and what a run leaves uncut.
// After every run: each cutting loop is cut by exactly one sequence or counted as uncut, a
// part's holes come before its boundary, and the sequences that were there keep the front.
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/tests/support/CutNodeReading.h"
#include "cutsequence/tests/support/CutSequenceManagerProbe.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceLibTest.h"

#include "basedata/LogMgr.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainNodeList.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/IChainNode.h"
#include "cutsequence/LoopSequence.h"
#include "expertlib/ConfigItemLoader.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class AutoSequencing : public SequenceLibTest {
protected:
    void SetUp() override
    {
        SequenceLibTest::SetUp();
        SetMachineArea(DefaultConfig(), 3000, 1500, Rect2D(-10, 3010, -10, 1510));
        m_rule = Rule(DefaultConfig());
        m_rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(0);
        m_rule->SetIsCutEmbededPartsByInnerLoopCutOrder(0);
        m_rule->IsCheckIntf(0);
    }

    // A placement of the part (or of a fixture part), named by a letter in the orders below.
    PartPlacementPtr Put(PartPtr const& part, Point2D const& at, char name)
    {
        PartPlacementPtr const p = m_sheet.Sheet().Layout().Place(part, at);
        m_sheet.Sheet().RebuildInstances();
        m_names[p->GetID()] = name;
        return p;
    }
    PartPlacementPtr Put(SeqPart kind, Point2D const& at, char name) { return Put(m_sheet.GetPart(kind), at, name); }
    PartPlacementPtr PutInFrame(PartPlacementPtr const& frame, SeqPart kind, char name)
    {
        PartPlacementPtr const p = m_sheet.PlaceInFrame(frame, kind);
        m_names[p->GetID()] = name;
        return p;
    }
    // The loop sequence of a loop of the placement's instance (0 the boundary).
    LoopSequencePtr SequenceOf(PartPlacementPtr const& p, size_t loop)
    {
        return SequenceSheet::SequenceOf(m_sheet.LoopOf(p, loop));
    }

    // Runs AutoSequence on the sheet's instances with the rule and checks the invariants.
    int Run(LeadAssignmentRulePtr leads = LeadAssignmentRulePtr())
    {
        CutSequenceList const before = *m_list;
        ConfigData const config(leads, m_rule, SeqSheetFixture::SheetSize());
        PartInstanceListPtr const insts = m_sheet.Instances();
        PartInstanceRectMap const rects = insts->GetAllLoopInstanceRect();
        PartTopItemMap items;
        PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
        OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(insts);
        int const uncut = CutSequenceManager::AutoSequence(m_sheet.Sheet().Layout().Placements(), insts, m_list, rects,
                                                           top.get(), items, outer, &config);
        CheckInvariants(before, uncut);
        return uncut;
    }

    void CheckInvariants(CutSequenceList const& before, int uncut)
    {
        ASSERT_GE(m_list->size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ((*m_list)[i], before[i]) << "sequence " << i << " of the list before";
        int missing = 0;
        for (PartInstancePtr const& inst : *m_sheet.Instances()) {
            int boundaryAt = -1, lastHoleAt = -1;
            LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(inst);
            LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstances_hasValidTool(inst);
            for (LoopInstancePtr const& loop : *loops) {
                int cutters = 0, at = -1;
                for (size_t i = 0; i < m_list->size(); ++i) {
                    auto const part = boost::dynamic_pointer_cast<ICutPartSequence>((*m_list)[i]);
                    if (part && part->LoopHasBeenCut(loop.get())) {
                        ++cutters;
                        at = static_cast<int>(i);
                    }
                }
                EXPECT_LE(cutters, 1) << "loop " << loop->GetLoopID() << " of instance " << inst->GetID();
                missing += cutters == 0 ? 1 : 0;
                if (outer && outer->SameLoopAs(*loop))
                    boundaryAt = at;
                else
                    lastHoleAt = std::max(lastHoleAt, at);
            }
            if (boundaryAt >= static_cast<int>(before.size())) { // a boundary sequenced by this run
                EXPECT_LT(lastHoleAt, boundaryAt) << "the holes of instance " << inst->GetID();
            }
        }
        EXPECT_EQ(missing, uncut);
    }

    // The list from index 'from' as names: a loop sequence as its part's letter and loop
    // index, a chain as [the letters of its loops], a common cut as <its part's letter>.
    std::string Order(size_t from = 0)
    {
        std::string out;
        for (size_t i = from; i < m_list->size(); ++i) {
            ICutSequencePtr const& seq = (*m_list)[i];
            out += out.empty() ? "" : " ";
            if (auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(seq)) {
                out += "[";
                LoopInstanceListPtr const loops = chain->GetLoopInstList();
                for (LoopInstancePtr const& l : *loops)
                    out += NameOf(l->GetPartInstance());
                out += "]";
            } else if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seq)) {
                LoopInstancePtr const l = loop->GetLoopInst();
                LoopInstanceListPtr const all = SequenceSheet::LoopsOf(l->GetPartInstance());
                size_t index = 0;
                while (index < all->size() && !all->at(index)->SameLoopAs(*l))
                    ++index;
                out += NameOf(l->GetPartInstance()) + std::to_string(index);
            } else if (auto const comCut = boost::dynamic_pointer_cast<ComCutSequence>(seq)) {
                out += "<" + NameOf(m_sheet.Instances()->GetPartInstanceByID(comCut->GetPartInstID())) + ">";
            } else {
                out += "?";
            }
        }
        return out;
    }
    std::string NameOf(PartInstancePtr const& inst)
    {
        auto const found = m_names.find(inst->GetPartPlacement()->GetID());
        return std::string(1, found == m_names.end() ? '?' : found->second);
    }

    static size_t LogLines()
    {
        LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
        return log ? log->size() : 0;
    }

    SeqSheetFixture m_sheet{SeqSheetFixture::Leads::None};
    CutSequenceGenerationRulePtr m_rule;
    CutSequenceListPtr m_list = boost::make_shared<CutSequenceList>();
    std::map<int64_t, char> m_names; // placement id to letter
};

} // namespace

namespace {

// The rect around the part instances' rects.
Rect2D RegionOfRects(PartInstanceRectMap const& rects)
{
    Rect2D region = rects.begin()->second.first;
    for (auto const& [id, r] : rects)
        region = Rect2D(std::min(region.GetXMin(), r.first.GetXMin()), std::max(region.GetXMax(), r.first.GetXMax()),
                        std::min(region.GetYMin(), r.first.GetYMin()), std::max(region.GetYMax(), r.first.GetYMax()));
    return region;
}

} // namespace

TEST_F(AutoSequencing, TheRunStartsAtTheSheetCornerOrAtTheLastCutPoint)
{
    m_rule->SetStartCorner(RECT_LEFT_TOP);
    ConfigData const config(LeadAssignmentRulePtr(), m_rule, SeqSheetFixture::SheetSize());
    Point2D const corner = CutSequenceManager::GetAutoSequenceStartPoint(m_list, &config);
    EXPECT_EQ(corner.X(), 0);
    EXPECT_EQ(corner.Y(), 1500);

    PartPlacementPtr const p = Put(SeqPart::Plate, Point2D(500, 500), 'A');
    m_list->push_back(SequenceOf(p, 1));
    m_list->push_back(SequenceOf(p, 0));
    Point2D const last = CutSequenceManager::GetAutoSequenceStartPoint(m_list, &config);
    EXPECT_TRUE(last == m_list->back()->GetLastCutPt());
    EXPECT_FALSE(last == corner);
}

TEST_F(AutoSequencing, TheStripsStartNearTheRegionsCornerAndTheRunWhereTheTourDoes)
{
    // Nearest the sheet's upper left is A; nearest the upper left of the region (1000, 1000)
    // is B. The strips start with B; the run starts with A, whose holes lie nearer the head
    // at the sheet's corner: the nearest-neighbour tour from there travels less than B first.
    m_rule->SetStartCorner(RECT_LEFT_TOP);
    Put(SeqPart::Plate, Point2D(1000, 600), 'A');
    Put(SeqPart::Plate, Point2D(1300, 950), 'B');
    // A copy: the strips take what they hand out from the list.
    auto const parts = boost::make_shared<PartInstanceList>(*m_sheet.Instances());
    PartInstanceRectMap const rects = parts->GetAllLoopInstanceRect();
    Rect2D const region = RegionOfRects(rects);
    tagRectCorner corner = RECT_LEFT_TOP;
    PartInstanceListPtr const strip =
        CutSequenceManagerProbe::Strip(parts, PartInstancePtr(), rects, region, corner, XY_DIRECTION_X);
    ASSERT_TRUE(strip);
    PartInstancePtr const first = CutSequenceManagerProbe::First(strip, rects, region, corner);
    ASSERT_TRUE(first);
    EXPECT_EQ(m_names[first->GetPartPlacement()->GetID()], 'B');
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(m_list->size(), 8u);
    EXPECT_EQ(Order().substr(0, 1), "A");
    EXPECT_EQ(Order().substr(12, 1), "B");
}

TEST_F(AutoSequencing, ExistingSequencesStayAndTheirLoopsAreNotSequencedAgain)
{
    PartPlacementPtr const a = Put(SeqPart::Plate, Point2D(100, 100), 'A');
    Put(SeqPart::Plate, Point2D(300, 100), 'B');
    m_list->push_back(SequenceOf(a, 2));
    m_list->push_back(SequenceOf(a, 0));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_list->size(), 8u);
    EXPECT_EQ(Order().find("A2", 6), std::string::npos) << Order();

    // Everything is cut: a second run adds nothing.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_list->size(), 8u);
}

TEST_F(AutoSequencing, NestedPartsComeBeforeTheirHostAtEveryDepth)
{
    // G holds the frame F in its hole, F holds the plate P; Q stands beside them.
    PartPtr const big = SheetFixture::BuildPart(
        "big", {SheetFixture::RectangleLoop(0, 0, 400, 400), SheetFixture::RectangleLoop(50, 50, 350, 350)}, NoLeads());
    Put(big, Point2D(100, 100), 'G');
    PartPlacementPtr const frame = Put(SeqPart::Frame, Point2D(200, 200), 'F');
    PutInFrame(frame, SeqPart::Plate, 'P');
    Put(SeqPart::Plate, Point2D(600, 100), 'Q');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Order(), "P1 P3 P2 P0 F1 F0 G1 G0 Q1 Q3 Q2 Q0");
}

TEST_F(AutoSequencing, EmbeddedPartsAreCutJustBeforeTheHoleTheyLieIn)
{
    // B has the holes 1 (left, first in the loop order) and 2 (right); A lies in hole 2.
    PartPtr const host = SheetFixture::BuildPart("host",
                                                 {SheetFixture::RectangleLoop(0, 0, 500, 200),
                                                  SheetFixture::RectangleLoop(50, 25, 230, 175),
                                                  SheetFixture::RectangleLoop(270, 25, 450, 175)},
                                                 NoLeads());
    m_rule->SetIsCutEmbededPartsByInnerLoopCutOrder(1);
    struct Case {
        const char* what;
        tagSeqPolicyType holes;
        bool hole2Done; // hole 2 sequenced before the run
        const char* order;
        int uncut;
    };
    Case const cases[] = {
        {"shortest path", SEQ_POLICY_SHORTEST, false, "B1 A1 A3 A2 A0 B2 B0", 0},
        {"holes in X strips", SEQ_POLICY_X, false, "B1 A1 A3 A2 A0 B2 B0", 0},
        {"the hole of A sequenced already: A is left out", SEQ_POLICY_SHORTEST, true, "B2 B1 B0", 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_sheet.Sheet().Layout().Placements()->clear();
        m_list->clear();
        PartPlacementPtr const b = Put(host, Point2D(100, 100), 'B');
        Put(SeqPart::Plate, Point2D(100 + 310, 100 + 75), 'A');
        if (c.hole2Done)
            m_list->push_back(SequenceOf(b, 2));
        m_rule->SetLoopSeqDir(c.holes);
        size_t const lines = LogLines();
        EXPECT_EQ(Run(), c.uncut);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(LogLines(), lines + (c.uncut ? 1 : 0));
        if (c.uncut) {
            LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
            EXPECT_NE(log->back()->GetMsgContent().find("left 4 loop"), std::string::npos) << log->back()->GetMsgContent();
        }
    }
}

TEST_F(AutoSequencing, ChainsCutTheOuterLoopsOfEachLevel)
{
    m_rule->IsUseAutoChainCut(1);
    struct Case {
        const char* what;
        int embeddedOrder;
        bool qBoundaryDone; // Q's boundary sequenced before the run
        const char* order;
    };
    Case const cases[] = {
        {"nested parts first: the nested level's chain before the host's holes", 0, false,
         "P1 P3 P2 [P] F1 Q1 Q3 Q2 [FQ]"},
        {"by hole order", 1, false, "P1 P3 P2 [P] F1 Q1 Q3 Q2 [FQ]"},
        // Q's holes nearer the head than the frame's part: the tour takes them first.
        {"a boundary cut already is not chained again", 0, true, "Q0 Q3 Q2 Q1 P2 P3 P1 [P] F1 [F]"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_sheet.Sheet().Layout().Placements()->clear();
        m_list->clear();
        PartPlacementPtr const frame = Put(SeqPart::Frame, Point2D(200, 200), 'F');
        PutInFrame(frame, SeqPart::Plate, 'P');
        PartPlacementPtr const q = Put(SeqPart::Plate, Point2D(600, 200), 'Q');
        if (c.qBoundaryDone)
            m_list->push_back(SequenceOf(q, 0));
        m_rule->SetIsCutEmbededPartsByInnerLoopCutOrder(c.embeddedOrder);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(Order(), c.order);
    }
}

TEST_F(AutoSequencing, TheChainIsLedInFromTheStartOnlyWhenNothingIsCutBeforeIt)
{
    m_rule->IsUseAutoChainCut(1);
    struct Case {
        const char* what;
        bool listHasOne;  // the boundary of D sequenced before the run
        bool withHoles;   // a plate (with holes) among the parts
        bool ledIn;
    };
    Case const cases[] = {
        {"an empty list, parts without holes", false, false, true},
        {"a list with a sequence", true, false, false},
        {"holes cut before the chain", false, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_sheet.Sheet().Layout().Placements()->clear();
        m_list->clear();
        for (int i = 0; i < 3; ++i)
            Put(SeqPart::L, Point2D(200 + 150.0 * i, 200), static_cast<char>('A' + i));
        PartPlacementPtr const d = Put(SeqPart::L, Point2D(800, 200), 'D');
        if (c.listHasOne)
            m_list->push_back(SequenceOf(d, 0));
        if (c.withHoles)
            Put(SeqPart::Plate, Point2D(200, 500), 'P');
        EXPECT_EQ(Run(), 0);
        auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(m_list->back());
        ASSERT_TRUE(chain);
        EXPECT_EQ(chain->GetChainNodes()->front()->GetChainNodeType() == CHAIN_PT_NODE, c.ledIn);
    }
}

TEST_F(AutoSequencing, APartWithNothingLeftToCutIsNotThePreviousPart)
{
    // Rows from the lower left: A, then B (sequenced already); the second row starts from the
    // end nearer A, not the end nearer B.
    m_sheet.PlaceBlock(SeqPart::Plate, Point2D(1000, 500), 2, 2, 20);
    m_names = {{1, 'A'}, {2, 'B'}, {3, 'C'}, {4, 'D'}};
    for (size_t loop = 0; loop < 4; ++loop)
        m_list->push_back(SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instances()->at(1), loop)));
    EXPECT_EQ(Run(), 0);
    // The strips give A, C, D (C nearer A than D is); the run's order is the nearest-neighbour
    // tour of the loops from the sheet's corner, shorter here, which reaches D's holes first.
    EXPECT_EQ(Order(4), "D3 D2 D1 D0 C2 C3 C1 C0 A2 A3 A1 A0");
    // A copy: the strips take what they hand out from the list.
    auto const parts = boost::make_shared<PartInstanceList>(*m_sheet.Instances());
    PartInstanceRectMap const rects = parts->GetAllLoopInstanceRect();
    Rect2D const region = RegionOfRects(rects);
    PartInstancePtr const a = parts->at(0);
    parts->erase(parts->begin(), parts->begin() + 2); // the first row
    tagRectCorner corner = RECT_LEFT_BOTTOM;
    PartInstanceListPtr const row = CutSequenceManagerProbe::Strip(parts, a, rects, region, corner, XY_DIRECTION_X);
    ASSERT_TRUE(row);
    EXPECT_EQ(m_names[CutSequenceManagerProbe::First(row, rects, region, corner)->GetPartPlacement()->GetID()], 'C')
        << "the second row from the end nearer A";
}

TEST_F(AutoSequencing, StartCutsAreAdjustedOnlyBetweenTwoOrMoreNewSequences)
{
    // Two square holes one above the other: the move from the lower one up to the upper one
    // runs across it, so its start cut moves to its top.
    HoleGrid holes;
    holes.round = false;
    holes.rows = 2;
    struct Case {
        const char* what;
        int adjust;
        bool othersDone; // every loop but the lower hole sequenced before the run
        bool moved;
    };
    Case const cases[] = {
        {"adjust on, three new sequences", 1, false, true},
        {"adjust off", 0, false, false},
        {"adjust on, one new sequence", 1, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_sheet.Sheet().Layout().Placements()->clear();
        m_list->clear();
        PartPlacementPtr const p = Put(SheetFixture::HolePlatePart(40, 80, holes, NoLeads()), Point2D(100, 100), 'P');
        if (c.othersDone) {
            m_list->push_back(SequenceOf(p, 2));
            m_list->push_back(SequenceOf(p, 0));
        }
        LoopInstancePtr const lower = m_sheet.LoopOf(p, 1);
        Point2D const before = lower->GetStartCutPt();
        ASSERT_NEAR(before.Y(), 125, 1e-9);
        m_rule->GetCollisionAvoidParam()->SetIsAdjustStartCutPt(c.adjust);
        EXPECT_EQ(Run(), 0);
        Point2D const after = m_sheet.LoopOf(p, 1)->GetStartCutPt();
        EXPECT_EQ(after == before, !c.moved) << after.X() << ", " << after.Y();
        if (c.moved) {
            EXPECT_NEAR(after.Y(), 135, 1e-9);
        }
    }
}

TEST_F(AutoSequencing, RapidMovesAreSearchedAndTheFirstSequenceOfTheListHasStateZero)
{
    struct Case {
        const char* what;
        int avoid;
        bool existing; // the plate's holes sequenced before the run, the first with state 1
        const char* states; // of the list after the run
    };
    Case const cases[] = {
        {"avoidance on, one new sequence on a list with sequences", 1, true, "0001"},
        {"avoidance on, on an empty list: the first new one has no move to search", 1, false, "0111"},
        {"avoidance off", 0, true, "0000"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_sheet.Sheet().Layout().Placements()->clear();
        m_list->clear();
        PartPlacementPtr const p = Put(SeqPart::Plate, Point2D(500, 500), 'P');
        if (c.existing) {
            for (size_t loop = 1; loop <= 3; ++loop)
                m_list->push_back(SequenceOf(p, loop));
            m_list->front()->SetTracePtState(1);
        }
        m_rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(c.avoid);
        EXPECT_EQ(Run(), 0);
        std::string states;
        for (ICutSequencePtr const& s : *m_list)
            states += std::to_string(s->GetTracePtState());
        EXPECT_EQ(states, c.states);
    }
}

TEST_F(AutoSequencing, AnEmptyTopLevelOnlyResetsTheFirstSequencesState)
{
    m_list->push_back(SequenceSheet::RemnantSequence({Point2D(0, 0), Point2D(100, 0)}));
    m_list->front()->SetTracePtState(1);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_list->size(), 1u);
    EXPECT_EQ(m_list->front()->GetTracePtState(), 0);
}

TEST_F(AutoSequencing, TheSeededConfigurationSequencesAWholeSheetOnAnyThread)
{
    int64_t const config = DefaultConfig();
    auto build = [](SeqSheetFixture& sheet) {
        sheet.PlaceBlock(SeqPart::Plate, Point2D(100, 100), 3, 4, 20);
        sheet.PlaceGrid(SeqPart::Ring, Point2D(100, 400), 2, 3, 60, 60);
        sheet.Place(SeqPart::L, Point2D(700, 100));
        sheet.Place(SeqPart::Array, Point2D(900, 100));
        sheet.Place(SeqPart::Joined, Point2D(1100, 100));
        sheet.PlaceInFrame(sheet.Place(SeqPart::Frame, Point2D(1300, 100)), SeqPart::Ring);
        sheet.Place(SeqPart::Open, Point2D(1600, 100));
    };
    build(m_sheet);
    m_rule = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), config);
    ASSERT_TRUE(m_rule);
    m_rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(1);
    LeadAssignmentRulePtr const leads = ConfigItemLoader::LoadLeadAssignmentRule(Exp(), config);
    size_t const lines = LogLines();
    EXPECT_EQ(Run(leads), 0);
    // The seeded avoidance ratio is 0, so no move is searched: each one that passes over a part
    // cut before is raised, and told; nothing else is written.
    size_t raised = 0;
    if (LogMessageListPtr const log = LogMgr::ReadAllLogMsg())
        for (size_t k = lines; k < log->size(); ++k) {
            std::string const& text = (*log)[k]->GetMsgContent();
            EXPECT_NE(text.find("No rapid move around the cut parts was searched into the sequence"), std::string::npos)
                << text;
            ++raised;
        }
    EXPECT_GT(raised, 0u);
    std::string const here = Order();
    size_t const total = m_list->size();
    EXPECT_GT(total, 40u);

    // The same sheet on another thread gives the same order and the same points.
    SeqSheetFixture other{SeqSheetFixture::Leads::None};
    build(other);
    PartInstanceListPtr const insts = other.Instances();
    PartInstanceRectMap const rects = insts->GetAllLoopInstanceRect();
    PartTopItemMap items;
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
    OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(insts);
    ConfigData const data(leads, m_rule, SeqSheetFixture::SheetSize());
    auto const list = boost::make_shared<CutSequenceList>();
    int uncut = -1;
    std::thread worker([&] {
        uncut = CutSequenceManager::AutoSequence(other.Sheet().Layout().Placements(), insts, list, rects, top.get(), items,
                                                 outer, &data);
    });
    worker.join();
    EXPECT_EQ(uncut, 0);
    ASSERT_EQ(list->size(), total);
    for (size_t i = 0; i < total; ++i) {
        EXPECT_TRUE((*list)[i]->GetFirstCutPt() == (*m_list)[i]->GetFirstCutPt()) << i;
        EXPECT_TRUE((*list)[i]->GetLastCutPt() == (*m_list)[i]->GetLastCutPt()) << i;
        EXPECT_EQ((*list)[i]->GetTracePts()->size(), (*m_list)[i]->GetTracePts()->size()) << i;
    }
}

TEST_F(AutoSequencing, TheLibrariesAreReadOncePerRun)
{
    // Without a machine for the configuration every level and part would warn; the run's
    // scope reads the configuration once and warns once.
    DeleteMachineOf(DefaultConfig());
    PartPlacementPtr const frame = Put(SeqPart::Frame, Point2D(200, 200), 'F');
    PutInFrame(frame, SeqPart::Plate, 'P');
    Put(SeqPart::Plate, Point2D(600, 200), 'Q');
    Put(SeqPart::Plate, Point2D(800, 200), 'R');
    size_t const lines = LogLines();
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(LogLines(), lines + 1);
    EXPECT_NE(LogMgr::ReadAllLogMsg()->back()->GetMsgContent().find("No machine could be read"), std::string::npos);
}

TEST_F(AutoSequencing, GroupedPartsAreCutByTheirCommonCutAfterTheirOwnHoles)
{
    // A and B share an edge one tool width apart, C stands alone; in both orders of nested
    // parts.
    m_rule->IsUseComCut(1);
    for (int const byHoleOrder : {0, 1}) {
        SCOPED_TRACE(byHoleOrder ? "by hole order" : "nested parts first");
        m_sheet.Sheet().Layout().Placements()->clear();
        m_list->clear();
        m_rule->SetIsCutEmbededPartsByInnerLoopCutOrder(byHoleOrder);
        Put(SeqPart::Plate, Point2D(100, 100), 'A');
        Put(SeqPart::Plate, Point2D(200.2, 100), 'B');
        Put(SeqPart::Plate, Point2D(600, 100), 'C');
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(Order(), "A1 A3 A2 <A> B1 B3 B2 <B> C1 C3 C2 C0");
    }
}
