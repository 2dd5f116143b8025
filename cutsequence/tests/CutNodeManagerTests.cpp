// A sheet's sequences to its machine path: the head flags between sequences, the current point
// carried across every kind, the common-cut group data built once per group and call, one
// sheet of every kind in one runnable path, and the software-offset path with its lead
// interference, which leaves the sheet's own cutting features as they were.
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/CutNodeReading.h"
#include "cutsequence/tests/support/CutNodeManagerSheet.h"
#include "cutsequence/tests/support/GoldenFile.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Dumps each node to one line of text, so that two paths can be compared by content even when
// their node objects differ. The dump leaves out node ids, parent ids and the modified flag, which
// differ between two builds of the same path.
std::vector<std::string> NodeLines(const CutNodeList& path)
{
    std::vector<std::string> lines;
    for (const ICutNodePtr& node : path)
        lines.push_back(NodeDump(*node));
    return lines;
}

// Gives null when the list holds no node of the type, or when the type tag and Node do not belong
// together, since the cast then fails. Several tests dereference the result at once and so depend
// on the kind being in the list.
template <class Node>
boost::shared_ptr<Node> First(const CutNodeList& nodes, CUTNODE_TYPE type)
{
    return boost::dynamic_pointer_cast<Node>(nodes.GetFirstCutNode(type));
}
template <class Node>
boost::shared_ptr<Node> Last(const CutNodeList& nodes, CUTNODE_TYPE type)
{
    return boost::dynamic_pointer_cast<Node>(nodes.GetLastCutNode(type));
}

// The nodes of one sequence (by parent id), in path order.
CutNodeList NodesOf(const CutNodeList& path, int64_t sequenceID)
{
    // The result shares the path's nodes and does not copy them. A sequence that put nothing into
    // the path gives an empty list, which several tests use as the sign that it was skipped.
    CutNodeList nodes;
    for (const ICutNodePtr& node : path)
        if (node->GetParentID() == sequenceID)
            nodes.push_back(node);
    return nodes;
}

CutSequenceListPtr ListOf(std::vector<ICutSequencePtr> const& sequences)
{
    auto list = boost::make_shared<CutSequenceList>();
    for (const ICutSequencePtr& s : sequences)
        list->push_back(s);
    return list;
}

class CutNodeManagerTest : public ::testing::Test {
protected:
    SequenceSheet m_sheet;
};

} // namespace

TEST_F(CutNodeManagerTest, NoSequencesGiveAnEmptyPath)
{
    auto const empty = boost::make_shared<CutSequenceList>();
    // An empty list and a null list pointer must both give a path that exists but holds nothing,
    // so callers can walk the result without a null check.
    for (const CutSequenceListPtr& list : {empty, CutSequenceListPtr()}) {
        CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes(Point2D(5, 5), list);
        ASSERT_TRUE(path);
        EXPECT_TRUE(path->empty());
    }
    CutSequenceGenerationRule rule;
    LeadAssignmentRule leads;
    // The simulating call has one branch with software offset and one without. Both must cope with
    // no placements, no instances and no sequences.
    for (int offset : {0, 1}) {
        rule.IsSoftwareOffset(offset);
        CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes_4_simulate(
            Point2D(5, 5), PartPlacementList(), PartInstanceList(), empty, leads, rule, nullptr);
        ASSERT_TRUE(path) << offset;
        EXPECT_TRUE(path->empty()) << offset;
    }
}

