/*
 * Builds one continuous cutting run from the nodes of a chain sequence. The main method walks the
 * nodes in order and carries the current end point along, so each chain line starts where the
 * previous node ended. Loops arrive as complete cuts of their own and are trimmed to fit into the
 * run. The finished list then goes through three passes: the tool selection is moved ahead of the
 * pierce, moves are split at reset points, and the sequence id is stamped on each node. The static
 * helpers edit plain node lists and need no sequence.
 */
#include "cutsequence/ChainCutSequenceCutter.h"

#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutMoveSplitter.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/ResetInstructionNode.h"
#include "cutsequence/RunLoopCutter.h"
#include "cutsequence/TraceLineNodes.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

namespace Quorvant {

namespace {

// Split stretches no longer than this are left out, so a reset point at the very end of a move
// leaves no zero-length line or arc behind.
const double StretchTolerance = 1e-4;

// The index of the first, the last node of the kind, or -1.
int FirstIndex(const CutNodeList& list, CUTNODE_TYPE type)
{
    auto it = std::find_if(list.begin(), list.end(), [type](const ICutNodePtr& n) { return n->GetCutNodeType() == type; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int LastIndex(const CutNodeList& list, CUTNODE_TYPE type)
{
    // The test comes before the decrement, so the body sees size - 1 down to 0, and an empty list
    // ends at once without the unsigned index wrapping.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->GetCutNodeType() == type)
            return static_cast<int>(i);
    return -1;
}

void EraseFirst(CutNodeList& list, CUTNODE_TYPE type)
{
    // A list without such a node stays unchanged.
    if (int index = FirstIndex(list, type); index >= 0)
        list.erase(list.begin() + index);
}

// Chain moves: on the geometry, no shut-down, neither lead nor part.
ICutNodePtr ChainLine(const Point2D& from, const Point2D& to)
{
    return boost::make_shared<CutLineNode>(from, to, LINE_SIDE_ON, 0, 0, 0);
}

ICutNodePtr ChainArc(const Arc2D& arc)
{
    return boost::make_shared<CutArcNode>(arc.GetCenterPoint(), arc.GetRadius(), arc.GetBaseAngle(), arc.GetSweepAngle(),
                                          ARC_SIDE_ON, 0, 0, 0);
}

} // namespace

CutNodeListPtr ChainCutSequenceCutter::ChainSeq2CutNodes(Point2D start, const LoopInstanceListPtr& cutLoops) const
{
    auto result = boost::make_shared<CutNodeList>();
    // The loop node is asked for only when the chain has a first loop instance. Its id later
    // decides which loop keeps its tool selection and loop information.
    const ChainLoopNodePtr firstLoop = m_sequence->GetFstLoopInst() ? m_sequence->GetFirst_chainLoopNode()
                                                                     : ChainLoopNodePtr();
    if (!firstLoop) {
        DebugWarner::Warn("ChainCutSequenceCutter::ChainSeq2CutNodes, chain sequence " +
                          std::to_string(m_sequence->GetID()) + " has no loop to cut.");
        // The caller gets an empty list, not a null pointer, and cutLoops is left untouched.
        return result;
    }
    result->Append(GenTraceLineNodes(start, m_sequence->GetFirstCutPt(), m_sequence->GetTracePts()));
    const ChainNodeList& chain = *m_sequence->GetChainNodes();
    const size_t n = chain.size();
    // No chain line is drawn from start: the first node skips its line because the trace moves
    // above already lead there.
    Point2D previous = start;
    for (size_t i = 0; i < n; ++i) {
        // Both flags are true for a chain of one node; a lone loop then keeps its own pierce and
        // un-pierce.
        const bool first = i == 0, last = i + 1 == n;
        switch (chain[i]->GetChainNodeType()) {
        case CHAIN_PT_NODE: {
            const Point2D p = boost::dynamic_pointer_cast<ChainPtNode>(chain[i])->GetPt();
            if (!first)
                result->push_back(ChainLine(previous, p));
            if (first)
                result->Append(GenChainDoPierceNodes(p));
            else if (last)
                result->Append(GenChainUnPierceNodes(p));
            previous = p;
            break;
        }
        case CHAIN_ARC_NODE: {
            const Arc2D arc = boost::dynamic_pointer_cast<ChainArcNode>(chain[i])->GetArc();
            // The pierce goes at the arc's start point, and its end point is carried on as the
            // start of the next chain line.
            if (first)
                result->Append(GenChainDoPierceNodes(arc.GetStartPoint()));
            else
                result->push_back(ChainLine(previous, arc.GetStartPoint()));
            result->push_back(ChainArc(arc));
            previous = arc.GetEndPoint();
            if (last)
                result->Append(GenChainUnPierceNodes(previous));
            break;
        }
        case CHAIN_LOOP_NODE: {
            const auto node = boost::dynamic_pointer_cast<ChainLoopNode>(chain[i]);
            const LoopInstancePtr loop = node->GetLoopInst();
            // The chain line runs to the loop's pierce point, where the loop's own cut begins once
            // its entry pierce is dropped.
            if (!first)
                result->push_back(ChainLine(previous, LoopInstManager::GetPiercePt(loop.get())));
            CutNodeListPtr cut = RunLoopCutter::CutWholeLoop(loop);
            if (!RunLoopCutter::SetRunPartIDs(*cut, m_sequence->GetAllPartIDs()))
                DebugWarner::Warn(364586);
            // A loop at the head of the chain keeps its entry pierce and one at the tail its exit
            // un-pierce, since they start and end the whole run. For point, loop, loop, the first
            // loop loses both and the second only its entry.
            DropEntryAndExit(*cut, first ? 0 : 1, last ? 0 : 1);
            // Later loops give up their tool selection and loop information, so the run carries
            // only those of the first loop.
            if (node->GetID() != firstLoop->GetID()) {
                EraseFirst(*cut, CUTNODE_SELECT_TOOL);
                EraseFirst(*cut, CUTNODE_LOOP_INFO);
            }
            result->Append(cut);
            // The next chain line leaves from where this loop's cut ended.
            previous = LoopInstManager::GetUnPiercePt(loop.get(), 1);
            break;
        }
        }
    }
    MoveToolBeforePierce(*result);
    result = boost::make_shared<CutNodeList>(SplitAtResetPts(*result, m_sequence->GetResetPtList()));
    // This must follow the split, which creates reset nodes that have no parent id yet. The chain
    // manager finds a chain's cut lines and arcs by this id.
    for (const ICutNodePtr& node : *result)
        node->SetParentID(m_sequence->GetID());
    if (cutLoops)
        if (LoopInstanceListPtr loops = m_sequence->GetLoopInstList())
            cutLoops->insert(cutLoops->end(), loops->begin(), loops->end());
    return result;
}

CutNodeListPtr ChainCutSequenceCutter::GenChainDoPierceNodes(const Point2D& pt) const
{
    // Stays in force when the chain has no first loop or that loop has no cached start cut.
    tagLoopCutSide side = LOOP_CUT_SIDE_ON;
    LoopInstancePtr first = m_sequence ? m_sequence->GetFstLoopInst() : LoopInstancePtr();
    if (PatternLoopStartCutPtr startCut = first ? first->CachedStartCut() : PatternLoopStartCutPtr())
        side = startCut->GetLoopCutSide();
    return PierceCutter::GenDoPierceCutNodes(pt, side, 1, 1, 0);
}

CutNodeListPtr ChainCutSequenceCutter::GenChainUnPierceNodes(const Point2D& pt)
{
    return PierceCutter::GenUnPierceCutNodes(pt, 1, 0);
}

void ChainCutSequenceCutter::DropEntryAndExit(CutNodeList& loopCut, int dropEntry, int dropExit)
{
    if (dropExit) {
        // Looked up from the back, so un-pierces at micro-joints survive. Pierce, line, un-pierce,
        // rapid, pierce, line, un-pierce becomes line, un-pierce, rapid, pierce, line when both
        // ends are dropped.
        int last = LastIndex(loopCut, CUTNODE_UN_PIERCE);
        if (last >= 0)
            loopCut.erase(loopCut.begin() + last);
    }
    if (dropEntry) {
        int first = FirstIndex(loopCut, CUTNODE_DO_PIERCE);
        if (first >= 0)
            loopCut.erase(loopCut.begin() + first);
    }
}

void ChainCutSequenceCutter::MoveToolBeforePierce(CutNodeList& run)
{
    int pierce = FirstIndex(run, CUTNODE_DO_PIERCE);
    int tool = FirstIndex(run, CUTNODE_SELECT_TOOL);
    // Nothing moves when either node is absent or the tool is already selected before the pierce,
    // as in a run that begins with the loop's own cut.
    if (pierce < 0 || tool < 0 || pierce > tool)
        return;
    ICutNodePtr toolNode = run[tool];
    run.erase(run.begin() + tool);
    int info = FirstIndex(run, CUTNODE_LOOP_INFO);
    ICutNodePtr infoNode;
    if (info > pierce) {
        infoNode = run[info];
        run.erase(run.begin() + info);
    }
    run.insert(run.begin() + pierce, toolNode);
    if (infoNode)
        run.insert(run.begin() + pierce + 1, infoNode);
}

CutNodeList ChainCutSequenceCutter::SplitAtResetPts(const CutNodeList& run, const boost::shared_ptr<Point2DList>& resetPts)
{
    CutNodeList result;
    // Looks at the output as it stands at the time of the call, including nodes from earlier
    // moves. A reset point on the corner of two lines therefore gives one reset instruction, not
    // one per line.
    auto endsWithReset = [&result] {
        return !result.empty() && result.back()->GetCutNodeType() == CUTNODE_RESET_INSTRUCTION;
    };
    for (const ICutNodePtr& node : run) {
        auto onMove = CutMoveSplitter::PointsOnMove(node, resetPts);
        if (onMove->empty()) {
            result.push_back(node);
            continue;
        }
        CutNodeList stretches = CutMoveSplitter::Stretches(node, *onMove);
        for (size_t i = 0; i < stretches.size(); ++i) {
            // Points at 3 and 7 on a line of length 10 give line, reset, line, reset, line. With a
            // point at 0, the empty first stretch is dropped and the reset comes before the full
            // line.
            if (CutMoveSplitter::MoveLength(stretches[i]) > StretchTolerance)
                result.push_back(stretches[i]);
            // The last stretch has no point after it, so no reset follows it.
            if (i < onMove->size() && !endsWithReset())
                result.push_back(boost::make_shared<ResetInstructionNode>());
        }
    }
    return result;
}

} // namespace Quorvant
