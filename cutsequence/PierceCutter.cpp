/*
 * Wraps one freshly made start or end node in a list of its own, so that a cutter can append it to
 * its run like any other stretch of nodes.
 */
#include "cutsequence/PierceCutter.h"

#include "cutsequence/DoPierceNode.h"
#include "cutsequence/UnPierceNode.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutNodeListPtr PierceCutter::GenDoPierceCutNodes(const Point2D& pt, tagLoopCutSide side, int dropHead, int realPierce,
                                                 int startFlyCut)
{
    // The fly-cut flag goes in through the constructor; the other values are set before the node
    // enters the list.
    auto node = boost::make_shared<DoPierceNode>(pt, startFlyCut);
    node->SetRealPierce(realPierce);
    node->SetDropHead(dropHead);
    node->SetCutSide(side);
    auto nodes = boost::make_shared<CutNodeList>();
    nodes->push_back(node);
    return nodes;
}

CutNodeListPtr PierceCutter::GenUnPierceCutNodes(const Point2D& pt, int raiseHead, int endFlyCut)
{
    auto node = boost::make_shared<UnPierceNode>(pt, endFlyCut);
    node->SetRaiseHead(raiseHead);
    auto nodes = boost::make_shared<CutNodeList>();
    nodes->push_back(node);
    return nodes;
}

} // namespace Quorvant
