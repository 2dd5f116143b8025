#pragma once
// Turns a bridge sequence (a tree of loops joined by bridges, cut in one run) into its cut
// nodes. The root's loop is cut whole from its pierce and split at its bridges into pieces;
// the piece ends are pulled back to the bridge's out points, so that the bridge width stays
// uncut. At each bridge the run leaves along one side line, cuts the child's contour from its
// first in point around to its second (itself interrupted by its own children, depth first)
// and comes back along the other side line.
//
// When a bridge's points cannot be found (a point off its loop, fewer than two out or in
// points) the sequence is cut as separate loops, the root first and then depth first, with
// straight rapid moves between them and one warning naming the sequence.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/CutNodeList.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/model/LoopInstanceList.h"

#include <vector>

namespace Quorvant {

class BridgeSequenceCutter {
public:
    using PieceList = std::vector<CutNodeListPtr>;
    using PointPairList = std::vector<boost::shared_ptr<Point2DList>>;

    explicit BridgeSequenceCutter(boost::shared_ptr<BridgeSequence> sequence) : m_sequence(std::move(sequence)) {}

    // The rapid moves from start through the trace points to the root's pierce point, then the
    // run; every node has the sequence's id as parent. The tree's loops (pre-order) join
    // cutLoops.
    CutNodeListPtr BdgeSeq2CutNodes(Point2D start, const LoopInstanceListPtr& cutLoops) const;

    // Splits the path at the points lying on its cut lines and arcs (1e-4), each element in its
    // own direction: per split point its index in `points` goes to `indexes` and the current
    // piece closes at it. There is always one piece more than indexes.
    static void SplitCutNodes_byPts(const CutNodeList& nodes, const boost::shared_ptr<Point2DList>& points,
                                    PieceList& pieces, std::vector<int>& indexes);
    // Pulls the piece ends back to the out points, one pair per bridge between consecutive
    // pieces: piece k ends at the first point of pair k, piece k + 1 starts at its second. A
    // trimmed cut line or arc shorter than 1e-4 leaves its piece; other kinds stay untouched.
    // Gives 0 and changes nothing when a pair is missing or has fewer than two points.
    static int TrimPieces_byOutBdgePts(PieceList& pieces, const PointPairList& outPts);
    // Opens a child's closed contour at its bridge point: the cut line or arc within 1e-4 of
    // the point (the later one at a shared vertex) is split into a tail from `in1` to its end
    // and a head from its start to `in2`, and the contour is rotated to run tail, the nodes
    // after, the nodes before, head; a tail or head shorter than 1e-4 is left out. Gives 0 and
    // leaves `opened` empty when no element is near.
    static int OpenContourAtBdgePt(const CutNodeList& contour, const Point2D& bridgePt, const Point2D& in1,
                                   const Point2D& in2, CutNodeList& opened);
    // The start point of the first node, the end point of the last node, when it is a cut line
    // or arc; else (0, 0).
    static Point2D GetStartPt_of_cutNodes(const CutNodeList& nodes);
    static Point2D GetEndPt_of_cutNodes(const CutNodeList& nodes);

private:
    // The run of a node's loop with its children's runs inside; false when a bridge of the
    // subtree cannot be cut (result then incomplete).
    bool CutRootBdgeNode(const BridgeNodePtr& root, CutNodeList& result) const;
    bool CutSubBdgeNode(const Point2D& parentBridgePt, const BridgeNodePtr& node, CutNodeList& result) const;
    bool CutPieces(const BridgeNodePtr& node, const PieceList& pieces, const std::vector<int>& indexes,
                   CutNodeList& result) const;
    bool SplitRootBdgeNode(const BridgeNodePtr& root, PieceList& pieces, std::vector<int>& indexes) const;
    static bool SplitSubBdgeNode(const Point2D& in1, const Point2D& in2, const BridgeNodePtr& node, PieceList& pieces,
                                 std::vector<int>& indexes);
    // The node's path split at its own bridge points and trimmed to their out points; false
    // unless every sub-node's bridge is met exactly once and has its two out points.
    static bool SplitAtOwnBridges(const BridgeNodePtr& node, const CutNodeList& path, PieceList& pieces,
                                  std::vector<int>& indexes);
    // Every loop of the tree cut on its own, pre-order, ending where the run would end.
    CutNodeListPtr CutAsSeparateLoops(const Point2D& start) const;

    boost::shared_ptr<BridgeSequence> m_sequence;
};

} // namespace Quorvant
