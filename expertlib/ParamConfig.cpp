#include "expertlib/ParamConfig.h"

namespace Quorvant {

IDataPtr ParamConfig::Clone() const
{
    return IDataPtr(new ParamConfig(m_name));
}

} // namespace Quorvant
