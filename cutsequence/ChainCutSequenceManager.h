#pragma once
// The upkeep of chain cut sequences outside their generation: a chain from the editor's free
// points and closing loop, the offset copy, the carrying over to a copied sheet, the validity
// against the layout, and the lookups of chains and chain nodes in a sheet's list. Static and
// without state; runs on the caller's thread.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/CrossPt_withGeomLoop.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/LineArc2DList.h"
#include "partlayout/model/PartPlacementList.h"

#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace Quorvant {

class IMaterialSize;

// Part-instance id to the contour that a chain link goes around (plain, kerf-compensated or
// grown by the chain's avoid distance), iterated in ascending id order.
using GeomLoopMap = std::map<int64_t, boost::shared_ptr<GeomLoop>>;
// Part-instance id to the instance's outline on the sheet (the boundary's lines and arcs).
using OutlineGeomMap = std::map<int64_t, boost::shared_ptr<LineArc2DList>>;
// A loop that a link goes around: its map key, where the link enters and where it leaves it.
using PassedGeomLoopInfo = std::tuple<int64_t, Point2D, Point2D>;

class ChainCutSequenceManager {
public:
    // Point nodes of the free points, in order, then the loop node; the trace points of the
    // loop's current sequence copied. Not added to the list.
    static ChainCutSequencePtr BuildChainSeq(const CutSequenceListPtr& sequences,
                                             const boost::shared_ptr<Point2DList>& points, const LoopInstancePtr& loopInst);
    // A clone with the chain's own id, its loops on the list's part instances of the same ids
    // (caches refreshed). The placements are not used.
    static ChainCutSequencePtr ProcessOffset(const ChainCutSequencePtr& chain, const PartPlacementListPtr& placements,
                                             const PartInstanceListPtr& instances);
    // The loops onto the target instances at their source positions, the pattern loop ids by
    // index in the parts' loop lists; caches refreshed.
    static void UpdateChainSeq(const ChainCutSequencePtr& chain, const PartInstanceListPtr& source,
                               const PartInstanceListPtr& target);
    // Non-zero when a loop's part instance or pattern loop is gone or its tool disabled, or
    // when the loops run in mixed directions and the rule does not offset by software.
    static int IsChainSeqInvalid(const ChainCutSequencePtr& chain, const PartInstanceListPtr& instances,
                                 const CutSequenceGenerationRule* rule);
    // The nodes of every chain of the list, in list order (shared, not copied).
    static ChainNodeListPtr GetAllChainNode(const CutSequenceListPtr& sequences);
    // The first chain of the list that holds a node with the node's id.
    static ChainCutSequencePtr SearchChainSeq(const CutSequenceListPtr& sequences, const IChainNodePtr& node);

    // Keeps the reset points of each chain of the list that a cut line or arc cut for it (its
    // parent id the chain's id) passes within 1e-4; a chain that loses points is marked
    // modified, one without cut nodes loses all. Sequences of other kinds are passed over.
    static void DeleteResetPts_whichDeviateFromCutPath(const CutSequenceListPtr& sequences, const CutNodeListPtr& cutNodes);

    // --- generation
    // One chain through the chain loops in their order (every loop node the given loop
    // instance), the links between them cut around the parts in their way, optionally led in
    // from the start point, reordered, turned in cut direction and cut off to the sheet border
    // as the rule's chain parameters say. With software offset the pierce and un-pierce points
    // come from the boundary loops of the part instances of the same ids. Reverses the cut
    // direction of loops in their placements' CAM data. Empty entries of the chain loops are
    // passed over; without a loop the result is an empty pointer.
    static ChainCutSequencePtr GenerateChainCutSeq(const PartInstanceListPtr& partInsts, bool startPath,
                                                   const Point2D& startPt, const LoopInstanceList* allOuterLoops,
                                                   const LoopInstanceList* chainLoops, const OutlineGeomMap& outlines,
                                                   const CutSequenceGenerationRule* rule, const IMaterialSize* matSize);
    // The point and arc nodes of a path: an arc node per arc; per line a point node at its
    // start (not after an arc, nor for the first element when skipFirst is set) and, for the
    // last element, one at its end.
    static ChainNodeListPtr CutPath_2_ChainNodes(const boost::shared_ptr<LineArc2DList>& path, bool skipFirst);

