/*
 * Builds a common-cut group and copies it.
 */
#include "cutsequence/ComCutGroup.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ComCutGroup::ComCutGroup(PartInstanceListPtr partInsts, AvoidDataPtr avoidData, int cutDir, double overCut,
                         double toolWidth, bool cStyleCut)
    : m_cutDir(cutDir), m_overCut(overCut), m_cStyleCut(cStyleCut), m_toolWidth(toolWidth),
      m_partInsts(std::move(partInsts)), m_avoidData(std::move(avoidData))
{
}

IDataPtr ComCutGroup::Clone() const
{
    // Only the avoid data is cloned. The part-instance list is passed on as the same pointer, so
    // an instance added to that list through one group shows up in the other.
    AvoidDataPtr const avoid = m_avoidData ? boost::dynamic_pointer_cast<AvoidData>(m_avoidData->Clone()) : AvoidDataPtr();
    return boost::make_shared<ComCutGroup>(m_partInsts, avoid, m_cutDir, m_overCut, m_toolWidth, m_cStyleCut);
}

} // namespace Quorvant
