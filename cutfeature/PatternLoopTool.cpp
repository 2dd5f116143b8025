/*
 * Ties a loop's tool to its condition list, so that change tracking and cloning treat the two as
 * one unit.
 */
#include "cutfeature/PatternLoopTool.h"

#include "machinelib/ClonePart.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

PatternLoopTool::PatternLoopTool(IPatternLoopPtr loop)
    : m_loop(std::move(loop)), m_conditions(boost::make_shared<ConditionNodeList>())
{
}

int PatternLoopTool::IsModified() const
{
    // An edit inside the list counts as a change of the tool. SetCondNodeList may store null,
    // hence the guards here and below.
    return QvData::IsModified() || (m_conditions && m_conditions->IsModified()) ? 1 : 0;
}

int64_t PatternLoopTool::GetLatestModifyTimeStamp() const
{
    int64_t const own = QvData::GetLatestModifyTimeStamp();
    return m_conditions ? std::max(own, m_conditions->GetLatestModifyTimeStamp()) : own;
}

IDataPtr PatternLoopTool::Clone() const
{
    boost::shared_ptr<PatternLoopTool> clone = boost::make_shared<PatternLoopTool>(m_loop);
    clone->m_toolName = m_toolName;
    clone->m_toolWidth = m_toolWidth;
    clone->m_toolColor = m_toolColor;
    clone->m_disabled = m_disabled;
    // Replaces the empty list made by the constructor; a null source list becomes an empty one in
    // the clone.
    clone->m_conditions = m_conditions ? ClonePart(m_conditions) : boost::make_shared<ConditionNodeList>();
    return clone;
}

bool PatternLoopTool::IsSameToolSize(const boost::shared_ptr<PatternLoopTool>& other) const
{
    // Width 0.2 matches 0.20005 but not 0.2002; colour and conditions are not compared.
    return other && other->m_toolName == m_toolName && std::fabs(other->m_toolWidth - m_toolWidth) <= 0.0001;
}

} // namespace Quorvant