    // --- links (cut paths, connected end to start within 1e-4)
    // From the point into the loop: to its pierce point, or to the last crossing with its
    // zone. Empty when the point lies inside one of the loop instances.
    static boost::shared_ptr<LineArc2DList> Calc_avoidPath_1(const Point2D& startPt, const LoopInstance* endLoop,
                                                             const LoopInstanceList* loopInsts,
                                                             const PartInstanceList* partInsts,
                                                             const CutSequenceGenerationRule* rule);
    // From the start loop's un-pierce point out of its zone, around the parts in the way,
    // into the end loop (as above).
    static boost::shared_ptr<LineArc2DList> Calc_avoidPath_2(const LoopInstance* startLoop, const LoopInstance* endLoop,
                                                             const LoopInstanceList* loopInsts,
                                                             const PartInstanceList* partInsts,
                                                             const CutSequenceGenerationRule* rule);
    // From the point around the parts in the way towards the end point, ending at the exit
    // from the last of them; empty when none is passed or the point lies inside a part.
    static boost::shared_ptr<LineArc2DList> Calc_avoidPath_3(const Point2D& startPt, const Point2D& endPt,
                                                             const LoopInstanceList* loopInsts,
                                                             const PartInstanceList* partInsts,
                                                             const CutSequenceGenerationRule* rule);

private:
    friend struct ChainCutSequenceManagerProbe; // the tests' access to the single steps

    static void ForEachLoop(const ChainCutSequence& chain, const std::function<void(const LoopInstancePtr&)>& visit);

    // --- zones of loops
    // The rule's chain parameters, the defaults without them.
    static const ChainCutParam& ParamOf(const CutSequenceGenerationRule* rule);
    static bool IsAvoidMode(const ChainCutParam& param);
    // 1 when the two zones cross (an absent zone crosses nothing).
    static bool ZonesCross(const GeomLoop* a, const GeomLoop* b);
    static void AppendPath(LineArc2DList& path, const boost::shared_ptr<LineArc2DList>& more);
    // Kerf-compensated with software offset, else the contour itself.
    static boost::shared_ptr<GeomLoop> PlainGeomOf(const LoopInstance* loopInst, const CutSequenceGenerationRule* rule);
    // Grown by the avoid distance; the plain geometry when that gives no loop.
    static boost::shared_ptr<GeomLoop> AvoidGeomOf(const LoopInstance* loopInst, const CutSequenceGenerationRule* rule);
    // The candidates' geometry by part instance, the later loop of one instance replacing the
    // earlier; candidates without geometry are left out.
    static GeomLoopMap GeomMapOf(const LoopInstanceList& loopInsts, const CutSequenceGenerationRule* rule, bool avoid);
    // 1 when a loop of the map crosses one of the two zones (an absent zone crosses nothing).
    static bool MapCrossesZones(const GeomLoopMap& loops, const GeomLoop* first, const GeomLoop* second);
    static Point2D PiercePtOf(const LoopInstance* loopInst, const PartInstanceList* partInsts, bool softwareOffset);
    static Point2D UnPiercePtOf(const LoopInstance* loopInst, const PartInstanceList* partInsts, bool softwareOffset);

    // --- corridors (candidates keep their list order)
    static LoopInstanceListPtr CalcLoopInsts_inRange_3(const Point2D& pt, const LoopInstance* loopInst,
                                                       const LoopInstanceList* loopInsts, const ChainCutParam* param);
    static LoopInstanceListPtr CalcLoopInsts_inRange_4(const LoopInstance* first, const LoopInstance* second,
                                                       const LoopInstanceList* loopInsts, const ChainCutParam* param);
    static LoopInstanceListPtr CalcLoopInsts_inRange_5(const Point2D& first, const Point2D& second,
                                                       const LoopInstanceList* loopInsts, const ChainCutParam* param);
    // The prepared map's entries of the candidates in the corridor; ids the map lacks (or
    // holds without a loop) are left out and the map is not changed.
    static GeomLoopMap CalcGeomLoops_inRange_1(const LoopInstance* first, const LoopInstance* second,
                                               const LoopInstanceList* loopInsts, const GeomLoopMap& prepared,
                                               const ChainCutParam* param);
    static GeomLoopMap CalcGeomLoops_inRange_2(const Point2D& pt, const LoopInstance* loopInst,
                                               const LoopInstanceList* loopInsts, const GeomLoopMap& prepared,
                                               const ChainCutParam* param);

