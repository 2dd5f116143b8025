/*
 * Stores a tool's values and clones the tool: the fresh copy still shares the value list, so Clone
 * puts a cloned list in its place before handing the tool out.
 */
#include "expertlib/ToolInstance.h"

#include "expertlib/FreshCopy.h"
#include "machinelib/ClonePart.h"

namespace Quorvant {

ToolInstance::ToolInstance(const std::string& name, TOOL_TYPE type, double width, COLORREF colour,
                           ConditionValueInfoListPtr values, CutOffsetType offsetType)
    : m_name(name), m_type(type), m_width(width), m_colour(colour), m_values(std::move(values)), m_offsetType(offsetType)
{
}

IDataPtr ToolInstance::Clone() const
{
    boost::shared_ptr<ToolInstance> tool = FreshCopy(*this);
    tool->m_values = ClonePart(m_values);
    return tool;
}

} // namespace Quorvant
