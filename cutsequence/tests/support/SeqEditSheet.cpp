/*
 * Builds a sheet in a fixed order: placements first, then the instances derived from them, then
 * the layout data and last the sequence list, which refers to the loops of those instances.
 * Rebuild makes only the list anew, from the same placements and with the same ids, so a test can
 * go back to the starting list. Whoever holds the earlier list keeps that old object.
 */
#include "cutsequence/tests/support/SeqEditSheet.h"

#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/FlyCutSequence.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant::Testing {

namespace {

// The loop needs at least one pattern, as the first is taken unchecked. The ratio sets where on
// that pattern the point lies.
BridgePtPtr OnFirstPattern(const LoopInstancePtr& loop, double ratio)
{
    IPatternPtr const pattern = loop->CachedLoop()->GetPatternList()->front();
    return boost::make_shared<BridgePt>(pattern->GetID(), PatternPosition(0, ratio));
}

} // namespace

// Hands on an empty function, which the other constructor tests for and skips.
SeqEditSheet::SeqEditSheet(SeqSheetFixture::Leads leads) : SeqEditSheet(leads, {}) {}

SeqEditSheet::SeqEditSheet(SeqSheetFixture::Leads leads, const std::function<void(SeqSheetFixture&)>& placeMore)
    : m_fixture(leads)
{
    // The order must be that of the Placement enum, whose values index this vector: A is 0, G is
    // 1, F is 6.
    m_placements.push_back(m_fixture.Place(SeqPart::Plate, Point2D(100, 100)));
    m_placements.push_back(m_fixture.Place(SeqPart::Array, Point2D(300, 100)));
    m_placements.push_back(m_fixture.Place(SeqPart::Plate, Point2D(100, 400)));
    m_placements.push_back(m_fixture.Place(SeqPart::Plate, Point2D(250, 400)));
    m_placements.push_back(m_fixture.Place(SeqPart::Ring, Point2D(600, 100)));
    m_placements.push_back(m_fixture.Place(SeqPart::Ring, Point2D(700, 100)));
    m_placements.push_back(m_fixture.Place(SeqPart::Plate, Point2D(600, 400)));
    if (placeMore)
        placeMore(m_fixture);
    // Place rebuilds the instances itself; this call also takes in what placeMore added straight
    // to the layout. It has to come before the layout data, which is given the instances.
    m_fixture.Sheet().RebuildInstances();
    m_layout = boost::make_shared<PartLayoutData>(m_fixture.Sheet().Layout().Placements(), m_fixture.Instances());
    Rebuild();
}

Point2D SeqEditSheet::PointOn(Placement which, size_t loopIndex)
{
    return LoopAt(which, loopIndex)->GetStartCutPt();
}

CutSequenceListPtr SeqEditSheet::Rebuild()
{
    // Sequences are appended in id order from 1 to 20 without gaps, so the one with id n stands at
    // index n - 1. The holes of each part come before its boundary.
    m_sequences = boost::make_shared<CutSequenceList>();
    auto loop = [&](Placement which, size_t index, std::int64_t id) {
        m_sequences->push_back(SequenceSheet::SequenceOf(LoopAt(which, index), id));
    };
    loop(A, 1, 1);
    loop(A, 2, 2);
    loop(A, 3, 3);
    loop(A, 0, 4);
    loop(G, 1, 5);
    loop(G, 0, 6);
    loop(B, 1, 7);
    loop(B, 2, 8);
    loop(B, 3, 9);
    loop(C, 1, 10);
    loop(C, 2, 11);
    loop(C, 3, 12);

    auto bridge = boost::make_shared<BridgeSequence>();
    bridge->SetID(BridgeId);
    auto root = boost::make_shared<BridgeNode>(LoopAt(B, 0));
    root->SetID(131);
    auto child = boost::make_shared<BridgeNode>(LoopAt(C, 0));
    child->SetID(132);
    // The two nodes are tied both ways: the child gets its parent here, and the root gets the
    // child in its sub-node list below.
    child->SetParentBdgeNode(root);
    // The link takes the parent's point first and the child's second, then the bridge width.
    child->SetBridgeLink(boost::make_shared<BridgeLink>(OnFirstPattern(root->GetLoopInst(), 0.25),
                                                        OnFirstPattern(child->GetLoopInst(), 0.75), 2.0));
    root->GetSubBridgeNodes()->push_back(child);
    bridge->SetRootBdgeNode(root);
    m_sequences->push_back(bridge);

    loop(D, 1, 14);
    loop(E, 1, 15);
    auto nodes = boost::make_shared<ChainNodeList>();
    auto add = [&](IChainNodePtr node, std::int64_t id) {
        node->SetID(id);
        nodes->push_back(node);
    };
    add(boost::make_shared<ChainPtNode>(Point2D(580, 90)), 161);
    add(boost::make_shared<ChainLoopNode>(LoopAt(D, 0)), 162);
    add(boost::make_shared<ChainArcNode>(Arc2D(Point2D(670, 150), 10, 0, M_PI)), 163);
    add(boost::make_shared<ChainLoopNode>(LoopAt(E, 0)), 164);
    auto chain = boost::make_shared<ChainCutSequence>(nodes);
    chain->SetID(ChainId);
    chain->GetResetPtList()->push_back(Point2D(640, 120));
    chain->GetResetPtList()->push_back(Point2D(690, 120));
    m_sequences->push_back(chain);

    // Only loops 1 and 2, the round holes, go into the fly cut; loop 3 gets a sequence of its own
    // below, so no loop is listed twice.
    auto holes = boost::make_shared<LoopInstanceList>();
    holes->push_back(LoopAt(F, 1));
    holes->push_back(LoopAt(F, 2));
    auto fly = boost::make_shared<FlyCutSequence>(holes, RECT_LEFT_BOTTOM, false, 3.0);
    fly->SetID(FlyCutId);
    m_sequences->push_back(fly);
    loop(F, 3, 18);
    loop(F, 0, 19);
    m_sequences->push_back(SequenceSheet::RemnantSequence({Point2D(2000, 0), Point2D(2000, 1500)}, RemnantId));
    return m_sequences;
}

} // namespace Quorvant::Testing
