/*
 * Builds the cut path of a bridge tree by alternating between splitting a loop and cutting its
 * children. A node's path is split at the bridges to its sub-nodes, the pieces are trimmed to
 * leave the bridge widths uncut, and the pieces are then joined with side lines and the children's
 * own runs. Children go through the same steps after their closed contour has been opened at the
 * bridge to the parent. A failure at any depth is passed up as false, and the whole sequence is
 * then cut loop by loop instead.
 */
#include "cutsequence/BridgeSequenceCutter.h"

#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutMoveSplitter.h"
#include "cutsequence/RunLoopCutter.h"
#include "cutsequence/TraceLineNodes.h"
#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

namespace Quorvant {

namespace {

// Serves both as the distance at which a point counts as lying on a move and as the length below
// which a trimmed move is dropped.
const double TrimTolerance = 1e-4;

// Removes a trimmed move that became too short to cut.
void DropIfShort(CutNodeList& piece, size_t index)
{
    const ICutNodePtr& node = piece[index];
    CUTNODE_TYPE type = node->GetCutNodeType();
    // The kind is tested first, so the length is only asked of cut lines and arcs.
    if ((type == CUTNODE_CUT_LINE || type == CUTNODE_CUT_ARC) && CutMoveSplitter::MoveLength(node) < TrimTolerance)
        piece.erase(piece.begin() + static_cast<std::ptrdiff_t>(index));
}

// A side line of a bridge: on the geometry, no shut-down, neither lead nor part.
ICutNodePtr SideLine(const Point2D& from, const Point2D& to)
{
    return boost::make_shared<CutLineNode>(from, to, LINE_SIDE_ON, 0, 0, 0);
}

void Append(CutNodeList& target, const CutNodeList& nodes)
{
    target.insert(target.end(), nodes.begin(), nodes.end());
}

} // namespace

CutNodeListPtr BridgeSequenceCutter::BdgeSeq2CutNodes(Point2D start, const LoopInstanceListPtr& cutLoops) const
{
    const BridgeNodePtr root = m_sequence->GetRootBdgeNode();
    if (!root)
        return boost::make_shared<CutNodeList>();
    CutNodeListPtr nodes =
        GenTraceLineNodes(start, LoopInstManager::GetPiercePt(root->GetLoopInst().get()), m_sequence->GetTracePts());
    // The run is collected apart from the rapid moves, so a half-built run from a failed attempt
    // never reaches the result.
    CutNodeList run;
    if (CutRootBdgeNode(root, run)) {
        Append(*nodes, run);
    } else {
        DebugWarner::Warn("BridgeSequenceCutter::BdgeSeq2CutNodes, the bridges of sequence " +
                          std::to_string(m_sequence->GetID()) + " cannot be cut, its loops are cut one by one.");
        // This replaces the rapid moves made above as well, because the fallback makes its own
        // from the same start.
        nodes = CutAsSeparateLoops(start);
    }
    // Nodes of either path get the sequence's id, after the choice between them is settled.
    for (const ICutNodePtr& node : *nodes)
        node->SetParentID(m_sequence->GetID());
    if (cutLoops)
        root->GetAllLoopInsts(*cutLoops);
    return nodes;
}

bool BridgeSequenceCutter::CutRootBdgeNode(const BridgeNodePtr& root, CutNodeList& result) const
{
    PieceList pieces;
    std::vector<int> indexes;
    return SplitRootBdgeNode(root, pieces, indexes) && CutPieces(root, pieces, indexes, result);
}

bool BridgeSequenceCutter::CutSubBdgeNode(const Point2D& parentBridgePt, const BridgeNodePtr& node,
                                          CutNodeList& result) const
{
    // The two in points are where the side lines meet the child's contour; without both of them
    // there is no opening to cut through.
    const auto in = BridgeSequenceManager::GetTwoInBdgePt(parentBridgePt, node);
    if (!in || in->size() < 2)
        return false;
    PieceList pieces;
    std::vector<int> indexes;
    return SplitSubBdgeNode((*in)[0], (*in)[1], node, pieces, indexes) && CutPieces(node, pieces, indexes, result);
}

bool BridgeSequenceCutter::CutPieces(const BridgeNodePtr& node, const PieceList& pieces,
                                     const std::vector<int>& indexes, CutNodeList& result) const
{
    const BridgePtListPtr outPts = node->GetOutBridgePts();
    const BridgeNodeListPtr subs = node->GetSubBridgeNodes();
    for (size_t k = 0; k < indexes.size(); ++k) {
        // With two bridges the order is piece 0, side line, first child, side line, piece 1, side
        // line, second child, side line, piece 2. For k above 0 this line is the way back from the
        // previous child; the way back from the last one is added after the loop.
        if (k > 0)
            result.push_back(SideLine(GetEndPt_of_cutNodes(result), GetStartPt_of_cutNodes(*pieces[k])));
        Append(result, *pieces[k]);
        // Bridges are met in path order, not in sub-node order, so the index picks the matching
        // out point and sub-node. With indexes {1, 0}, sub-node 1 is cut after piece 0 and
        // sub-node 0 after piece 1.
        const int i = indexes[k];
        CutNodeList sub;
        if (!CutSubBdgeNode(BridgeSequenceManager::GetBdgePosition(node->GetLoopInst(), *(*outPts)[i]), (*subs)[i], sub))
            return false;
        // The child's run is built first because the side line needs its start point.
        result.push_back(SideLine(GetEndPt_of_cutNodes(result), GetStartPt_of_cutNodes(sub)));
        Append(result, sub);
    }
    // A node without sub-nodes has no indexes and one piece, which is added without a side line.
    if (!indexes.empty())
        result.push_back(SideLine(GetEndPt_of_cutNodes(result), GetStartPt_of_cutNodes(*pieces.back())));
    Append(result, *pieces.back());
    return true;
}

bool BridgeSequenceCutter::SplitRootBdgeNode(const BridgeNodePtr& root, PieceList& pieces,
                                             std::vector<int>& indexes) const
{
    CutNodeListPtr cut = RunLoopCutter::CutWholeLoop(root->GetLoopInst());
    // The root's loop carries the run for all parts of the tree, so the ids of all of them are
    // handed over. A failure here only warns; the split goes on.
    if (!RunLoopCutter::SetRunPartIDs(*cut, m_sequence->GetAllPartIDs()))
        DebugWarner::Warn("BridgeSequenceCutter::SplitRootBdgeNode, why this is not a LoopInfo_of_seq node?");
    return SplitAtOwnBridges(root, *cut, pieces, indexes);
}

bool BridgeSequenceCutter::SplitSubBdgeNode(const Point2D& in1, const Point2D& in2, const BridgeNodePtr& node,
                                            PieceList& pieces, std::vector<int>& indexes)
{
    const BridgeLinkPtr link = node->GetBridgeLink();
    if (!link || !link->GetInBdgePt())
        return false;
    const Point2D bridgePt = BridgeSequenceManager::GetBdgePosition(node->GetLoopInst(), *link->GetInBdgePt());
    CutNodeList opened;
    // Opening comes first: the split then works on a path that starts and ends at the bridge to
    // the parent, not on a closed contour.
    return OpenContourAtBdgePt(*RunLoopCutter::CutContour(node->GetLoopInst()), bridgePt, in1, in2, opened) &&
           SplitAtOwnBridges(node, opened, pieces, indexes);
}

bool BridgeSequenceCutter::SplitAtOwnBridges(const BridgeNodePtr& node, const CutNodeList& path, PieceList& pieces,
                                             std::vector<int>& indexes)
{
    const BridgePtListPtr outPts = node->GetOutBridgePts();
    auto points = boost::make_shared<Point2DList>();
    for (const BridgePtPtr& pt : *outPts) {
        if (!pt)
            return false;
        // The points are added in sub-node order, so an index into this list is also a sub-node
        // index.
        points->push_back(BridgeSequenceManager::GetBdgePosition(node->GetLoopInst(), *pt));
    }
    SplitCutNodes_byPts(path, points, pieces, indexes);
    std::vector<int> met = indexes;
    std::sort(met.begin(), met.end());
    // Sorted, the indexes must read 0, 1, 2 and so on. For three bridges, {0, 0, 2} fails here
    // because a bridge was met twice, while {0, 1} passes and is caught by the size check below.
    for (size_t i = 0; i < met.size(); ++i)
        if (met[i] != static_cast<int>(i))
            return false;
    if (met.size() != outPts->size())
        return false;
    PointPairList pairs;
    // Pairs are listed in the order the path meets the bridges, so pair k belongs between pieces k
    // and k + 1.
    for (int i : indexes)
        pairs.push_back(BridgeSequenceManager::GetTwoOutBdgePt(node, i));
    return TrimPieces_byOutBdgePts(pieces, pairs) != 0;
}

CutNodeListPtr BridgeSequenceCutter::CutAsSeparateLoops(const Point2D& start) const
{
    LoopInstanceList loops;
    m_sequence->GetRootBdgeNode()->GetAllLoopInsts(loops);
    auto nodes = boost::make_shared<CutNodeList>();
    Point2D current = start;
    boost::shared_ptr<Point2DList> tracePts = m_sequence->GetTracePts();
    for (const LoopInstancePtr& loop : loops) {
        nodes->Append(GenTraceLineNodes(current, LoopInstManager::GetPiercePt(loop.get()), tracePts));
        nodes->Append(RunLoopCutter::CutWholeLoop(loop));
        current = LoopInstManager::GetUnPiercePt(loop.get(), 1);
        // The trace points lead to the first loop only; later moves go straight from one loop to
        // the next.
        tracePts.reset();
    }
    // The last loop cut need not be the root, so a final rapid move goes to the root's un-pierce
    // point, where a bridged run would have ended.
    nodes->Append(GenTraceLineNodes(current, m_sequence->GetLastCutPt(), tracePts));
    return nodes;
}

void BridgeSequenceCutter::SplitCutNodes_byPts(const CutNodeList& nodes, const boost::shared_ptr<Point2DList>& points,
                                               PieceList& pieces, std::vector<int>& indexes)
{
    pieces.clear();
    indexes.clear();
    auto current = boost::make_shared<CutNodeList>();
    for (const ICutNodePtr& node : nodes) {
        auto onMove = CutMoveSplitter::PointsOnMove(node, points);
        if (onMove->empty()) {
            current->push_back(node);
            continue;
        }
        CutNodeList stretches = CutMoveSplitter::Stretches(node, *onMove);
        for (size_t i = 0; i < onMove->size(); ++i) {
            // If the path meets point 1 before point 0, the indexes become {1, 0} and there are
            // three pieces.
            indexes.push_back(points->GetPtIndex((*onMove)[i]));
            current->push_back(stretches[i]);
            pieces.push_back(current);
            current = boost::make_shared<CutNodeList>();
        }
        // What is left of the move after its last split point opens the next piece.
        current->push_back(stretches.back());
    }
    pieces.push_back(current);
}

int BridgeSequenceCutter::TrimPieces_byOutBdgePts(PieceList& pieces, const PointPairList& outPts)
{
    if (pieces.size() < 2)
        return 1;
    // All pairs are checked before any piece is changed, so a result of 0 leaves every piece as it
    // was.
    for (size_t k = 0; k + 1 < pieces.size(); ++k)
        if (k >= outPts.size() || !outPts[k] || outPts[k]->size() < 2)
            return 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        CutNodeList& piece = *pieces[k];
        // The last piece has no bridge after it and keeps its end; likewise the first piece keeps
        // its start. Of three pieces, only piece 1 is trimmed at both ends, to end at the first
        // point of pair 1 and start at the second point of pair 0.
        if (k + 1 < pieces.size() && !piece.empty()) {
            CutMoveSplitter::MoveEndTo(piece.back(), (*outPts[k])[0]);
            DropIfShort(piece, piece.size() - 1);
        }
        // Emptiness is tested again because dropping a short end may have removed the only move of
        // the piece.
        if (k > 0 && !piece.empty()) {
            CutMoveSplitter::MoveStartTo(piece.front(), (*outPts[k - 1])[1]);
            DropIfShort(piece, 0);
        }
    }
    return 1;
}

