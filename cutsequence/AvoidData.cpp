#include "cutsequence/AvoidData.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr AvoidData::Clone() const
{
    auto copy = boost::make_shared<AvoidData>();
    copy->m_isGenerateAvoidPath = m_isGenerateAvoidPath;
    copy->m_rect = m_rect;
    copy->m_cutOutAvoid = m_cutOutAvoid;
    copy->m_avoidDis = m_avoidDis;
    copy->m_avoidRatio = m_avoidRatio;
    return copy;
}

} // namespace Quorvant
