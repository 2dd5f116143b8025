// The sheet's sequences to its machine path: the dispatch by kind, the head carried from one
// sequence to the next, and the software-offset path.
#include "basedata/LogMgr.h"
#include "cutsequence/BridgeSequenceCutter.h"
#include "cutsequence/ChainCutSequenceCutter.h"
#include "cutsequence/CommonCutSequenceCutter.h"
#include "cutsequence/CommonCutSequenceManager.h"
#include "cutsequence/CornerClearance.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/FlyCutSequenceCutter.h"
#include "cutsequence/GridCutSequenceCutter.h"
#include "cutsequence/ICutPartSequence.h"
#include "cutsequence/LoopSequenceCutter.h"
#include "cutsequence/MicroJointCutter.h"
#include "cutsequence/RemnantLineSequenceCutter.h"
#include "cutsequence/SequenceAvoidance.h"
#include "cutsequence/TraceLineNodes.h"
#include "cutsequence/UnPierceNode.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "partlayout/calc/PartPmtManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <unordered_set>

namespace Quorvant {

// Neither function runs here; ComCutSequence2CutNodes calls them when it meets a group whose data
// is not cached yet.
CutNodeManager::ComCutGroupBuilders CutNodeManager::DefaultGroupBuilders()
{
    return {[](const ComCutGroup& group) {
                return EdgeLoopBuilder::BuildEdgeLoopList(group.m_cutDir, group.m_toolWidth, group.GetPartInstances());
            },
            [](const ComCutGroup& group) { return CommonCutSequenceManager::GetMicroJointDatas_of_comCutGroup(&group); }};
}

// The set of ids decides what is new, while the list keeps the order: ids 5, 7, 5 give 5, 7. Null
// sequences and those that are no ICutPartSequence add nothing.
PartInstanceListPtr CutNodeManager::PartInstancesOf(const CutSequenceList& sequences)
{
    auto partInsts = boost::make_shared<PartInstanceList>();
    std::unordered_set<int64_t> seen;
    for (const ICutSequencePtr& sequence : sequences) {
        auto const cutPart = boost::dynamic_pointer_cast<ICutPartSequence>(sequence);
        PartInstanceListPtr const some = cutPart ? cutPart->GetPartInsts() : PartInstanceListPtr();
        // The conditional yields a list by value that lives as long as the loop, so a null list
        // simply means no rounds.
        for (const PartInstancePtr& partInst : some ? *some : PartInstanceList())
            if (partInst && seen.insert(partInst->GetID()).second)
                partInsts->push_back(partInst);
    }
    return partInsts;
}

CutNodeListPtr CutNodeManager::CutSequences2CutNodes(const Point2D& start, const CutSequenceListPtr& sequences)
{
    // The temporary builders last until this call returns, which matters because GroupCache keeps
    // a reference to them and not a copy.
    return CutSequences2CutNodes(start, sequences, DefaultGroupBuilders());
}

CutNodeListPtr CutNodeManager::ViewPath(const Point2D& start, const CutSequenceListPtr& sequences,
                                        const CutSequenceGenerationRule* rule)
{
    if (!rule || !rule->IsSoftwareOffset())
        return CutSequences2CutNodes(start, sequences);
    // The object works by being in scope, so it needs a name: an unnamed temporary would be gone
    // before the next statement. The path is complete before it is destroyed on return.
    MicroJointCutter::KerfOnContour const offset;
    return CutSequences2CutNodes(start, sequences);
}

CutNodeListPtr CutNodeManager::CutSequences2CutNodes(const Point2D& start, const CutSequenceListPtr& sequences,
                                                     const ComCutGroupBuilders& builders)
{
    auto path = boost::make_shared<CutNodeList>();
    if (!sequences)
        return path;
    // One list serves the whole call and goes to each cutter that takes one, so the cutters work
    // on common state and the sequences must be handled in list order.
    auto const cutLoops = boost::make_shared<LoopInstanceList>();
    GroupCache groups{builders, {}, {}};
    // Corner figures keep clear of every part instance the sheet's sequences cut.
    CornerClearance::Scope const corners(PartInstancesOf(*sequences));
    // Passed by reference through the dispatch, so each sequence starts where the one before left
    // the head.
    Point2D current = start;
    for (size_t i = 0; i < sequences->size(); ++i) {
        const ICutSequencePtr& sequence = (*sequences)[i];
        if (!sequence)
            continue;
        // It is 1 only if the very next entry exists, is not null and has a nonzero trace point
        // state. For A, B with state 1 on B, A gets 1 and B, being last, gets 0. A null entry in
        // between also gives 0.
        int const nextFlag = i + 1 < sequences->size() && (*sequences)[i + 1] && (*sequences)[i + 1]->GetTracePtState() != 0;
        path->Append(CutSequence2CutNodes(current, sequence, nextFlag, cutLoops, groups));
    }
    return path;
}

// Picks the cutter by the sequence's type tag and then confirms the class with a dynamic cast. A
// failed cast leaves `nodes` null, which the check after the switch turns into an empty list with
// the head unmoved.
CutNodeListPtr CutNodeManager::CutSequence2CutNodes(Point2D& current, const ICutSequencePtr& sequence, int nextFlag,
                                                    const LoopInstanceListPtr& cutLoops, GroupCache& groups)
{
    CutNodeListPtr nodes;
    switch (sequence->GetCutSequenceType()) {
    case CUTSEQ_LOOP_SEQUENCE:
    case CUTSEQ_GRID_LOOP_SEQUENCE:
        if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(sequence))
            nodes = LoopSequenceCutter(loop).LoopSeq2CutNodes(current, cutLoops, nextFlag);
        break;
    case CUTSEQ_COM_CUT_SEQUENCE:
        // Returns at once because the common-cut path moves `current` itself; going on would
        // overwrite that with the sequence's last cut point.
        return ComCutSequence2CutNodes(current, sequence, nextFlag, cutLoops, groups);
    case CUTSEQ_BRIDGE_SEQUENCE:
        if (auto const bridge = boost::dynamic_pointer_cast<BridgeSequence>(sequence))
            nodes = BridgeSequenceCutter(bridge).BdgeSeq2CutNodes(current, cutLoops);
        break;
    case CUTSEQ_CHAIN_CUT_SEQUENCE:
        if (auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(sequence))
            nodes = ChainCutSequenceCutter(chain).ChainSeq2CutNodes(current, cutLoops);
        break;
    case CUTSEQ_GRID_CUT_SEQUENCE:
        if (auto const grid = boost::dynamic_pointer_cast<GridCutSequence>(sequence))
            nodes = GridCutSequenceCutter(grid).GridCutSeq2CutNodes(current, cutLoops);
        break;
    case CUTSEQ_FLY_CUT_SEQUENCE:
        if (auto const flyCut = boost::dynamic_pointer_cast<FlyCutSequence>(sequence))
            nodes = FlyCutSequenceCutter(flyCut).FlyCutSeq2CutNodes(current, cutLoops);
        break;
    case CUTSEQ_REMNANT_LINE_SEQUENCE:
        if (auto const remnant = boost::dynamic_pointer_cast<RemnantLineSequence>(sequence))
            nodes = RemnantLineSequenceCutter(remnant).RemnantLineSeq2CutNodes(current);
        break;
    default:
        return boost::make_shared<CutNodeList>();
    }
    // A sequence that cuts nothing (a remnant line without lines, a chain without loops: a
    // damaged sheet) leaves the head where it is.
    if (!nodes || nodes->empty())
        return boost::make_shared<CutNodeList>();
    // Set only after the cutter has run, since the cutter needs the old position as the start of
    // its approach.
    current = sequence->GetLastCutPt();
    return nodes;
}

