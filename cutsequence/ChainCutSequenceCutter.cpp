#include "cutsequence/ChainCutSequenceCutter.h"

#include "cutsequence/CutMoveSplitter.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "partlayout/model/LoopInstance.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/ResetInstructionNode.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

const double StretchTolerance = 1e-4;

// The index of the first, the last node of the kind, or -1.
int FirstIndex(const CutNodeList& list, CUTNODE_TYPE type)
{
    auto it = std::find_if(list.begin(), list.end(), [type](const ICutNodePtr& n) { return n->GetCutNodeType() == type; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int LastIndex(const CutNodeList& list, CUTNODE_TYPE type)
{
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->GetCutNodeType() == type)
            return static_cast<int>(i);
    return -1;
}

} // namespace

CutNodeListPtr ChainCutSequenceCutter::GenChainDoPierceNodes(const Point2D& pt) const
{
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
            if (CutMoveSplitter::MoveLength(stretches[i]) > StretchTolerance)
                result.push_back(stretches[i]);
            if (i < onMove->size() && !endsWithReset())
                result.push_back(boost::make_shared<ResetInstructionNode>());
        }
    }
    return result;
}

} // namespace Quorvant
