#pragma once
// Common-line cutting during automatic sequencing: finds the groups of part instances whose
// outer loops run along each other, makes the common-cut sequence of each part instance of a
// group in turn (where it starts and ends, and which edges it will cut), collects the group's
// micro-joints for the cutter, and keeps common-cut sequences valid when the layout changes.
//
// Generation runs against the group's edge loops, which carry the progress of the group from
// one part instance to the next: the edges a sequence will cut are marked there the way the
// cutter later cuts them (CommonCutSequenceCutter). A sequence that starts with the loop's own
// lead-in turns that loop's start cut to the group's direction and lets the lead check move
// it, in the placement's cutting data itself; every instance of the placement sees it.
// Keeps no state.
#include "cutsequence/ComCutGroupList.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/ConfigData.h"
#include "cutsequence/EdgeLoopList.h"
#include "cutsequence/MicroJointDataOfComCutGroup.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstTopItemList.h"

#include <cstddef>

namespace Quorvant {

class ILineArc2D;

// The point at the over-cut distance from the start of a line or arc (a third of one shorter
// than twice the over-cut); the default point for other geometry.
Point2D GetOverCutPoint(const ILineArc2D& geometry, double overCut);

class CommonCutSequenceManager {
public:
    CommonCutSequenceManager() = delete;

    static constexpr const char* LogTaskName = "Common cut";

    // What the group search did: pairs put to the box test, and to the exact adjacency test.
    struct GroupSearchStats {
        size_t boxTests = 0;
        size_t adjacencyTests = 0;
    };

    // The groups among the part instances (never an empty pointer; maybe no group). A part
    // instance takes part unless its outer loop is among the sequenced loops, its tool is
    // disabled, or its outer loop does not close (left out with an event-log warning). Two
    // join when their tools have the same size and their outer loops share a straight stretch
    // within the tool width of the one of lower id. Pairs join in ascending order of part
    // instance id, lower id first, which fixes the order of each group's part instances.
    static ComCutGroupListPtr FindComCutGroups(const PartInstanceList* partInsts, const LoopInstanceList* sequencedLoops,
                                               const CutSequenceGenerationRule* rule, AvoidDataPtr avoidData,
                                               GroupSearchStats* stats = nullptr);

    // The sequence of the item's part instance, or an empty pointer when it needs none now:
    // no edge left uncut, no edge loop, under C-style only edges left that face part instances
    // not yet cut (it waits), or no edge to start from. The position moves to the sequence's
    // last cut point; the part instance's outer loop, and those of the part instances now cut
    // completely, join the cut loops.
    static ComCutSequencePtr GenerateComCutSequence(Point2D& position, const PartInstTopItemList* topList,
                                                    const PartInstTopItem* item, ComCutGroupPtr group,
                                                    EdgeLoopListPtr loops, LoopInstanceListPtr cutLoops,
                                                    const OuterLoopGeomMap& outerGeoms, const ConfigData* config);

    // The uncut edge nearest to the position (by its start) among those that follow an edge
    // not left uncut; when none does (the uncut edges close the loop) the nearest uncut edge.
    // Warns 512642 when no edge is cut yet, 632100 when none is left uncut; empty for no edge.
    static IEdgePtr CalculateStartEdge(const Point2D& position, const EdgeLoop* loop);
    // The same under C-style: among the uncut edges that are not common or face a part
    // instance already cut (warns 879584 when there are none).
    static IEdgePtr CalculateStartEdge_2(const Point2D& position, const EdgeLoop* loop, const LoopInstanceList* cutLoops);

    // The micro-joints of the group's outer loops, member by member, with their points on the
    // sheet.
    static MicroJointDatasOfComCutGroupPtr GetMicroJointDatas_of_comCutGroup(const ComCutGroup* group);

    // A copy of the sequence with the same id, attached to the given group.
    static ComCutSequencePtr ProcessOffset(const ComCutSequencePtr& sequence, const ComCutGroupPtr& group);
    // 1 when a part instance of the sequence's group is missing from the list, or the tool of
    // the outer loop of the sequence's own part instance (looked up in the list) is disabled.
    static int IsComcutInvalid(const ComCutSequence* sequence, const PartInstanceList* partInsts);
    // Moves the sequence onto the part instance at the same index of the new list and, with
    // own start 1, its start and end patterns onto those at the same index of the new part.
    // Positions and group stay.
    static void UpdateComcutSeq(const ComCutSequencePtr& sequence, const PartInstanceList* oldList,
                                const PartInstanceList* newList);

private:
    // Lead mode (own start 0) or edge mode (own start 1) and the marks of what the sequence
    // will cut; false when no start edge is found. In lead mode the leads keep half a kerf off
    // the parts beside, a whole kerf where the software's offset moves them half a kerf out.
    static bool SetStartCut4ComCutSequence(const ComCutSequencePtr& sequence, const EdgeLoopPtr& loop,
                                           const Point2D& position, const LoopInstanceList* cutLoops,
                                           const PartInstTopItemList* topList, const PartInstTopItem* item,
                                           const OuterLoopGeomMap& outerGeoms, const LeadAssignmentRule* leadRule,
                                           size_t groupEdges, bool softwareOffset);
};

} // namespace Quorvant
