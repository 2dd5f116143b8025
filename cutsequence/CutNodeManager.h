#pragma once
// Operations on a sheet's machine path: building it from the sheet's sequences (each turned
// by the cutter of its kind, the head carried from one sequence to the next), with software
// kerf offset when the sequencing rule asks for it; switching it to cutting on the geometry;
// its lengths and pierce count (plain sums in path order, for the sheet's report); and the
// shapes that the simulation draws.
#include "cutsequence/ComCutGroup.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/EdgeLoopList.h"
#include "cutsequence/ISequenceSimulateShape.h"
#include "cutsequence/MicroJointDataOfComCutGroup.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace Quorvant {

class CutArcNode;
class IMaterialSize;
class CutLineNode;
class CutSimulateShape;

class CutNodeManager {
public:
    // How the edge loops and the micro-joint data of a common-cut group are built (once per
    // group and call); the defaults build them from the group, tests may count the calls.
    struct ComCutGroupBuilders {
        std::function<EdgeLoopListPtr(const ComCutGroup&)> edgeLoops;
        std::function<MicroJointDatasOfComCutGroupPtr(const ComCutGroup&)> microJoints;
    };
    static ComCutGroupBuilders DefaultGroupBuilders();

    // The sheet's software-offset layout: copies of the placements and part instances with the
    // kerf taken into their loops, and the sequences bound to them.
    struct OffsetLayout {
        PartPlacementListPtr placements;
        PartInstanceListPtr instances;
        CutSequenceListPtr sequences;
    };

    // The machine path of the sequences in list order from the start point; never a null
    // list (empty for no sequences). The sequences' own geometry and sides are used as they are.
    static CutNodeListPtr CutSequences2CutNodes(const Point2D& start, const CutSequenceListPtr& sequences);
    // The path a view of the sheet draws: CutSequences2CutNodes, with the rule's software offset
    // as the offset NC cuts it, the kerf on the contour: none of the straight leads that bring
    // the controller's compensation on before an arc (a joint's re-pierce, a lead-in of an arc
    // alone), which the offset NC has not. Without a rule the controller's path.
    static CutNodeListPtr ViewPath(const Point2D& start, const CutSequenceListPtr& sequences,
                                   const CutSequenceGenerationRule* rule);
    static CutNodeListPtr CutSequences2CutNodes(const Point2D& start, const CutSequenceListPtr& sequences,
                                                const ComCutGroupBuilders& builders);
    // The path as the machine runs it: without software offset the path of the sequences;
    // with it the path of the offset layout, its leads processed for interference, the rapid
    // moves that as written there cross a loop of the layout cut before planned again round
    // the offset loops (DetourCrossingRapids, within the material) and every move cut on the
    // geometry. With a home the move home follows (AppendHomeTrace), checked on the offset
    // layout too. The sheet's own placements, instances and sequences stay as they are.
    static CutNodeListPtr CutSequences2CutNodes_4_simulate(const Point2D& start, const PartPlacementList& placements,
                                                           const PartInstanceList& instances,
                                                           const CutSequenceListPtr& sequences,
                                                           const LeadAssignmentRule& leadRule,
                                                           const CutSequenceGenerationRule& seqRule,
                                                           const IMaterialSize* matSize,
                                                           const std::optional<Point2D>& home = std::nullopt);

    // The move home that the NC tail makes after the path, planned like every other rapid
    // move when the rule asks for avoidance paths: trace lines from the path's last un-pierce
    // point round the cut loops of the sequences to home, appended to the path. When the path
    // was written from other sequences (the offset layout's), the legs of that move which
    // cross their loops are planned again round those. Nothing is appended without avoidance
    // or without an un-pierce.
    static void AppendHomeTrace(const CutNodeListPtr& path, const Point2D& home, const CutSequenceList& sequences,
                                const IMaterialSize* matSize, const CutSequenceGenerationRule& seqRule,
                                const CutSequenceList* written = nullptr);

