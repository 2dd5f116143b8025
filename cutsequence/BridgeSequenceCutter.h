#pragma once
// Turns a bridge sequence (a tree of loops joined by bridges, cut in one run) into its cut
// nodes. The piece steps below are the building blocks of the run: the loop of a node is cut
// whole, split at its bridges into pieces, and the piece ends are pulled back to the bridge's
// out points, so that the bridge width stays uncut.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/CutNodeList.h"
#include "geometrybase/Point2DList.h"

#include <vector>

namespace Quorvant {

class BridgeSequenceCutter {
public:
    using PieceList = std::vector<CutNodeListPtr>;
    using PointPairList = std::vector<boost::shared_ptr<Point2DList>>;

    explicit BridgeSequenceCutter(boost::shared_ptr<BridgeSequence> sequence) : m_sequence(std::move(sequence)) {}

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
    // after, the nodes before, head. Gives 0 and leaves `opened` empty when no element is near.
    static int OpenContourAtBdgePt(const CutNodeList& contour, const Point2D& bridgePt, const Point2D& in1,
                                   const Point2D& in2, CutNodeList& opened);
    // The start point of the first node, the end point of the last node, when it is a cut line
    // or arc; else (0, 0).
    static Point2D GetStartPt_of_cutNodes(const CutNodeList& nodes);
    static Point2D GetEndPt_of_cutNodes(const CutNodeList& nodes);

private:
    boost::shared_ptr<BridgeSequence> m_sequence;
};

} // namespace Quorvant