// The head is raised at the end of a sequence, and lowered at the start of the next, unless
// the next one's rapid move was found by the avoidance search.
TEST_F(CutNodeManagerTest, TheNextSequencesTraceStateDecidesTheHeadBetweenThem)
{
    PartPtr const part = SheetFixture::RectanglePart(50, 20);
    m_sheet.Layout().Place(part, Point2D(100, 100));
    m_sheet.Layout().Place(part, Point2D(200, 100));
    // The number given to SequenceOf is the sequence's id. The nodes carry it as their parent id,
    // and NodesOf finds them by it.
    CutSequenceListPtr const one = ListOf({SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(0), 0), 1)});
    CutNodeListPtr const single = CutNodeManager::CutSequences2CutNodes(Point2D(), one);
    EXPECT_EQ(Last<UnPierceNode>(*single, CUTNODE_UN_PIERCE)->IsRaiseHead(), 1) << "the last sequence";

    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        LoopSequencePtr const a = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(0), 0), 1);
        LoopSequencePtr const b = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(1), 0), 2);
        // The state is set on the second sequence only, yet it also decides how the first one
        // ends. State 0 gives raise 1 and drop 1, state 1 gives 0 and 0. The two flags must change
        // together, or the head would be lowered without having been raised, or stay up for the
        // next cut.
        b->SetTracePtState(state);
        CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes(Point2D(), ListOf({a, b}));
        EXPECT_EQ(Last<UnPierceNode>(NodesOf(*path, 1), CUTNODE_UN_PIERCE)->IsRaiseHead(), state == 0 ? 1 : 0);
        EXPECT_EQ(First<DoPierceNode>(NodesOf(*path, 2), CUTNODE_DO_PIERCE)->IsDropHead(), state == 0 ? 1 : 0);
        // The checker answers with a text describing what it found, so the empty string is the
        // passing result.
        EXPECT_EQ(PathChecker(*path).Check(), "");
    }
}

TEST_F(CutNodeManagerTest, AGroupsEdgeLoopsAndJointsAreBuiltOncePerCall)
{
    CommonCutPair const pair = PlaceCommonCutPair(m_sheet, Point2D(100, 100));
    int edgeBuilds = 0, jointBuilds = 0;
    CutNodeManager::ComCutGroupBuilders builders = CutNodeManager::DefaultGroupBuilders();
    // The default builders are copied out before they are replaced. The lambdas capture by
    // reference, so calling builders.edgeLoops from inside its own replacement would recurse
    // without end.
    auto const edges = builders.edgeLoops;
    auto const joints = builders.microJoints;
    // The comma operator counts the call first and then returns what the default builder makes, so
    // the path is built from real data while the calls are counted.
    builders.edgeLoops = [&](const ComCutGroup& g) { return ++edgeBuilds, edges(g); };
    builders.microJoints = [&](const ComCutGroup& g) { return ++jointBuilds, joints(g); };

    // The pair has two sequences but one group, so the count after call n must be n: 1, then 2.
    // Building per sequence would give 2 after the first call, and data kept from one call to the
    // next would leave the count at 1 after the second.
    for (int call = 1; call <= 2; ++call) {
        CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes(Point2D(), pair.Sequences(), builders);
        EXPECT_EQ(edgeBuilds, call);
        EXPECT_EQ(jointBuilds, call);
        EXPECT_EQ(PathChecker(*path).Check(), "");
        EXPECT_FALSE(NodesOf(*path, pair.first->GetID()).empty());
        EXPECT_FALSE(NodesOf(*path, pair.second->GetID()).empty()) << "the second call cuts everything anew";
    }
}

