#pragma once
// An entity that shows a data item of the report (or a part's extended property) bound to it.
#include "reporttemplate/model/BindItemType.h"
#include "reporttemplate/model/ITplEntity.h"

namespace Quorvant {

class IBindableEntity : public virtual ITplEntity {
public:
    virtual void SetBindItemType(tagBindItemType type) = 0;
    virtual tagBindItemType GetBindItemType() const = 0;
    // The part extended property shown instead of a data item; empty for none.
    virtual void SetExtPropName(const std::string& name) = 0;
    virtual std::string GetExtPropName() const = 0;
};

using IBindableEntityPtr = boost::shared_ptr<IBindableEntity>;

} // namespace Quorvant