    // --- crossings
    // Every crossing of the line with the map's loops (keys ascending), then by distance from
    // the line's start; equal distances keep the key order.
    static CrossPtList_withGeomLoopPtr CalcCrossPts_with_geomLoops(const Line2D& line, const GeomLoopMap& loops);
    // The loops passed between from and the first entry into the end zone (to, when the
    // segment crosses that zone fewer than twice): each crossing beyond the start paired with
    // the last later crossing of its loop.
    static std::vector<PassedGeomLoopInfo> GetGeomLoopInfo_passed(const CrossPtList_withGeomLoopPtr& crossings,
                                                                  const Point2D& fromPt, const Point2D& toPt,
                                                                  const GeomLoop* endGeom);
    static std::vector<PassedGeomLoopInfo> GetGeomLoopInfo_passed_2(const CrossPtList_withGeomLoopPtr& crossings,
                                                                    const Point2D& fromPt, const Point2D& toPt);

    // --- detours
    static boost::shared_ptr<LineArc2DList> CutStartGeomLoop(const GeomLoop* startGeom, const Point2D& startPt,
                                                             const Point2D& endPt, Point2D& outPt);
    static boost::shared_ptr<LineArc2DList> CutPassedGeomLoop(const GeomLoopMap& loops, const GeomLoop* endGeom,
                                                              const Point2D& startPt, const Point2D& endPt,
                                                              Point2D& currentPt);
    static boost::shared_ptr<LineArc2DList> CutPassedGeomLoop_2(const GeomLoopMap& loops, const Point2D& startPt,
                                                                const Point2D& endPt, Point2D& currentPt);
    static boost::shared_ptr<LineArc2DList> CutEndGeomLoop(const GeomLoop* endGeom, const Point2D& startPt,
                                                           const Point2D& endPt, const Point2D& currentPt);
    static boost::shared_ptr<LineArc2DList> CutAroundPassedLoops(const std::vector<PassedGeomLoopInfo>& records,
                                                                 const GeomLoopMap& loops, Point2D& currentPt);
    // Appends the shorter way around the loop from entry to exit (the one along the loop's
    // direction of two equal ones); when the loop does not cut into two pieces, the warning
    // (if any) and the straight segment. Returns false for that fallback.
    static bool AppendShorterPiece(LineArc2DList& path, const GeomLoop* loop, const Point2D& entry, const Point2D& exit,
                                   const char* warning);

    // --- stored links
    static boost::shared_ptr<LineArc2DList> GetAvoidPath_ofFirstChainLoopNode(const Point2D& startPt,
                                                                              const ChainLoopNode* node,
                                                                              const ChainCutSequence* chain);
    static boost::shared_ptr<LineArc2DList> GetAvoidPath_betweenTwoChainLoopNodes(const ChainLoopNode* first,
                                                                                   const ChainLoopNode* second,
                                                                                   const ChainCutSequence* chain);
    // Walks the nodes from index first to last (inclusive) from the point, up to a loop node.
    static boost::shared_ptr<LineArc2DList> ReadStoredPath(const ChainNodeList& nodes, size_t first, size_t last,
                                                           Point2D current);

    // --- optimisation and cut-off
    static void CutOffMaterial(const ChainCutSequencePtr& chain, const Point2D& lastCutPt, const IMaterialSize* matSize,
                               const PartInstanceListPtr& partInsts, const LoopInstanceList* allOuterLoops,
                               const CutSequenceGenerationRule* rule);
    static void OptimaizePartOrderInChainCutSequence(const ChainCutSequencePtr& chain, const PartInstanceListPtr& partInsts,
                                                     const LoopInstanceList* allOuterLoops,
                                                     const CutSequenceGenerationRule* rule);
    // The loop node moved before next, or empty.
    static ChainLoopNodePtr MoveChainLoopNode(const ChainLoopNodePtr& current, const ChainLoopNodePtr& next,
                                              const ChainCutSequencePtr& chain, const PartInstanceListPtr& partInsts,
                                              const LoopInstanceList* allOuterLoops,
                                              const CutSequenceGenerationRule* rule);
    static void MoveChainLoopNode_fowardBetweenTwoChainLoopNodes(const ChainLoopNodePtr& current,
                                                                 const ChainLoopNodePtr& next,
                                                                 const ChainLoopNodePtr& moved,
                                                                 const ChainCutSequencePtr& chain,
                                                                 const PartInstanceListPtr& partInsts,
                                                                 const LoopInstanceList* allOuterLoops,
                                                                 const CutSequenceGenerationRule* rule);
    static void ClearAvoidPathBetweenTwoChainLoopNodes(const ChainLoopNode* first, const ChainLoopNode* second,
                                                       const ChainCutSequence* chain);
    static void OptimaizePartCutDirectionInChainCutSequence(const Point2D& startPt, const ChainCutSequencePtr& chain);
    static void CheckToSwitchCutDirection_ofChainLoopNode(const ChainLoopNode* node,
                                                          const boost::shared_ptr<LineArc2DList>& approach);
};

} // namespace Quorvant
