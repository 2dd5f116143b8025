/*
 * Turns a remnant-line sequence into one flat run of cut nodes, joined in machining order from the
 * pieces that the trace and pierce helpers return.
 */
#include "cutsequence/RemnantLineSequenceCutter.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/TraceLineNodes.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutNodeListPtr RemnantLineSequenceCutter::RemnantLineSeq2CutNodes(Point2D current) const
{
    auto nodes = boost::make_shared<CutNodeList>();
    const auto lines = m_sequence->GetCutLines();
    if (!lines || lines->empty())
        return nodes;
    const Point2D first = m_sequence->GetFirstCutPt();
    nodes->Append(GenTraceLineNodes(current, first, m_sequence->GetTracePts()));
    nodes->Append(PierceCutter::GenDoPierceCutNodes(first, LOOP_CUT_SIDE_ON, 1, 1, 0));
    // Nothing is inserted between two lines, so no pierce or rapid move separates them.
    for (const auto& line : *lines)
        nodes->push_back(boost::make_shared<CutLineNode>(line->GetStartPoint(), line->GetEndPoint(), LINE_SIDE_ON, 0, 0, 0));
    nodes->Append(PierceCutter::GenUnPierceCutNodes(m_sequence->GetLastCutPt(), 1, 0));
    // Runs after the last append, so the nodes made by the helpers get the parent id too.
    for (const auto& node : *nodes)
        node->SetParentID(m_sequence->GetID());
    return nodes;
}

} // namespace Quorvant