// Where the next sequence's rapid move begins, after each kind of sequence before it.
TEST_F(CutNodeManagerTest, TheNextSequenceStartsWhereTheHeadWasLeft)
{
    CutSetup noLeadOut;
    noLeadOut.leadOut = false;
    m_sheet.Layout().Place(SheetFixture::RectanglePart(50, 20, noLeadOut), Point2D(300, 300));
    m_sheet.Layout().Place(SheetFixture::RectanglePart(50, 20), Point2D(400, 300));
    CommonCutPair const pair = PlaceCommonCutPair(m_sheet, Point2D(100, 100));
    pair.first->m_ownStart = 1;
    SetOwnStart(*pair.first, 0, 0.25, 2, 0.5);
    LoopSequencePtr const plain = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(0), 0), 10);
    // With the lead-out off, the head stays at the end-cut point of the contour. The next rapid
    // move has to begin there, and the last check of this test compares that point with the loop
    // instance's own.
    plain->LeadOutOff(1);
    LoopSequencePtr const next = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(1), 0), 11);
    // This sequence and the chain below both have id 12. They never stand in the same list, so the
    // one check on id 12 in the loop covers whichever of them is present.
    RemnantLineSequencePtr const noLines = SequenceSheet::RemnantSequence({}, 12);
    auto const noLoop = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>(
        std::initializer_list<IChainNodePtr>{boost::make_shared<ChainPtNode>(Point2D(10, 10))}));
    noLoop->SetID(12);

    // The field before names the sequence that last moved the head, which need not be the direct
    // neighbour of the next one. In the last two cases the sequence in between yields no nodes, so
    // the head is still where the plain sequence left it.
    struct Case {
        const char* name;
        ICutSequencePtr before;
        std::vector<ICutSequencePtr> list;
    };
    std::vector<Case> const cases = {
        {"a loop sequence with lead-out off", plain, {plain, next}},
        {"a common-cut sequence with own start", pair.first, {pair.first, next}},
        {"a remnant-line sequence without lines", plain, {plain, noLines, next}},
        {"a chain without a loop", plain, {plain, noLoop, next}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes(Point2D(), ListOf(c.list));
        CutNodeList const before = NodesOf(*path, c.before->GetID());
        // The unpierce node is dereferenced without a check just below, so an empty node list has
        // to end the test here.
        ASSERT_FALSE(before.empty());
        Point2D const left = Last<UnPierceNode>(before, CUTNODE_UN_PIERCE)->GetUnPiercePt();
        auto const rapid = First<TraceLineNode>(NodesOf(*path, next->GetID()), CUTNODE_TRACE_LINE);
        ASSERT_TRUE(rapid);
        EXPECT_EQ(rapid->GetLine()->GetStartPoint(), left);
        EXPECT_TRUE(NodesOf(*path, noLines->GetID()).empty());
        EXPECT_EQ(PathChecker(*path).Check(), "");
    }
    EXPECT_EQ(plain->GetLastCutPt(), plain->GetLoopInst()->GetEndCutPt(1)) << "lead-out off: the end-cut point";
}

// One sheet holding a sequence of every kind, in one runnable path; its golden dump was
// reviewed once.
TEST_F(CutNodeManagerTest, EveryKindOnOneSheetMakesOneRunnablePath)
{
    AllKindsSheet const sheet = PlaceAllKinds(m_sheet);
    CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes(Point2D(), sheet.sequences);
    EXPECT_EQ(PathChecker(*path).Check(), "");
    // Across every boundary: each sequence's first move starts where the one before ended.
    Point2D current;
    // The current point starts as the default point, the same one that was given to the builder as
    // the head's start. It moves on only with sequences that made nodes. One without nodes is
    // passed over, and the next rapid move must then begin where the last cutting sequence ended.
    for (const ICutSequencePtr& sequence : *sheet.sequences) {
        SCOPED_TRACE(sequence->GetID());
        CutNodeList const nodes = NodesOf(*path, sequence->GetID());
        if (nodes.empty())
            continue;
        auto const rapid = First<TraceLineNode>(nodes, CUTNODE_TRACE_LINE);
        ASSERT_TRUE(rapid);
        EXPECT_EQ(rapid->GetLine()->GetStartPoint(), current);
        current = EndOf(nodes.back());
    }
    // Counts, for each kind, the sequences that really put nodes into the path. Looking up a kind
    // that never did gives 0, so the check below reports it as a failure naming that kind.
    std::map<CutSequenceType, size_t> cutKinds;
    for (const ICutSequencePtr& sequence : *sheet.sequences)
        if (!NodesOf(*path, sequence->GetID()).empty())
            ++cutKinds[sequence->GetCutSequenceType()];
    for (CutSequenceType kind : sheet.wired)
        EXPECT_GT(cutKinds[kind], 0u) << kind;
    std::string const dump = PathDump(*path, sheet.sequences.get());
    EXPECT_EQ(dump, GoldenText("SheetOfEveryKind.txt", dump));
}

