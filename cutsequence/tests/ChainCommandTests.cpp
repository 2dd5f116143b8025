// The commands that build chains by hand, on a row of parts of the sequencing sheet: a new
// chain in the place of its first loop's sequence with the holes in front, the head path from
// a free point or the sheet corner, a loop added with its direction, start cut and the link
// from the loop before it, the chain moved behind an absorbed sequence, a grid absorbed whole,
// a free point added; each done, undone and done again, exactly, start cuts and leads
// included.
#include "cutsequence/editor/AddChainCutLoopCommand.h"
#include "cutsequence/editor/AddChainCutPtCommand.h"
#include "cutsequence/editor/AddChainCutSequenceCommand.h"
#include "cutsequence/tests/support/LetterSequences.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/GridCutSequence.h"
#include "part/tests/PartStoreFixture.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "testsupport/TestPaths.h"
#include "utility/DebugWarner.h"
#include "utility/ResourceModule.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

std::string Point(const Point2D& pt)
{
    std::ostringstream out;
    out.precision(9);
    out << "(" << pt.X() << ", " << pt.Y() << ")";
    return out.str();
}

// A lead's kind, type and first element.
std::string Lead(const ILeadInOutPtr& lead)
{
    if (!lead)
        return "-";
    double value = 0;
    int const geom = static_cast<int>(lead->GetFirstGeomInfo(value));
    std::ostringstream out;
    out.precision(9);
    out << lead->GetLeadType() << "/" << lead->GetLeadInOutType() << "/" << geom << ":" << value;
    return out.str();
}

class ChainCommands : public ::testing::Test {
protected:
    ChainCommands()
    {
        if (!ResourceModule::IsLoaded() && !ResourceModule::Load(BinDir().string()))
            ADD_FAILURE() << ResourceModule::LastError();
        // A, B, C, D: plates with three holes each; L: the L part (no holes); R: a ring.
        for (int i = 0; i < 4; ++i)
            m_placements.push_back(sheet.Place(SeqPart::Plate, Point2D(100 + 200 * i, 100)));
        m_placements.push_back(sheet.Place(SeqPart::L, Point2D(100, 400)));
        m_placements.push_back(sheet.Place(SeqPart::Ring, Point2D(400, 400)));
        for (size_t i = 0; i < m_placements.size(); ++i)
            m_seqs.push_back(SequenceSheet::SequenceOf(Loop(Letter(i)), static_cast<int64_t>(i) + 1));
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        config = boost::make_shared<ConfigData>(boost::make_shared<LeadAssignmentRule>(), rule,
                                                SeqSheetFixture::SheetSize());
        outerLoops = LoopInstManager::GetOuterLoopInsts(sheet.Instances());
    }

    static char Letter(size_t index) { return "ABCDLR"[index]; }
    static size_t Index(char letter) { return std::string("ABCDLR").find(letter); }
    LoopInstancePtr Loop(char letter, size_t loopIndex = 0)
    {
        return sheet.LoopOf(m_placements.at(Index(letter)), loopIndex);
    }
    LoopSequencePtr Seq(char letter) const { return m_seqs.at(Index(letter)); }
    CutSequenceListPtr List(const std::string& letters) const
    {
        auto list = boost::make_shared<CutSequenceList>();
        for (char const letter : letters)
            list->push_back(Seq(letter));
        return list;
    }

    // The list by letters, and by kinds for the others: '*' a chain, '#' a grid, 'h' the loop
    // sequence of a hole.
    std::string Order(const CutSequenceList& list) const
    {
        std::string out;
        for (ICutSequencePtr const& seq : list) {
            int64_t const id = seq->GetID();
            if (id >= 1 && id <= static_cast<int64_t>(m_seqs.size()))
                out += Letter(static_cast<size_t>(id - 1));
            else if (seq->GetCutSequenceType() == CUTSEQ_CHAIN_CUT_SEQUENCE)
                out += '*';
            else if (seq->GetCutSequenceType() == CUTSEQ_GRID_CUT_SEQUENCE)
                out += '#';
            else
                out += 'h';
        }
        return out;
    }

