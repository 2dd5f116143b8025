#pragma once
// The base of the eight rule items of a parameter configuration. A rule class derives QvData
// and ParamConfigItem, which share IData as a virtual base, so a configuration holds its items
// as ParamConfigItemPtr and callers cast them to their class. The parent id of a rule item is
// the id of its configuration: loaders set it, writers key the rows they write by it.
#include "basedata/IData.h"
#include "expertlib/ParamConfigItemType.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ParamConfigItem : public virtual IData {
public:
    ~ParamConfigItem() override = default;

    virtual ParamConfigItemType GetParamConfigItemType() const = 0;

protected:
    ParamConfigItem() = default;
    ParamConfigItem(const ParamConfigItem&) = default;
    ParamConfigItem& operator=(const ParamConfigItem&) { return *this; }
};

using ParamConfigItemPtr = boost::shared_ptr<ParamConfigItem>;

} // namespace Quorvant
