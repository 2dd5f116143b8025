#include "cutsequence/LeadCutter.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/PierceCutter.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutNodeListPtr LeadCutter::LeadMoves(const boost::shared_ptr<LineArc2DList>& geometry, const Matrix2D& m)
{
    auto nodes = boost::make_shared<CutNodeList>();
    if (!geometry)
        return nodes;
    auto copy = geometry->Clone();
    copy->Transform(m);
    for (const auto& element : *copy) {
        if (element->GetType() == LINE_2D)
            nodes->push_back(
                boost::make_shared<CutLineNode>(boost::static_pointer_cast<Line2D>(element), LINE_SIDE_ON, 0, 1, 0));
        else if (element->GetType() == ARC_2D)
            nodes->push_back(
                boost::make_shared<CutArcNode>(boost::static_pointer_cast<Arc2D>(element), ARC_SIDE_ON, 0, 1, 0));
    }
    return nodes;
}

CutNodeListPtr LeadCutter::GenLeadinCutNodes(const PatternLoopStartCut& startCut, const Matrix2D& m, int dropHead)
{
    const PatternLoopStartCutCachePtr cache = startCut.GetCacheData();
    Point2D piercePt = cache->GetPiercePt();
    piercePt *= m;
    auto nodes = PierceCutter::GenDoPierceCutNodes(piercePt, startCut.GetLoopCutSide(), dropHead, 1, 0);
    nodes->Append(LeadMoves(cache->GetLeadInGeom(), m));
    return nodes;
}

CutNodeListPtr LeadCutter::GenLeadoutCutNodes(const PatternLoopStartCut& startCut, const Matrix2D& m, int raiseHead)
{
    auto nodes = LeadMoves(startCut.GetCacheData()->GetLeadOutGeom(), m);
    Point2D unPiercePt = PatternLoopStartCutDataProcessor::CalcUnPiercePt(&startCut, 0);
    unPiercePt *= m;
    nodes->Append(PierceCutter::GenUnPierceCutNodes(unPiercePt, raiseHead, 0));
    return nodes;
}

} // namespace Quorvant
