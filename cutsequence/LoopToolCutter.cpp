/*
 * Reads the tool's name, width and condition list into one new node without testing anything, so
 * the tool must not be null.
 */
#include "cutsequence/LoopToolCutter.h"

#include "cutsequence/SelectToolNode.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutNodeListPtr LoopToolCutter::GenerateCutNodes(const PatternLoopToolPtr& tool)
{
    auto nodes = boost::make_shared<CutNodeList>();
    nodes->push_back(boost::make_shared<SelectToolNode>(tool->GetToolName(), tool->GetToolWidth(), tool->GetCondNodeList()));
    return nodes;
}

} // namespace Quorvant
