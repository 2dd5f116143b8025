#include "cutsequence/BridgeSequenceCutter.h"

#include "cutsequence/CutMoveSplitter.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const double TrimTolerance = 1e-4;

// Removes a trimmed move that became too short to cut.
void DropIfShort(CutNodeList& piece, size_t index)
{
    const ICutNodePtr& node = piece[index];
    CUTNODE_TYPE type = node->GetCutNodeType();
    if ((type == CUTNODE_CUT_LINE || type == CUTNODE_CUT_ARC) && CutMoveSplitter::MoveLength(node) < TrimTolerance)
        piece.erase(piece.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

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
            indexes.push_back(points->GetPtIndex((*onMove)[i]));
            current->push_back(stretches[i]);
            pieces.push_back(current);
            current = boost::make_shared<CutNodeList>();
        }
        current->push_back(stretches.back());
    }
    pieces.push_back(current);
}

int BridgeSequenceCutter::TrimPieces_byOutBdgePts(PieceList& pieces, const PointPairList& outPts)
{
    if (pieces.size() < 2)
        return 1;
    for (size_t k = 0; k + 1 < pieces.size(); ++k)
        if (k >= outPts.size() || !outPts[k] || outPts[k]->size() < 2)
            return 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        CutNodeList& piece = *pieces[k];
        if (k + 1 < pieces.size() && !piece.empty()) {
            CutMoveSplitter::MoveEndTo(piece.back(), (*outPts[k])[0]);
            DropIfShort(piece, piece.size() - 1);
        }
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
    for (size_t i = 0; i < contour.size(); ++i)
        if (CutMoveSplitter::MoveDistance(contour[i], bridgePt) < TrimTolerance)
            k = static_cast<int>(i);
    if (k < 0)
        return 0;
    auto head = boost::dynamic_pointer_cast<ICutNode>(contour[k]->Clone());
    auto tail = boost::dynamic_pointer_cast<ICutNode>(contour[k]->Clone());
    CutMoveSplitter::MoveEndTo(head, in2);
    CutMoveSplitter::MoveStartTo(tail, in1);
    opened.push_back(tail);
    opened.insert(opened.end(), contour.begin() + k + 1, contour.end());
    opened.insert(opened.end(), contour.begin(), contour.begin() + k);
    opened.push_back(head);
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