// --- software offset: the layout's parts are stored, since the offset copies load them anew.

namespace {

// Drives the simulating call with two switches of the generation rule and leaves the rest of the
// rule at its defaults. Each test must fill m_sequences before it calls Simulate, as the sequences
// are read from the fixture.
class SoftwareOffsetTest : public OffsetSheetTest {
protected:
    CutNodeListPtr Simulate(int offset, int checkIntf)
    {
        CutSequenceGenerationRule rule;
        rule.IsSoftwareOffset(offset);
        rule.IsCheckIntf(checkIntf);
        return CutNodeManager::CutSequences2CutNodes_4_simulate(Point2D(), *Placements(), *Instances(), m_sequences,
                                                               *CutRules::LeadRule(), rule, nullptr);
    }
    CutSequenceListPtr m_sequences;
};

// The lengths of the lead moves of a sequence, in order.
std::vector<double> LeadLengths(const CutNodeList& nodes)
{
    std::vector<double> lengths;
    // The cast gives null for anything but a straight cut, so arc leads are not counted. For a
    // sequence with a straight lead-in, the first length is that of the lead-in.
    for (const ICutNodePtr& node : nodes)
        if (auto const line = boost::dynamic_pointer_cast<CutLineNode>(node); line && line->IsCutLead())
            lengths.push_back(line->GetLine()->GetLength());
    return lengths;
}

// The box of a sequence's contour moves (cut-part lines and arcs, by their end points and,
// for arcs, their radius about the centre).
Rect2D ContourBox(const CutNodeList& nodes)
{
    Rect2D box;
    // Without this flag the first point would be merged into the default box, and its corners
    // would count as if the contour reached them. A sequence without contour moves returns that
    // default box unchanged.
    bool first = true;
    auto const add = [&](const Point2D& p) {
        // The box takes both x values first and then both y values, not two corner points.
        if (first)
            box = Rect2D(p.X(), p.X(), p.Y(), p.Y());
        else
            box = Rect2D(std::min(box.GetXMin(), p.X()), std::max(box.GetXMax(), p.X()), std::min(box.GetYMin(), p.Y()),
                         std::max(box.GetYMax(), p.Y()));
        first = false;
    };
    for (const ICutNodePtr& node : nodes) {
        // Index 3 is the cut-part flag. Moves without it are left out, because a lead that reaches
        // beyond the contour would widen the box and spoil the comparison of widths.
        if (Flags(node)[3] != 1)
            continue;
        // The end points of a circle or half circle can miss its widest extent, so the box of the
        // whole circle is added. That is right only while the whole circle lies within the shape's
        // extent. A shallow arc of large radius would make the box too big.
        if (auto const arc = boost::dynamic_pointer_cast<CutArcNode>(node)) {
            Point2D const c = arc->GetArc()->GetCenterPoint();
            double const r = arc->GetArc()->GetRadius();
            add(Point2D(c.X() - r, c.Y() - r));
            add(Point2D(c.X() + r, c.Y() + r));
        } else {
            add(StartOf(node));
            add(EndOf(node));
        }
    }
    return box;
}

} // namespace

TEST_F(SoftwareOffsetTest, WithoutOffsetTheSimulatedPathIsThePathOfTheSequences)
{
    PlaceStored(SheetFixture::RectanglePart(100, 40), Point2D(100, 100));
    PlaceStored(m_sheet.Layout().GetPart(SheetPart::Ring), Point2D(300, 100));
    m_sequences = m_sheet.SequenceAll(1);
    CutNodeListPtr const plain = CutNodeManager::CutSequences2CutNodes(Point2D(), m_sequences);
    // The lead check is asked for as well, and without an offset the path must still be the same,
    // node for node.
    CutNodeListPtr const simulated = Simulate(0, 1);
    EXPECT_EQ(NodeLines(*simulated), NodeLines(*plain));
    ASSERT_FALSE(plain->empty());
    // The contents were compared as text above. This compares the pointers, to show that the
    // simulation built nodes of its own. The assertion before it keeps front() from being called
    // on an empty list.
    EXPECT_NE(plain->front(), simulated->front()) << "new nodes";
}