    // What an undo must give back, as text: the order; per sequence its id and chain nodes
    // (id, kind, point or loop); for every listed loop the start-cut, pierce and un-pierce
    // points, the direction and both leads.
    std::string State(const CutSequenceList& list, const std::string& loops = "ABCDLR")
    {
        std::ostringstream out;
        out << Order(list) << "\n";
        for (ICutSequencePtr const& seq : list) {
            out << seq->GetID() << ":";
            if (auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(seq))
                for (IChainNodePtr const& node : *chain->GetChainNodes()) {
                    out << " " << node->GetID() << "/" << node->GetChainNodeType();
                    if (auto const pt = boost::dynamic_pointer_cast<ChainPtNode>(node))
                        out << Point(pt->GetPt());
                    if (auto const loop = boost::dynamic_pointer_cast<ChainLoopNode>(node))
                        out << "@" << loop->GetLoopInst()->GetPartInstanceID();
                }
            out << "\n";
        }
        for (char const letter : loops) {
            LoopInstancePtr const loop = Loop(letter);
            PatternLoopStartCutPtr const cut = loop->CachedStartCut();
            out << letter << " start " << Point(loop->GetStartCutPt()) << " pierce "
                << Point(LoopInstManager::GetPiercePt(loop.get())) << " unpierce "
                << Point(LoopInstManager::GetUnPiercePt(loop.get(), 1)) << " dir "
                << LoopInstManager::GetCloseLoopInstDir(loop) << " leads " << Lead(cut->GetLeadIn()) << " "
                << Lead(cut->GetLeadOut()) << "\n";
        }
        return out.str();
    }

    // Do gives the order after, UnDo the state before, Do the state of the first Do again;
    // each of the three notifies the list's observers the times asked.
    void RoundTrip(ICommand& command, const CutSequenceListPtr& list, const std::string& after, int notices = 1)
    {
        std::string const before = State(*list);
        ListWatcher watcher(list);
        std::vector<int> const expected(static_cast<size_t>(notices), -1);
        list->SetModified(0);
        command.Do();
        EXPECT_EQ(Order(*list), after);
        EXPECT_EQ(watcher.Take(), expected);
        EXPECT_EQ(list->IsModified(), 1);
        std::string const done = State(*list);
        list->SetModified(0);
        command.UnDo();
        EXPECT_EQ(State(*list), before);
        EXPECT_EQ(watcher.Take(), expected);
        EXPECT_EQ(list->IsModified(), 1);
        command.Do();
        EXPECT_EQ(State(*list), done);
        EXPECT_EQ(watcher.Take(), expected);
    }

    ChainCutSequencePtr Chain(const std::vector<Point2D>& points, char letter, const CutSequenceListPtr& list)
    {
        auto pts = boost::make_shared<Point2DList>(points.begin(), points.end());
        return ChainCutSequenceManager::BuildChainSeq(list, pts, Loop(letter));
    }
    boost::shared_ptr<AddChainCutSequenceCommand>
    NewChain(const CutSequenceListPtr& list, const ChainCutSequencePtr& chain, boost::shared_ptr<LoopPt> loopPt = {})
    {
        return boost::make_shared<AddChainCutSequenceCommand>(EditorData(), list, config, Placements(),
                                                              sheet.Instances(), outerLoops, chain, loopPt);
    }
    boost::shared_ptr<AddChainCutLoopCommand> AddLoop(const CutSequenceListPtr& list, const ChainCutSequencePtr& chain,
                                                      char letter, boost::shared_ptr<LoopPt> loopPt = {},
                                                      int64_t before = -1)
    {
        return boost::make_shared<AddChainCutLoopCommand>(
            EditorData(), list, config, Placements(), sheet.Instances(), outerLoops, chain,
            boost::make_shared<ChainLoopNode>(Loop(letter)), before, loopPt);
    }
    PartPlacementListPtr Placements() { return sheet.Sheet().Layout().Placements(); }
    // The picked point of the loop in part coordinates, on the node it lies on.
    boost::shared_ptr<LoopPt> PickOn(char letter, const Point2D& sheetPt)
    {
        LoopInstancePtr const loop = Loop(letter);
        Point2D closest;
        int node = -1;
        loop->CachedLoop()->GetClosestPt(sheetPt, closest, node, loop->GetTransformMat());
        return boost::make_shared<LoopPt>(closest.InverseTransform(loop->GetTransformMat()), node);
    }
    static std::vector<ChainNodeType> Kinds(const ChainNodeList& nodes)
    {
        std::vector<ChainNodeType> kinds;
        for (IChainNodePtr const& node : nodes)
            kinds.push_back(node->GetChainNodeType());
        return kinds;
    }