CutNodeListPtr CutNodeManager::ComCutSequence2CutNodes(Point2D& current, const ICutSequencePtr& sequence, int nextFlag,
                                                       const LoopInstanceListPtr& cutLoops, GroupCache& groups)
{
    auto const comCut = boost::dynamic_pointer_cast<ComCutSequence>(sequence);
    ComCutGroupPtr const group = comCut ? comCut->GetComCutGroup() : ComCutGroupPtr();
    if (!group)
        return boost::make_shared<CutNodeList>();
    int64_t const id = group->GetID();
    // A reference into the map, so the assignment below fills the cache. For two sequences of
    // group 12 the first builds and the second finds the data ready; a builder that returns null
    // is asked again next time.
    EdgeLoopListPtr& edgeLoops = groups.edgeLoops[id];
    if (!edgeLoops)
        edgeLoops = groups.builders.edgeLoops(*group);
    MicroJointDatasOfComCutGroupPtr& microJoints = groups.microJoints[id];
    if (!microJoints)
        microJoints = groups.builders.microJoints(*group);

    CutNodeListPtr nodes = CommonCutSequenceCutter(comCut).ComCutSequence2CutNodes(current, cutLoops, edgeLoops.get(),
                                                                                   microJoints.get(), nextFlag);
    // The cutter leaves the head where its beam went off (an empty result where it was).
    if (!nodes)
        return boost::make_shared<CutNodeList>();
    return nodes;
}

