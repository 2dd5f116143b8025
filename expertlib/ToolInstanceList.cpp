/*
 * Finds a tool by walking the list from the front, passing over empty entries, and clones the list
 * by filling a new one item by item.
 */
#include "expertlib/ToolInstanceList.h"

namespace Quorvant {

ToolInstancePtr ToolInstanceList::GetToolByName(const std::string& name) const
{
    for (const ToolInstancePtr& tool : *this)
        if (tool && tool->GetToolName() == name)
            return tool;
    return ToolInstancePtr();
}

IDataPtr ToolInstanceList::Clone() const
{
    boost::shared_ptr<ToolInstanceList> list(new ToolInstanceList);
    CloneItemsInto(*list);
    return list;
}

} // namespace Quorvant