    SeqSheetFixture sheet{SeqSheetFixture::Leads::Line};
    ConfigDataPtr config;
    LoopInstanceListPtr outerLoops;

private:
    std::vector<PartPlacementPtr> m_placements;
    std::vector<LoopSequencePtr> m_seqs;
};

void ExpectNear(const Point2D& actual, const Point2D& expected, const char* what)
{
    EXPECT_LT(actual.DistanceTo(expected), 1e-6) << what << " at " << Point(actual) << ", expected " << Point(expected);
}

} // namespace

TEST_F(ChainCommands, ANewChainTakesThePlaceOfItsLoopsSequenceWithTheHolesInFront)
{
    struct Case {
        const char* what;
        const char* list;
        char loop;
        const char* after;
    };
    Case const cases[] = {
        {"a loop with a loop sequence in the middle", "ABC", 'B', "Ahhh*C"},
        {"the last sequence's loop", "ABC", 'C', "ABhhh*"},
        {"a loop without a sequence: appended", "AC", 'B', "AChhh*"},
        {"a part without holes", "ALC", 'L', "A*C"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = List(c.list);
        auto const command = NewChain(list, Chain({Point2D(50, 50)}, c.loop, list));
        EXPECT_EQ(command->GetCommandName(), "Add Chain Sequence");
        RoundTrip(*command, list, c.after);
    }
}

TEST_F(ChainCommands, TheHeadOfANewChainIsLedAroundFromItsLastFreePointOrTheSheetCorner)
{
    // From (50, 150), left of A, to C: A and B stand in the way.
    CutSequenceListPtr const list = List("L");
    ChainCutSequencePtr const chain = Chain({Point2D(20, 20), Point2D(50, 150)}, 'C', list);
    auto const command = NewChain(list, chain);
    command->Do();
    ChainNodeListPtr const head = command->GetAvoidanceNodes();
    ASSERT_GE(head->size(), 2u);
    ChainNodeList const& nodes = *chain->GetChainNodes();
    ASSERT_EQ(nodes.size(), 3 + head->size());
    EXPECT_EQ(nodes.GetNodeIndex(head->front().get()), 2); // after both free points
    auto const last = boost::dynamic_pointer_cast<ChainPtNode>(nodes[nodes.size() - 2]);
    ASSERT_TRUE(last);
    ExpectNear(last->GetPt(), LoopInstManager::GetPiercePt(Loop('C').get()), "the head path's end");
    for (IChainNodePtr const& node : *head) { // the last is the pierce point, on the lead-in
        if (auto const pt = boost::dynamic_pointer_cast<ChainPtNode>(node); pt && node != head->back()) {
            EXPECT_FALSE(LoopInstManager::Point_is_insidePartInst(pt->GetPt(), outerLoops.get())) << Point(pt->GetPt());
        }
    }
    command->UnDo();
    EXPECT_EQ(Kinds(nodes), (std::vector<ChainNodeType>{CHAIN_PT_NODE, CHAIN_PT_NODE, CHAIN_LOOP_NODE}));

    // A chain of the loop alone, first in the list, starts at the sheet corner; one behind
    // another sequence has no head path.
    for (const char* existing : {"", "A"}) {
        SCOPED_TRACE(existing);
        CutSequenceListPtr const alone = List(existing);
        ChainCutSequencePtr const single = Chain({}, 'L', alone);
        auto const corner = NewChain(alone, single);
        corner->Do();
        ChainNodeList const& got = *single->GetChainNodes();
        if (*existing) {
            EXPECT_EQ(got.size(), 1u);
            continue;
        }
        ASSERT_GE(got.size(), 2u);
        auto const first = boost::dynamic_pointer_cast<ChainPtNode>(got.front());
        ASSERT_TRUE(first);
        ExpectNear(first->GetPt(), Point2D(0, 0), "the first node");
        corner->UnDo();
        EXPECT_EQ(Kinds(got), std::vector<ChainNodeType>{CHAIN_LOOP_NODE});
    }
}

TEST_F(ChainCommands, ARoundTripOfANewChainWithAMovedStartCutIsExact)
{
    CutSequenceListPtr const list = List("ABC");
    // A pick on B's top side, away from its start cut.
    auto const command = NewChain(list, Chain({Point2D(50, 300)}, 'B', list), PickOn('B', Point2D(330, 150)));
    RoundTrip(*command, list, "Ahhh*C");
    ExpectNear(Loop('B')->GetStartCutPt(), Point2D(330, 150), "B's start cut after Do");
}

TEST_F(ChainCommands, AChainWhoseLoopFollowsNoFreePointIsWarnedAndStillNotified)
{
    CutSequenceListPtr const list = List("AC");
    auto nodes = boost::make_shared<ChainNodeList>();
    nodes->push_back(boost::make_shared<ChainArcNode>(Arc2D(Point2D(250, 50), 10, 0, 3)));
    nodes->push_back(boost::make_shared<ChainLoopNode>(Loop('B')));
    auto const chain = boost::make_shared<ChainCutSequence>(nodes);
    auto const command = NewChain(list, chain);
    sheet.Sheet().Sink().Clear();
    RoundTrip(*command, list, "AChhh*");
    ASSERT_EQ(sheet.Sheet().Sink().Messages().size(), 2u); // one warning for each Do
    EXPECT_EQ(sheet.Sheet().Sink().LastText(), DebugWarner::Text(AddChainCutSequenceCommand::NoFreePointText));
    EXPECT_EQ(nodes->size(), 2u);
}

TEST_F(ChainCommands, AnAddedLoopTakesTheChainsDirectionAndGetsItsHolesInFront)
{
    CutSequenceListPtr const list = List("ABCD");
    ChainCutSequencePtr const chain = Chain({Point2D(50, 50)}, 'A', list);
    NewChain(list, chain)->Do();
    ASSERT_EQ(Order(*list), "hhh*BCD");
    // L is cut the other way round; the pick at its corner (0, 0) makes a corner start with
    // leads of its own, which the reversal then exchanges.
    PatternLoopStartCutDataProcessor::ReverseCutDir(Loop('L')->CachedStartCut());
    ASSERT_NE(LoopInstManager::GetCloseLoopInstDir(Loop('L')), LoopInstManager::GetCloseLoopInstDir(Loop('A')));
    auto const command = AddLoop(list, chain, 'L', PickOn('L', Point2D(100, 400)));
    EXPECT_EQ(command->GetCommandName(), "Add Chain Node");
    EXPECT_TRUE(command->ReversesDirection());
    RoundTrip(*command, list, "hhh*BCD");
    EXPECT_EQ(LoopInstManager::GetCloseLoopInstDir(Loop('L')), LoopInstManager::GetCloseLoopInstDir(Loop('A')));
    ExpectNear(Loop('L')->GetStartCutPt(), Point2D(100, 400), "L's start cut after Do");

    // A loop of the chain's direction is not turned; its holes go in front of the chain, and
    // its sequence, behind the chain, takes the chain to its place.
    auto const plate = AddLoop(list, chain, 'C');
    EXPECT_FALSE(plate->ReversesDirection());
    RoundTrip(*plate, list, "hhhBhhh*D");
}

TEST_F(ChainCommands, TheChainMovesOnlyBehindAnAbsorbedSequenceThatStoodAfterIt)
{
    struct Case {
        const char* what;
        const char* list; // the chain goes on C's loop
        char added;
        const char* after;
    };
    Case const cases[] = {
        {"the added loop's sequence stood after the chain", "ABCD", 'D', "ABhhhhhh*"},
        {"the added loop's sequence stood before it", "ABCD", 'A', "Bhhhhhh*D"},
        {"the added loop had no sequence", "BCD", 'A', "Bhhhhhh*D"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = List(c.list);
        ChainCutSequencePtr const chain = Chain({Point2D(50, 50)}, 'C', list);
        NewChain(list, chain)->Do();
        RoundTrip(*AddLoop(list, chain, c.added), list, c.after);
    }
}

TEST_F(ChainCommands, TwoLoopsInARowAreLinkedAndAFreePointBetweenThemIsNot)
{
    CutSequenceListPtr const list = List("");
    ChainCutSequencePtr const chain = Chain({Point2D(50, 50)}, 'A', list);
    NewChain(list, chain)->Do();
    ChainNodeList& nodes = *chain->GetChainNodes();
    size_t const before = nodes.size();
    // A to C: B stands in the way.
    auto const linked = AddLoop(list, chain, 'C');
    std::string const original = State(*list);
    linked->Do();
    ChainNodeListPtr const link = linked->GetAvoidanceNodes();
    ASSERT_FALSE(link->empty());
    ASSERT_EQ(nodes.size(), before + link->size() + 1);
    EXPECT_EQ(nodes.GetNodeIndex(link->front().get()), static_cast<int>(before));
    auto const end = boost::dynamic_pointer_cast<ChainPtNode>(nodes[nodes.size() - 2]);
    ASSERT_TRUE(end);
    ExpectNear(end->GetPt(), LoopInstManager::GetPiercePt(Loop('C').get()), "the link's end");
    linked->UnDo();
    EXPECT_EQ(State(*list), original);

    // With a free point after A, C follows it directly.
    linked->Do();
    auto const point = boost::make_shared<AddChainCutPtCommand>(EditorData(), list, config, chain,
                                                                boost::make_shared<ChainPtNode>(Point2D(600, 300)), -1);
    point->Do();
    auto const afterPoint = AddLoop(list, chain, 'D');
    afterPoint->Do();
    EXPECT_TRUE(afterPoint->GetAvoidanceNodes()->empty());
    EXPECT_EQ(Kinds(nodes).back(), CHAIN_LOOP_NODE);
    EXPECT_EQ(nodes[nodes.size() - 2]->GetChainNodeType(), CHAIN_PT_NODE);
    afterPoint->UnDo();
    point->UnDo();
    linked->UnDo();
    EXPECT_EQ(State(*list), original);
}

TEST_F(ChainCommands, AFreePointGoesInFrontOfItsNodeOrAtTheEnd)
{
    CutSequenceListPtr const list = List("B");
    ChainCutSequencePtr const chain = Chain({Point2D(50, 50)}, 'A', list);
    NewChain(list, chain)->Do();
    ChainNodeList& nodes = *chain->GetChainNodes();
    int64_t const loopID = nodes.back()->GetID();
    for (int64_t const before : {int64_t(-1), loopID}) {
        SCOPED_TRACE(before);
        auto const node = boost::make_shared<ChainPtNode>(Point2D(60, 70));
        AddChainCutPtCommand command(EditorData(), list, config, chain, node, before);
        EXPECT_EQ(command.GetCommandName(), "Add Chain Node");
        std::string const original = State(*list);
        RoundTrip(command, list, Order(*list), 0);
        EXPECT_EQ(nodes.GetNodeIndex(node.get()),
                  before == -1 ? static_cast<int>(nodes.size()) - 1 : nodes.GetNodeIndex(nodes.back().get()) - 1);
        command.UnDo();
        EXPECT_EQ(State(*list), original);
    }
}

TEST_F(ChainCommands, AGridMemberChainedTakesTheWholeGridOutUntilUndone)
{
    CutSequenceListPtr const list = List("AD");
    auto const grid = boost::make_shared<GridCutSequence>();
    auto members = boost::make_shared<PartInstanceList>();
    members->push_back(Loop('B')->GetPartInstance());
    members->push_back(Loop('C')->GetPartInstance());
    grid->SetPartInsts(members);
    list->insert(list->begin() + 1, grid);
    // The holes of B have no sequences of their own yet: they go in front of the chain.
    RoundTrip(*NewChain(list, Chain({Point2D(50, 50)}, 'B', list)), list, "Ahhh*D");
}

namespace {

// With software offset the link takes its ends from offset copies of the parts read back from
// their files: those of the two ends' instances give the link of the whole sheet's copies.
class ChainOffsetCommands : public PartStoreTest {
protected:
    void SetUp() override
    {
        PartStoreTest::SetUp();
        if (HasFatalFailure())
            return;
        for (SeqPart kind : {SeqPart::Plate, SeqPart::Ring})
            ASSERT_TRUE(PartManager::SaveNewPart(sheet.GetPart(kind), Folder(), 0));
        a = sheet.Place(SeqPart::Plate, Point2D(100, 100));
        sheet.Place(SeqPart::Ring, Point2D(260, 110));
        c = sheet.Place(SeqPart::Plate, Point2D(400, 100));
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        rule->IsSoftwareOffset(1);
        config = boost::make_shared<ConfigData>(boost::make_shared<LeadAssignmentRule>(), rule,
                                                SeqSheetFixture::SheetSize());
    }

    SeqSheetFixture sheet{SeqSheetFixture::Leads::Line};
    PartPlacementPtr a, c;
    boost::shared_ptr<CutSequenceGenerationRule> rule = boost::make_shared<CutSequenceGenerationRule>();
    ConfigDataPtr config;
};

} // namespace

TEST_F(ChainOffsetCommands, TheLinkOfTheEndsCopiesIsTheLinkOfTheWholeSheetsCopies)
{
    PartInstanceListPtr const instances = sheet.Instances();
    PartPlacementListPtr const placements = sheet.Sheet().Layout().Placements();
    LoopInstanceListPtr const outer = LoopInstManager::GetOuterLoopInsts(instances);
    auto list = boost::make_shared<CutSequenceList>();
    LoopInstancePtr const first = sheet.LoopOf(a, 0);
    LoopInstancePtr const second = sheet.LoopOf(c, 0);
    ChainCutSequencePtr const chain = ChainCutSequenceManager::BuildChainSeq(list, {}, first);
    AddChainCutSequenceCommand(EditorData(), list, config, placements, instances, outer, chain, {}).Do();
    AddChainCutLoopCommand command(EditorData(), list, config, placements, instances, outer, chain,
                                   boost::make_shared<ChainLoopNode>(second), -1, {});
    command.Do();

    auto offsetPlacements = boost::make_shared<PartPlacementList>();
    auto offsetInstances = boost::make_shared<PartInstanceList>();
    ASSERT_TRUE(PartPmtManager::OffsetPartPmts(placements.get(), instances.get(), offsetPlacements, offsetInstances));
    ChainNodeListPtr const expected = ChainCutSequenceManager::CutPath_2_ChainNodes(
        ChainCutSequenceManager::Calc_avoidPath_2(first.get(), second.get(), outer.get(), offsetInstances.get(),
                                                  rule.get()),
        true);
    ChainNodeListPtr const got = command.GetAvoidanceNodes();
    ASSERT_EQ(got->size(), expected->size());
    ASSERT_FALSE(got->empty());
    for (size_t i = 0; i < got->size(); ++i) {
        ASSERT_EQ(got->at(i)->GetChainNodeType(), expected->at(i)->GetChainNodeType());
        if (auto const pt = boost::dynamic_pointer_cast<ChainPtNode>(got->at(i)))
            ExpectNear(pt->GetPt(), boost::dynamic_pointer_cast<ChainPtNode>(expected->at(i))->GetPt(), "a link node");
    }
    // The copies moved the end: the sheet's own pierce point is not where the link ends.
    auto const end = boost::dynamic_pointer_cast<ChainPtNode>(got->back());
    ASSERT_TRUE(end);
    EXPECT_GT(end->GetPt().DistanceTo(LoopInstManager::GetPiercePt(second.get())), 1e-6);
}