int BridgeSequenceCutter::OpenContourAtBdgePt(const CutNodeList& contour, const Point2D& bridgePt, const Point2D& in1,
                                              const Point2D& in2, CutNodeList& opened)
{
    opened.clear();
    int k = -1;
    // The loop does not stop at a match, so the later of two moves sharing the bridge point is
    // opened.
    for (size_t i = 0; i < contour.size(); ++i)
        if (CutMoveSplitter::MoveDistance(contour[i], bridgePt) < TrimTolerance)
            k = static_cast<int>(i);
    if (k < 0)
        return 0;
    // Head and tail are separate clones because each is trimmed at a different end and the contour
    // passed in must stay unchanged.
    auto head = boost::dynamic_pointer_cast<ICutNode>(contour[k]->Clone());
    auto tail = boost::dynamic_pointer_cast<ICutNode>(contour[k]->Clone());
    CutMoveSplitter::MoveEndTo(head, in2);
    CutMoveSplitter::MoveStartTo(tail, in1);
    opened.push_back(tail);
    DropIfShort(opened, 0);
    // With four moves and k = 1 the opened path is the tail of 1, then 2, 3, 0, then the head of
    // 1.
    opened.insert(opened.end(), contour.begin() + k + 1, contour.end());
    opened.insert(opened.end(), contour.begin(), contour.begin() + k);
    opened.push_back(head);
    DropIfShort(opened, opened.size() - 1);
    return 1;
}

Point2D BridgeSequenceCutter::GetStartPt_of_cutNodes(const CutNodeList& nodes)
{
    return nodes.empty() ? Point2D(0, 0) : CutMoveSplitter::MoveStart(nodes.front());
}

Point2D BridgeSequenceCutter::GetEndPt_of_cutNodes(const CutNodeList& nodes)
{
    return nodes.empty() ? Point2D(0, 0) : CutMoveSplitter::MoveEnd(nodes.back());
}

} // namespace Quorvant
