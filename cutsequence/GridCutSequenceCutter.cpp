/*
 * Turns the geometry of a grid sequence into machine nodes, appended strictly in cutting order.
 * The opening nodes lead to the first cut point, then come the inner lines with their pierces and
 * rapid moves, then the outline, which joins on where the last inner line ends.
 */
#include "cutsequence/GridCutSequenceCutter.h"

#include "cutsequence/CutLineNode.h"
#include "cutsequence/PartSeqCutNodes.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/TraceLineNodes.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

void CutAlong(CutNodeList& nodes, const Line2D& line)
{
    // The node gets its own copy of the line, as the vectors it comes from end with the caller.
    nodes.push_back(boost::make_shared<CutLineNode>(boost::make_shared<Line2D>(line), LINE_SIDE_ON, 0, 0, 1));
}

} // namespace

CutNodeListPtr GridCutSequenceCutter::GridCutSeq2CutNodes(Point2D startPoint, const LoopInstanceListPtr& cutLoops) const
{
    const LoopInstanceListPtr loops = m_sequence->GetLoopInstList();
    if (!loops || loops->empty() || !loops->front())
        return boost::make_shared<CutNodeList>();
    const Point2D first = m_sequence->GetFirstCutPt();
    CutNodeListPtr nodes = GenPartSeqOpenNodes(*m_sequence, startPoint, first, loops);
    const std::vector<Line2D> inner = m_sequence->GetInnerCutLines();
    const std::vector<Line2D> outer = m_sequence->GetOuterCutLines();
    for (size_t i = 0; i < inner.size(); ++i) {
        nodes->Append(PierceCutter::GenDoPierceCutNodes(inner[i].GetStartPoint(), LOOP_CUT_SIDE_ON, 1, 1, 0));
        CutAlong(*nodes, inner[i]);
        // The last inner line gets no un-pierce here, because the outline goes on from its end
        // with the same pierce. Three inner lines give three pierces, two un-pierces and two rapid
        // moves.
        if (i + 1 < inner.size()) {
            nodes->Append(PierceCutter::GenUnPierceCutNodes(inner[i].GetEndPoint(), 1, 0));
            nodes->push_back(
                boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(inner[i].GetEndPoint(), inner[i + 1].GetStartPoint())));
        }
    }
    // A block of one part has no inner line: its outline starts from a pierce of its own at
    // the start corner, one rapid move on from the first cut point beside the block.
    if (inner.empty() && !outer.empty()) {
        nodes->Append(GenTraceLineNodes(first, outer.front().GetStartPoint(), nullptr));
        nodes->Append(PierceCutter::GenDoPierceCutNodes(outer.front().GetStartPoint(), LOOP_CUT_SIDE_ON, 1, 1, 0));
    }
    for (const Line2D& line : outer)
        CutAlong(*nodes, line);
    // Ends the one pierce still open, at the last point that was cut.
    if (!outer.empty())
        nodes->Append(PierceCutter::GenUnPierceCutNodes(outer.back().GetEndPoint(), 1, 0));
    else if (!inner.empty())
        nodes->Append(PierceCutter::GenUnPierceCutNodes(inner.back().GetEndPoint(), 1, 0));
    // Comes last, so that it is handed the complete node list.
    FinishPartSeqNodes(*nodes, *m_sequence, loops, cutLoops);
    return nodes;
}

} // namespace Quorvant