TEST_F(SoftwareOffsetTest, WithOffsetTheKerfLiesInTheGeometryAndTheSheetIsUntouched)
{
    PlaceStored(m_sheet.Layout().GetPart(SheetPart::R), Point2D(100, 100));
    PlaceStored(m_sheet.Layout().GetPart(SheetPart::Ring), Point2D(300, 100));
    m_sequences = m_sheet.SequenceAll(1);
    // The sheet's path and its cutting features are recorded before the simulation and compared
    // again at the end. The offset has to be applied to copies, so neither may change.
    std::string const before = PathDump(*CutNodeManager::CutSequences2CutNodes(Point2D(), m_sequences));
    SheetFeatures const features(*Placements());

    CutNodeListPtr const path = Simulate(1, 1);
    EXPECT_EQ(PathChecker(*path).Check(), "");
    // Once the offset is part of the geometry, each line, arc and pierce has to be cut on its
    // centre line. A left or right side kept here would count the kerf twice.
    for (const ICutNodePtr& node : *path) {
        if (auto const line = boost::dynamic_pointer_cast<CutLineNode>(node)) {
            EXPECT_EQ(line->GetLineSide(), LINE_SIDE_ON);
        }
        if (auto const arc = boost::dynamic_pointer_cast<CutArcNode>(node)) {
            EXPECT_EQ(arc->GetArcSide(), ARC_SIDE_ON);
        }
        if (auto const pierce = boost::dynamic_pointer_cast<DoPierceNode>(node)) {
            EXPECT_EQ(pierce->GetCutSide(), LOOP_CUT_SIDE_ON);
        }
    }
    // Half the kerf (0.2) to the cut side: outside the boundaries, inside the ring's hole.
    struct Case {
        int64_t sequence;
        double width;
    } const cases[] = {{1, 100.2}, {2, 80.2}, {3, 39.8}};
    // The contour moves by 0.1 on each side, so a width changes by 0.2. The 100 wide rectangle
    // grows to 100.2 and the ring's outer circle from 80 to 80.2, while its hole shrinks from 40
    // to 39.8.
    for (const Case& c : cases) {
        Rect2D const box = ContourBox(NodesOf(*path, c.sequence));
        EXPECT_NEAR(box.GetWidth(), c.width, 1e-6) << c.sequence;
    }

    EXPECT_EQ(PathDump(*CutNodeManager::CutSequences2CutNodes(Point2D(), m_sequences)), before)
        << "the sheet's loops, start cuts and leads as they were";
    EXPECT_EQ(SheetFeatures(*Placements()).Describe(), features.Describe());
}

