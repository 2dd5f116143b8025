/*
 * Draws cut sequences and chain nodes through the viewport held by the base drawer. The public
 * calls pick a State and hand over to DrawSequence or DrawChainNode, where the State becomes a
 * StateStyle of colour, width, loop drawing and warning code. A sequence is drawn in two layers:
 * first its own path nodes, turned into simulation shapes and walked stroke by stroke, then, for a
 * part sequence, its loop instances. The pen is state shared with every other user of the
 * viewport, so each change to it is bracketed by a DrawStateSaver or, for the stipple, undone by
 * hand.
 */
#include "cutsequence/CutSequenceDrawer.h"

#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/ICutPartSequence.h"
#include "cutsequence/SimShapeStrokes.h"
#include "cutsequence/TraceLineSimulateShape.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <unordered_map>

namespace Quorvant {

namespace {

constexpr int kChainCrossPixels = 12;

// What a state draws with; the colour is read from the options at every call.
struct StateStyle {
    // For the path and for point or arc nodes only; loops take the colour of their tool.
    COLORREF color;
    bool setRop; // raster mode 2 and the width below; the normal state changes the colour only
    int width;
    // A member pointer, so that DrawLoopInstance serves every state without a switch; the three
    // loop drawings must therefore keep one signature.
    void (PatternLoopDrawer::*drawLoop)(boost::shared_ptr<IPatternLoop>, COLORREF, Matrix2D);
    // Differs for each state and between sequences and chain nodes, so a warning tells which kind
    // of drawing met the disabled tool.
    int warning;
};

StateStyle SequenceStyle(CutSequenceDrawer::State state)
{
    auto const display = QVOptionInfo::GetInstance()->GetDisplayParam();
    switch (state) {
    case CutSequenceDrawer::State::Normal:
        return {display->GetSeqColor(), false, 1, &PatternLoopDrawer::DrawNormalStatusLoop, 574632};
    case CutSequenceDrawer::State::Active:
        return {display->GetSeqColor(), true, 2, &PatternLoopDrawer::DrawActiveLoop, 312072};
    case CutSequenceDrawer::State::Selected:
        // Leaves the switch for the return below, which thus also covers a value outside the
        // enumerators.
        break;
    }
    return {display->GetSelectPatColor(), true, 1, &PatternLoopDrawer::DrawSelectedLoop, 684521};
}

// A chain node's colour and width, its loop drawing and the warning of a disabled tool.
StateStyle ChainStyle(CutSequenceDrawer::State state)
{
    auto const display = QVOptionInfo::GetInstance()->GetDisplayParam();
    // Chain nodes have no normal look: any state but Active gets the selected style. The callers
    // here pass only Active and Selected.
    if (state == CutSequenceDrawer::State::Active)
        return {display->GetActivePatColor(), true, 2, &PatternLoopDrawer::DrawActiveLoop, 650123};
    return {display->GetSelectPatColor(), true, 1, &PatternLoopDrawer::DrawSelectedLoop, 579830};
}

// A point or arc node's colour, raster mode 2 and width.
void SetChainStyle(GlViewPort& viewPort, const StateStyle& style)
{
    viewPort.SetDrawColor(style.color);
    viewPort.SetROP(ROP_COPY);
    viewPort.SetLineWidth(style.width);
}

// The loop instance under its transform in its tool's colour; a disabled tool is reported
// with the code and drawn all the same.
void DrawLoopInstance(PatternLoopDrawer& loops, const LoopInstance& loopInst, const StateStyle& style)
{
    // The cache gives both the pattern loop and the tool. Without a cache or a tool nothing is
    // drawn and nothing is reported.
    auto const cache = loopInst.GetCacheData();
    auto const tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
    if (!tool)
        return;
    if (tool->GetIsToolDiabled())
        DebugWarner::Warn(style.warning);
    (loops.*style.drawLoop)(cache->GetPatternLoop(), tool->GetToolColor(), loopInst.GetTransformMat());
}

// The nodes of the path whose parent is the sequence, in path order.
CutNodeListPtr OwnNodes(const ICutSequence& seq, const CutNodeList* cutNodes)
{
    // The result is never null, only empty, so DrawSequence can test empty() on it directly. The
    // nodes are shared with the path, not copied.
    auto own = boost::make_shared<CutNodeList>();
    if (cutNodes)
        for (const auto& node : *cutNodes)
            if (node && node->GetParentID() == seq.GetID())
                own->push_back(node);
    return own;
}

} // namespace

CutSequenceDrawer::CutSequenceDrawer(boost::shared_ptr<GlViewPort> viewPort) : LineArc2DDrawer(std::move(viewPort)) {}

void CutSequenceDrawer::DrawCutSequence(const ICutSequence* seq, const CutNodeList* cutNodes) const
{
    // The test must come before OwnNodes, which dereferences the sequence.
    if (seq)
        DrawSequence(seq, OwnNodes(*seq, cutNodes), State::Normal);
}

void CutSequenceDrawer::DrawActiveCutSequence(const ICutSequence* seq, const CutNodeList* cutNodes) const
{
    if (seq)
        DrawSequence(seq, OwnNodes(*seq, cutNodes), State::Active);
}

void CutSequenceDrawer::DrawSelectedCutSequence(const ICutSequence* seq, const CutNodeList* cutNodes) const
{
    if (seq)
        DrawSequence(seq, OwnNodes(*seq, cutNodes), State::Selected);
}

void CutSequenceDrawer::DrawCutSequences(const CutSequenceList* seqs, const CutNodeList* cutNodes) const
{
    DrawSequences(seqs, cutNodes, State::Normal);
}

void CutSequenceDrawer::DrawActiveCutSequences(const CutSequenceList* seqs, const CutNodeList* cutNodes) const
{
    DrawSequences(seqs, cutNodes, State::Active);
}

void CutSequenceDrawer::DrawSelectedCutSequences(const CutSequenceList* seqs, const CutNodeList* cutNodes) const
{
    DrawSequences(seqs, cutNodes, State::Selected);
}

void CutSequenceDrawer::DrawSequences(const CutSequenceList* seqs, const CutNodeList* cutNodes, State state) const
{
    if (!seqs)
        return;
    // One pass over the path: every node into the bucket of its sequence, order kept.
    std::unordered_map<int64_t, CutNodeListPtr> buckets;
    buckets.reserve(seqs->size());
    // All buckets exist before the pass over the path, so a node with a foreign parent finds none
    // and is dropped, and a sequence without nodes still gets an empty list instead of a null one.
    // With sequences 7 and 9 and nodes whose parents are 9, 7, 9, 4, bucket 9 takes the first and
    // third node, bucket 7 the second, and the last goes nowhere.
    for (const auto& seq : *seqs)
        if (seq)
            buckets.emplace(seq->GetID(), boost::make_shared<CutNodeList>());
    if (cutNodes)
        for (const auto& node : *cutNodes) {
            if (!node)
                continue;
            auto const bucket = buckets.find(node->GetParentID());
            if (bucket != buckets.end())
                bucket->second->push_back(node);
        }
    // Drawn in list order, whatever the order of the buckets. The subscript always finds an entry,
    // because the same non-null sequences were given buckets above.
    for (const auto& seq : *seqs)
        if (seq)
            DrawSequence(seq.get(), buckets[seq->GetID()], state);
}

void CutSequenceDrawer::DrawSequence(const ICutSequence* seq, const CutNodeListPtr& ownNodes, State state) const
{
    auto const viewPort = GetDrawer();
    if (!viewPort)
        return;
    auto const style = SequenceStyle(state);
    // A sequence without nodes of its own skips the conversion but still has its loops drawn.
    if (!ownNodes->empty()) {
        // Lives only in this block, so the path's pen is put back before the loops are drawn.
        DrawStateSaver keep(viewPort);
        viewPort->SetDrawColor(style.color);
        // In the normal state the path keeps the width and raster mode the caller has set.
        if (style.setRop) {
            viewPort->SetROP(ROP_COPY);
            viewPort->SetLineWidth(style.width);
        }
        auto const shapes = CutNodeManager::CutNode2SimShape(ownNodes);
        // True leaves out the cuts that run along a part's loop; the loops themselves are drawn
        // below as pattern loops.
        DrawSequenceSimulateShapes(shapes.get(), true);
    }

    // A sequence that is no part sequence has no loop instances and ends with its path.
    auto const partSeq = dynamic_cast<const ICutPartSequence*>(seq);
    if (!partSeq)
        return;
    auto const loopInsts = partSeq->GetLoopInstList();
    if (!loopInsts)
        return;
    PatternLoopDrawer loops(viewPort);
    for (const auto& loopInst : *loopInsts)
        if (loopInst)
            DrawLoopInstance(loops, *loopInst, style);
}

void CutSequenceDrawer::DrawSequenceSimulateShapes(const SequenceSimulateShapeList* shapes, bool hideLoopCuts) const
{
    auto const viewPort = GetDrawer();
    if (!viewPort || !shapes)
        return;
    // Each stroke drawn as it comes, a stippled one with the stipple of rapid moves.
    class Immediate : public ISimStrokeSink {
    public:
        Immediate(const CutSequenceDrawer& drawer, GlViewPort& viewPort) : m_drawer(drawer), m_viewPort(viewPort) {}
        void Line(const Line2D& line, bool stippled) override
        {
            if (!stippled) {
                m_drawer.DrawLine(&line, m_identity);
                return;
            }
            // The stipple in force is read first and put back after this one line, so a solid
            // stroke that follows is not dashed and the caller's own stipple survives.
            bool on = false;
            int factor = 1;
            unsigned short pattern = 0xFFFF;
            m_viewPort.GetLineStipple(on, factor, pattern);
            m_viewPort.SetLineStipple(true, SimShapeStrokes::RapidStippleFactor, SimShapeStrokes::RapidStipple);
            m_drawer.DrawLine(&line, m_identity);
            m_viewPort.SetLineStipple(on, factor, pattern);
        }
        void Curve(const ILineArc2D& curve) override { m_drawer.DrawLineArc2D(&curve, m_identity); }

    private:
        // The sink only refers to the drawer and the viewport, so it must not outlive this call.
        const CutSequenceDrawer& m_drawer;
        GlViewPort& m_viewPort;
        Matrix2D const m_identity;
    } sink(*this, *viewPort);
    // Walk calls the sink while it runs, so strokes appear in the order it produces them. The
    // arrow length is worked out anew from the viewport for each call.
    SimShapeStrokes::Walk(*shapes, 0, hideLoopCuts, SimShapeStrokes::ArrowLength(*viewPort), sink);
}

void CutSequenceDrawer::DrawActiveChainNode(const IChainNode* node) const
{
    DrawChainNode(node, State::Active);
}

void CutSequenceDrawer::DrawSelectedChainNode(const IChainNode* node) const
{
    DrawChainNode(node, State::Selected);
}

void CutSequenceDrawer::DrawChainNode(const IChainNode* node, State state) const
{
    auto const viewPort = GetDrawer();
    if (!viewPort || !node)
        return;
    auto const style = ChainStyle(state);
    // A node of any other type draws nothing.
    switch (node->GetChainNodeType()) {
    case CHAIN_PT_NODE: {
        // The type value alone is not relied on: if the object is not of the matching class the
        // cast gives null and the node is skipped.
        auto const* point = dynamic_cast<const ChainPtNode*>(node);
        if (!point)
            break;
        DrawStateSaver keep(viewPort);
        SetChainStyle(*viewPort, style);
        auto const pt = point->GetPt();
        viewPort->DrawCrossPoint2DEx(pt.X(), pt.Y(), kChainCrossPixels, 0.0);
        break;
    }
    case CHAIN_LOOP_NODE: {
        auto const* loopNode = dynamic_cast<const ChainLoopNode*>(node);
        // A failed cast and a node without a loop instance both end as an empty pointer, so one
        // test covers them.
        if (auto const loopInst = loopNode ? loopNode->GetLoopInst() : LoopInstancePtr()) {
            // No pen is set here, since colour and look come from the tool and the style's loop
            // drawing; the style's own colour and width go unused.
            PatternLoopDrawer loops(viewPort);
            DrawLoopInstance(loops, *loopInst, style);
        }
        break;
    }
    case CHAIN_ARC_NODE: {
        auto const* arcNode = dynamic_cast<const ChainArcNode*>(node);
        if (!arcNode)
            break;
        DrawStateSaver keep(viewPort);
        SetChainStyle(*viewPort, style);
        auto const arc = arcNode->GetArc();
        viewPort->DrawArc2D(arc.GetCenterPoint().X(), arc.GetCenterPoint().Y(), arc.GetRadius(), arc.GetStartAngle(),
                            arc.GetSweepAngle());
        break;
    }
    }
}

} // namespace Quorvant