    // The steps of the software-offset path, in their order:
    // the offset copies of the layout and the sequences bound to them. When a part cannot be
    // loaded for its copy (the event log names its file), every list of the result is empty.
    static OffsetLayout OffsetSheet(const PartPlacementList& placements, const PartInstanceList& instances,
                                    const CutSequenceListPtr& sequences);
    // The part instances the sequences cut, each once, in the order first met.
    static PartInstanceListPtr PartInstancesOf(const CutSequenceList& sequences);
    // The loops whose leads are processed for interference: the lead loop of every
    // part-cutting sequence, those of loop and grid-loop sequences only when checkIntf is on.
    static LoopInstanceListPtr GetLeadLoops(const CutSequenceList& sequences, int checkIntf);
    // Shortens the leads of the offset layout's lead loops that interfere; those left meeting
    // something are reported unless warnLeft is false.
    static void ProcessLeadIntf(const OffsetLayout& layout, int checkIntf, const LeadAssignmentRule* leadRule,
                                bool warnLeft = true);
    // The path of the offset sequences, cut on the geometry.
    static CutNodeListPtr OffsetPath(const Point2D& start, const OffsetLayout& layout);
    // The same path, its rapid moves as written first checked against the parts cut before
    // (DetourCrossingRapids, the sheet's own sequences in material); where the layout holds a
    // common-cut sequence, whose moves only its path tells, the moves are checked again as that
    // path writes them and the path made again when one changed.
    static CutNodeListPtr CheckedOffsetPath(const Point2D& start, const OffsetLayout& layout, const IMaterialSize* matSize,
                                            const CutSequenceGenerationRule& seqRule, const CutSequenceList* material);

    // Every pierce gets cut side 2 and every line and arc side 1 (the offset already lies in
    // the geometry); nothing else changes.
    static void SetAllCutOn(const CutNodeListPtr& path);

    // Trace lines, cut lines and arcs (a line's start-to-end distance, an arc's |sweep| r).
    static double GetTotalPathLength(const CutNodeListPtr& path);
    // Cut lines and arcs.
    static double GetCutPathLength(const CutNodeListPtr& path);
    // Trace lines.
    static double GetRapidLength(const CutNodeListPtr& path);
    // Every pierce node, whatever its flags.
    static int GetPierceCount(const CutNodeListPtr& path);

    // A trace line's shape shares the node's line; a cut line's or arc's shape owns a copy.
    // Other kinds give no shape.
    static SequenceSimulateShapeListPtr CutNode2SimShape(const ICutNodePtr& node);
    // One shape per trace line, cut line and cut arc, in path order.
    static SequenceSimulateShapeListPtr CutNode2SimShape(const CutNodeListPtr& path);

private:
    // The edge loops and micro-joint data of the common-cut groups met so far in one call.
    struct GroupCache {
        const ComCutGroupBuilders& builders;
        std::map<int64_t, EdgeLoopListPtr> edgeLoops;
        std::map<int64_t, MicroJointDatasOfComCutGroupPtr> microJoints;
    };

    // The nodes of one sequence by its kind; the current point moves to where the head stands
    // afterwards. A kind without a cutter gives an empty list and leaves the point.
    static CutNodeListPtr CutSequence2CutNodes(Point2D& current, const ICutSequencePtr& sequence, int nextFlag,
                                               const LoopInstanceListPtr& cutLoops, GroupCache& groups);
    static CutNodeListPtr ComCutSequence2CutNodes(Point2D& current, const ICutSequencePtr& sequence, int nextFlag,
                                                  const LoopInstanceListPtr& cutLoops, GroupCache& groups);

    static boost::shared_ptr<CutSimulateShape> CutNode2SimShape(const boost::shared_ptr<CutLineNode>& node);
    static boost::shared_ptr<CutSimulateShape> CutNode2SimShape(const boost::shared_ptr<CutArcNode>& node);

    // The length of one node's move, with rapid or cutting moves counted as asked.
    static double MoveLength(const ICutNode& node, bool rapid, bool cut);
    static double SumLengths(const CutNodeListPtr& path, bool rapid, bool cut);
};

} // namespace Quorvant