// Works in three steps: find where the beam last went off, plan a route home round the sequences'
// own loops, then recheck its legs against the loops of `written` if given. The path is extended
// only at the end, so an early return leaves it unchanged.
void CutNodeManager::AppendHomeTrace(const CutNodeListPtr& path, const Point2D& home, const CutSequenceList& sequences,
                                     const IMaterialSize* matSize, const CutSequenceGenerationRule& seqRule,
                                     const CutSequenceList* written)
{
    CollisionAvoidParamPtr const avoid = seqRule.GetCollisionAvoidParam();
    if (!path || !avoid || !avoid->GetIsGenerateAvoidPath())
        return;
    boost::shared_ptr<UnPierceNode> last;
    // Runs backwards and stops at the first hit, so nodes that follow the last un-pierce do not
    // matter.
    for (auto it = path->rbegin(); it != path->rend() && !last; ++it)
        last = boost::dynamic_pointer_cast<UnPierceNode>(*it);
    if (!last)
        return;
    Point2D const from = last->GetUnPiercePt();
    boost::shared_ptr<Point2DList> bends = FindAvoidTrace_4_home(sequences, from, home, matSize, &seqRule);
    // The test for empty also protects the call to back() in the warning below.
    if (written && !written->empty()) {
        bool changed = false;
        std::optional<Point2DList> const detoured =
            DetourCrossingLegs(sequences.GetSequencedLoopInstances(), written->GetSequencedLoopInstances(), from, *bends,
                               home, matSize, &seqRule, changed);
        // Without a detour the bends planned first are kept and the move home is still appended,
        // with a warning in the log. They are replaced only when a leg really changed.
        if (!detoured)
            LogMgr::WriteWarning("Sequencing", "No rapid move around the cut parts was found for the move home after the "
                                               "sequence " + std::to_string(written->back()->GetID()) + ".");
        else if (changed)
            bends = boost::make_shared<Point2DList>(*detoured);
    }
    path->Append(GenTraceLineNodes(from, home, bends));
}

// Without software offset this is the plain path plus the optional move home. With it, the order
// is fixed: copy the layout, settle the leads, then check and write the path, each step working on
// what the one before left in the layout.
CutNodeListPtr CutNodeManager::CutSequences2CutNodes_4_simulate(const Point2D& start, const PartPlacementList& placements,
                                                                const PartInstanceList& instances,
                                                                const CutSequenceListPtr& sequences,
                                                                const LeadAssignmentRule& leadRule,
                                                                const CutSequenceGenerationRule& seqRule,
                                                                const IMaterialSize* matSize,
                                                                const std::optional<Point2D>& home)
{
    if (!seqRule.IsSoftwareOffset()) {
        CutNodeListPtr path = CutSequences2CutNodes(start, sequences);
        if (home && sequences)
            AppendHomeTrace(path, *home, *sequences, matSize, seqRule);
        return path;
    }
    OffsetLayout const layout = OffsetSheet(placements, instances, sequences);
    // Must come before the path is written, because the nodes are made from the leads as they
    // stand then.
    ProcessLeadIntf(layout, seqRule.IsCheckIntf(), &leadRule);
    CutNodeListPtr path = CheckedOffsetPath(start, layout, matSize, seqRule, sequences.get());
    // The route home is planned on the sheet's own sequences; the layout's go along as `written`,
    // since the path came from them.
    if (home && sequences)
        AppendHomeTrace(path, *home, *sequences, matSize, seqRule, layout.sequences.get());
    return path;
}

