/*
 * Clones a configuration item by item, leaving out empty entries and clones that are not rule
 * items.
 */
#include "expertlib/ParamConfig.h"

namespace Quorvant {

IDataPtr ParamConfig::Clone() const
{
    boost::shared_ptr<ParamConfig> config(new ParamConfig(m_name));
    for (const ParamConfigItemPtr& item : *this) {
        if (!item)
            continue;
        ParamConfigItemPtr copy = boost::dynamic_pointer_cast<ParamConfigItem>(item->Clone());
        if (!copy)
            continue;
        // Needed because a nesting rule's clone still carries the original configuration's id.
        copy->SetParentID(config->GetID());
        config->push_back(copy);
    }
    return config;
}

} // namespace Quorvant