// Two rectangles side by side 1 apart: the left one's lead-in (3 long, from the middle of its
// right side) runs into the right one. The left one is cut by a loop sequence, a common-cut
// sequence or as the root of a bridge.
TEST_F(SoftwareOffsetTest, LeadsOfLoopSequencesAreCheckedOnlyWhenTheRuleAsks)
{
    // The part is 100 wide, so the left one ends at x = 200 and the right one begins at 201. A
    // lead-in of 3 from the left one's right side ends at 203, which is 2 inside the right one.
    PartPtr const part = m_sheet.Layout().GetPart(SheetPart::R);
    PlaceStored(part, Point2D(100, 100));
    PlaceStored(part, Point2D(201, 100));
    PlaceStored(part, Point2D(100, 150)); // a bridge child of the left one
    enum class Kind { Loop, CommonCut, Bridge };
    for (Kind const kind : {Kind::Loop, Kind::CommonCut, Kind::Bridge}) {
        for (int const checkIntf : {0, 1}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + ", check " + std::to_string(checkIntf));
            LoopInstancePtr const leftLoop = SequenceSheet::LoopOf(m_sheet.Instance(0), 0);
            ICutSequencePtr left = SequenceSheet::SequenceOf(leftLoop, 1);
            LoopSequencePtr const right = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(1), 0), 2);
            if (kind == Kind::CommonCut) {
                // The common-cut group holds the left part alone. That is enough to send the part
                // through the common-cut branch while its lead-in stays the same as in the loop
                // case.
                auto const members = boost::make_shared<PartInstanceList>();
                members->push_back(m_sheet.Instance(0));
                auto const group = boost::make_shared<ComCutGroup>(members, AvoidDataPtr(), DIRECTION_CCW, 0, 0.2, false);
                left = boost::make_shared<ComCutSequence>(group, m_sheet.Instance(0)->GetID());
            } else if (kind == Kind::Bridge) {
                // The left part's top edge lies at y = 140 and the child's lower edge at y = 150,
                // so the bridge spans the gap of 10 at x = 120.
                LoopInstancePtr const child = SequenceSheet::LoopOf(m_sheet.Instance(2), 0);
                left = BridgeSequenceManager::BuildBdgeSeq(leftLoop, BridgePtOn(leftLoop, Point2D(120, 140)), child,
                                                           BridgePtOn(child, Point2D(120, 150)), 2.0);
            }
            // The common-cut and bridge sequences are built without this id, and the lead lengths
            // below are looked up under id 1.
            left->SetID(1);
            // Only the leads of plain loop sequences depend on the rule. Common-cut and bridge
            // sequences are checked with the rule on or off.
            bool const checked = kind != Kind::Loop || checkIntf != 0;
            m_sequences = ListOf({left, right});
            std::string const before = PathDump(*CutNodeManager::CutSequences2CutNodes(Point2D(), m_sequences));
            SheetFeatures const features(*Placements());
            CutNodeListPtr const path = Simulate(1, checkIntf);
            // The repair falls on the offset copies alone.
            EXPECT_EQ(PathDump(*CutNodeManager::CutSequences2CutNodes(Point2D(), m_sequences)), before);
            EXPECT_EQ(SheetFeatures(*Placements()).Describe(), features.Describe());
            EXPECT_EQ(PathChecker(*path).Check(), "");
            std::vector<double> const leads = LeadLengths(NodesOf(*path, 1));
            ASSERT_FALSE(leads.empty());
            if (checked)
                EXPECT_LT(leads.front(), 3.0 - 1e-6) << "shortened";
            else
                EXPECT_NEAR(leads.front(), 3.0, 1e-6) << "left alone";
            // With the rule on, both the left and the right loop are collected, which makes 2.
            // With it off, the right loop drops out, and the left one remains only when it is cut
            // by common cut or bridge, which makes 1 or 0. The bridge child adds no loop of its
            // own.
            EXPECT_EQ(CutNodeManager::GetLeadLoops(*m_sequences, checkIntf)->size(), checkIntf ? 2u : checked ? 1u : 0u);
        }
    }
}

TEST_F(SoftwareOffsetTest, APartThatCannotBeLoadedGivesAnEmptyPath)
{
    PlaceStored(SheetFixture::RectanglePart(100, 40), Point2D(100, 100));
    m_sheet.Layout().Place(SheetFixture::RectanglePart(30, 30), Point2D(300, 100)); // never stored
    m_sheet.RebuildInstances();
    m_sequences = m_sheet.SequenceAll(1);
    // The first part is stored and could be loaded, but one part that fails is enough to give up
    // the whole path. The caller gets an empty list, not null and not a path with a part left out.
    CutNodeListPtr const path = Simulate(1, 1);
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->empty());
}