CutNodeManager::OffsetLayout CutNodeManager::OffsetSheet(const PartPlacementList& placements,
                                                         const PartInstanceList& instances,
                                                         const CutSequenceListPtr& sequences)
{
    // All three lists exist from the start, so a caller can dereference them even when the copying
    // fails or no sequences are given.
    OffsetLayout layout{boost::make_shared<PartPlacementList>(), boost::make_shared<PartInstanceList>(),
                        boost::make_shared<CutSequenceList>()};
    if (!PartPmtManager::OffsetPartPmts(&placements, &instances, layout.placements, layout.instances))
        return layout; // the event log names the part that could not be loaded
    // Binding needs the finished copies, so it follows the check that they were made.
    if (sequences)
        layout.sequences = CutSequenceManager::ProcessOffset(sequences, layout.placements, layout.instances);
    return layout;
}

// With checkIntf 0, a loop sequence is passed over while a part-cutting sequence of another kind
// still contributes its lead loop. Sequences without a lead loop are skipped, so the result holds
// no null entries.
LoopInstanceListPtr CutNodeManager::GetLeadLoops(const CutSequenceList& sequences, int checkIntf)
{
    auto loops = boost::make_shared<LoopInstanceList>();
    for (const ICutSequencePtr& sequence : sequences) {
        if (!sequence || !sequence->IsCutPart())
            continue;
        CutSequenceType const kind = sequence->GetCutSequenceType();
        if (kind == CUTSEQ_LOOP_SEQUENCE || kind == CUTSEQ_GRID_LOOP_SEQUENCE) {
            if (checkIntf == 0)
                continue;
        }
        auto const cutPart = boost::dynamic_pointer_cast<ICutPartSequence>(sequence);
        if (LoopInstancePtr const loop = cutPart ? cutPart->GetLoopHasLead() : LoopInstancePtr())
            loops->push_back(loop);
    }
    return loops;
}

// checkIntf only selects which loops are handed over; the interference is tested against all
// instances of the layout either way.
void CutNodeManager::ProcessLeadIntf(const OffsetLayout& layout, int checkIntf, const LeadAssignmentRule* leadRule,
                                     bool warnLeft)
{
    PartPmtManager::ProcessLoopsIntf(layout.instances, GetLeadLoops(*layout.sequences, checkIntf), leadRule, 1, warnLeft);
}

CutNodeListPtr CutNodeManager::OffsetPath(const Point2D& start, const OffsetLayout& layout)
{
    CutNodeListPtr path;
    {
        // The inner block limits this setting to the writing of the path; it ends before the sides
        // are changed.
        MicroJointCutter::KerfOnContour const offsetCopies;
        path = CutSequences2CutNodes(start, layout.sequences);
    }
    // Needed after each writing, because a new path starts with the sides that the sequences give
    // it.
    SetAllCutOn(path);
    return path;
}

// Repairs the rapid moves in the layout's sequences and then writes the path from them. The layout
// is const, but its lists are shared pointers, so the detours do change the sequences it holds. A
// second round follows only for common cuts.
CutNodeListPtr CutNodeManager::CheckedOffsetPath(const Point2D& start, const OffsetLayout& layout,
                                                 const IMaterialSize* matSize, const CutSequenceGenerationRule& seqRule,
                                                 const CutSequenceList* material)
{
    // The moves were planned on the sheet's own loops and ends; the offset moved the ends.
    DetourCrossingRapids(*layout.sequences, start, matSize, &seqRule, material);
    // Written after the first check so that it already contains the detours found there.
    CutNodeListPtr path = OffsetPath(start, layout);
    bool const comCut = std::any_of(layout.sequences->begin(), layout.sequences->end(), [](const ICutSequencePtr& s) {
        return s && s->GetCutSequenceType() == CUTSEQ_COM_CUT_SEQUENCE;
    });
    if (!comCut)
        return path;
    // Reads the moves back from the nodes; `start` is passed because the first rapid begins there
    // and not at a node.
    WrittenMoves const written = ReadWrittenMoves(*path, start);
    // A result above 0 means that sequences changed after the path was written, so that path is
    // out of date and is made afresh. At 0 the first path stands.
    if (DetourCrossingRapids(*layout.sequences, start, matSize, &seqRule, material, &written) > 0)
        path = OffsetPath(start, layout);
    return path;
}

} // namespace Quorvant
