/*
 * Finds a node by scanning the whole list past empty entries, a later match replacing an earlier
 * one.
 */
#include "expertlib/ExpertLibNodeList.h"

namespace Quorvant {

IExpertLibNodePtr ExpertLibNodeList::GetExpLibNodeByType(ExpertLibNodeType type) const
{
    IExpertLibNodePtr found;
    for (const IExpertLibNodePtr& node : *this) {
        if (node && node->GetNodeType() == type)
            found = node;
    }
    return found;
}

} // namespace Quorvant
