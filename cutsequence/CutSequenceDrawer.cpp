#include "cutsequence/CutSequenceDrawer.h"

#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/ICutPartSequence.h"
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

constexpr double kPi = 3.14159265358979323846;
constexpr double kWingAngle = kPi / 6;
constexpr int kChainCrossPixels = 12;
constexpr unsigned short kRapidStipple = 0xCCCC;

// What a state draws with; the colour is read from the options at every call.
struct StateStyle {
    COLORREF color;
    bool setRop; // raster mode 2 and the width below; the normal state changes the colour only
    int width;
    void (PatternLoopDrawer::*drawLoop)(boost::shared_ptr<IPatternLoop>, COLORREF, Matrix2D);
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
        break;
    }
    return {display->GetSelectPatColor(), true, 1, &PatternLoopDrawer::DrawSelectedLoop, 684521};
}

// A chain node's colour and width, its loop drawing and the warning of a disabled tool.
StateStyle ChainStyle(CutSequenceDrawer::State state)
{
    auto const display = QVOptionInfo::GetInstance()->GetDisplayParam();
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
    auto const cache = loopInst.GetCacheData();
    auto const tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
    if (!tool)
        return;
    if (tool->GetIsToolDiabled())
        DebugWarner::Warn(style.warning);
    (loops.*style.drawLoop)(cache->GetPatternLoop(), tool->GetToolColor(), loopInst.GetTransformMat());
}

Line2D Turned(const Line2D& stroke, double angle)
{
    Line2D wing(stroke);
    Matrix2D turn;
    turn.SetRotateBy(stroke.GetStartPoint(), angle);
    wing.Transform(turn);
    return wing;
}

// The nodes of the path whose parent is the sequence, in path order.
CutNodeListPtr OwnNodes(const ICutSequence& seq, const CutNodeList* cutNodes)
{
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
    if (!ownNodes->empty()) {
        DrawStateSaver keep(viewPort);
        viewPort->SetDrawColor(style.color);
        if (style.setRop) {
            viewPort->SetROP(ROP_COPY);
            viewPort->SetLineWidth(style.width);
        }
        auto const shapes = CutNodeManager::CutNode2SimShape(ownNodes);
        DrawSequenceSimulateShapes(shapes.get(), true);
    }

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
    Matrix2D const identity;
    for (const auto& shape : *shapes) {
        if (!shape)
            continue;
        switch (shape->GetSimShapeType()) {
        case SIM_SHAPE_TRACE_LINE: {
            auto const* line = static_cast<const TraceLineSimulateShape&>(*shape).GetLine2D();
            if (!line)
                break;
            bool on = false;
            int factor = 1;
            unsigned short pattern = 0xFFFF;
            viewPort->GetLineStipple(on, factor, pattern);
            viewPort->SetLineStipple(true, 1, kRapidStipple);
            DrawLine(line, identity);
            viewPort->SetLineStipple(on, factor, pattern);
            DrawArrow(line);
            break;
        }
        case SIM_SHAPE_CUT: {
            auto const& cut = static_cast<const CutSimulateShape&>(*shape);
            auto const* curve = cut.GetLineArc2D();
            if (!curve)
                break;
            if (!cut.IsCutPart() || !hideLoopCuts)
                DrawLineArc2D(curve, identity);
            if (!cut.IsCutPart())
                DrawArrow(curve);
            break;
        }
        }
    }
}

void CutSequenceDrawer::DrawArrow(const ILineArc2D* curve) const
{
    auto const viewPort = GetDrawer();
    if (!viewPort || !curve)
        return;
    double length = QVOptionInfo::GetInstance()->GetConcealConfig()->GetSimulateInfo()->GetArrowSize();
    viewPort->DToW(length);

    Point2D start;
    Vector2D travel;
    if (curve->GetType() == LINE_2D) {
        auto const& line = static_cast<const Line2D&>(*curve);
        if (length > line.GetLength())
            return;
        start = Point2D((line.GetStartPoint().X() + line.GetEndPoint().X()) / 2,
                        (line.GetStartPoint().Y() + line.GetEndPoint().Y()) / 2);
        travel = Vector2D(line.GetEndPoint().X() - line.GetStartPoint().X(),
                          line.GetEndPoint().Y() - line.GetStartPoint().Y());
    } else if (curve->GetType() == ARC_2D) {
        auto const& arc = static_cast<const Arc2D&>(*curve);
        if (length > arc.GetArcLen())
            return;
        start = arc.GetMiddlePoint();
        auto const mid = arc.GetMidVector();
        travel = arc.GetSweepAngle() > 0 ? Vector2D(-mid.Y(), mid.X()) : Vector2D(mid.Y(), -mid.X());
    } else {
        return;
    }
    double const norm = std::hypot(travel.X(), travel.Y());
    if (norm <= 0.0)
        return;
    Line2D const stroke(start, Point2D(start.X() - travel.X() / norm * length, start.Y() - travel.Y() / norm * length));
    Matrix2D const identity;
    auto const left = Turned(stroke, kWingAngle);
    auto const right = Turned(stroke, -kWingAngle);
    DrawLine(&left, identity);
    DrawLine(&right, identity);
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
    switch (node->GetChainNodeType()) {
    case CHAIN_PT_NODE: {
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
        if (auto const loopInst = loopNode ? loopNode->GetLoopInst() : LoopInstancePtr()) {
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
