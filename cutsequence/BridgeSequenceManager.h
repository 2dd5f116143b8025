#pragma once
// The building and upkeep of bridge sequences: whether two loops can be bridged, the bridge
// points and a new two-loop sequence, the re-rooting of a tree, and the following of the
// layout (validity, the offset copy, a copied sheet). Static and without state; runs on the
// caller's thread.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/CutSequenceList.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "partlayout/model/PartPlacementList.h"

#include <utility>
#include <vector>

namespace Quorvant {

// Each bridge of a tree under its child node, with the bridge's two edge lines.
using BridgeGeomInfo = std::vector<std::pair<BridgeNodePtr, boost::shared_ptr<LineArc2DList>>>;

class BridgeSequenceManager {
public:
    // 0 only when both loops already lie in one bridge sequence of the list, else 1.
    static int TwoLoopCanBdge(const CutSequenceList& sequences, const LoopInstance* loop1, const LoopInstance* loop2);

    // 1 when the two loops can be bridged at the two sheet points (on the patterns of the node
    // indices) with a strip of width w. A point at a corner of its loop may move (with its
    // node index) to where the strip fits; on 0 every argument stays as it was.
    static int TwoLoopCanBdge(const LoopInstancePtr& loop1, int& nodeIndex1, Point2D& pt1, const LoopInstancePtr& loop2,
                              int& nodeIndex2, Point2D& pt2, double width);

    // The pattern at the node index of the loop and the position of the sheet point on it.
    static BridgePtPtr BuildBdgePt(const LoopInstancePtr& loopInst, int nodeIndex, const Point2D& pt);
    // Loop 1 is the root; the link's out point lies on loop 1, its in point on loop 2.
    static BridgeSequencePtr BuildBdgeSeq(const LoopInstancePtr& loop1, const BridgePtPtr& pt1,
                                          const LoopInstancePtr& loop2, const BridgePtPtr& pt2, double width);

    // Makes the node the root of its tree: every link on the path to the old root turns (out
    // and in swapped, the same width). The sequence's root is the caller's to set; it holds
    // the node until then.
    static void SetAsParent(const BridgeNodePtr& node);
    static BridgeNodePtr GetRootBdgeNode(const BridgeNodePtr& node);

    // 1 when a loop's part instance or pattern loop is gone or its tool disabled, or when the
    // loops do not all run in the same direction.
    static int IsBdgeSeqInvalid(const BridgeSequencePtr& sequence, const PartInstanceListPtr& instances);
    // A clone with the sequence's own id, its loops on the list's part instances of the same
    // ids (caches refreshed). The placements are not used.
    static BridgeSequencePtr ProcessOffset(const BridgeSequencePtr& sequence, const PartPlacementListPtr& placements,
                                           const PartInstanceListPtr& instances);
    // The subtree onto the target instances at their source positions, the pattern loop ids
    // and the bridge points' pattern ids by index in the parts' lists; caches not rebuilt.
    static void UpdateBdgeSeq(const BridgeNodePtr& node, const PartInstanceListPtr& source,
                              const PartInstanceListPtr& target);

    // Geometry. Bridge points are kept in part coordinates; these give them and the elements
    // they lie on in sheet coordinates. A bridge point whose pattern the loop lacks gives the
    // point (0, 0) and no element.
    static Point2D GetBdgePosition(const LoopInstancePtr& loopInst, const BridgePt& pt);
    // The element of the node's loop under the out point of the sub-node's link (index), under
    // the point, and the node's own loop under its in point; each runs in the cutting direction.
    static boost::shared_ptr<ILineArc2D> GetOutBdgePtGeom(const BridgeNodePtr& node, int subIndex);
    static boost::shared_ptr<ILineArc2D> GetOutBdgePtGeom(const BridgeNodePtr& node, const BridgePtPtr& pt);
    static boost::shared_ptr<ILineArc2D> GetInBdgePtGeom(const BridgeNodePtr& node);
    // The two edges of the bridge from the node's parent: the +w/2 edge first. An edge line
    // that misses an element (parts moved apart) ends at the element's nearer end.
    static boost::shared_ptr<LineArc2DList> GetBdgeGeom(const BridgeNodePtr& node);
    // Appends each bridge of the subtree under its child node, in pre-order.
    static void GetBdgeGeomInfo(const BridgeNodePtr& node, BridgeGeomInfo& info);
    // Every bridge of every bridge sequence, sequences in list order.
    static BridgeGeomInfo GetAllBdgeGeomInfo(const CutSequenceList& sequences);
    // Where the cut leaves the node's loop towards the sub-node and comes back to it, in the
    // order the cut reaches them for w >= 0 (reversed for w < 0).
    static boost::shared_ptr<Point2DList> GetTwoOutBdgePt(const BridgeNodePtr& node, int subIndex);
    // Where the cut enters the node's own loop, coming from p, and leaves it again: the later
    // point in the cutting direction first for w >= 0 (reversed for w < 0).
    static boost::shared_ptr<Point2DList> GetTwoInBdgePt(const Point2D& p, const BridgeNodePtr& node);

private:
    // The one-corner candidate on A's side (side 1 or 0) of a strip through pB.
    static int GetCornerBdgePt(const ILineArc2D& elementA, const ILineArc2D* nextA, const Point2D& pA,
                               const ILineArc2D& elementB, const Point2D& pB, double width, int side, Point2D& out);
    // The two-corner pair: a strip along the line between the corners, or a diagonal one.
    static int GetCornerBdgePt(const ILineArc2D& elementA, const Point2D& pA, const ILineArc2D& elementB,
                               const Point2D& pB, double width, Point2D& outA, Point2D& outB);
    static void ReplacePartInst(const BridgeNodePtr& node, const PartInstanceList& instances);
};

} // namespace Quorvant
