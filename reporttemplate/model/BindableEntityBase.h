#pragma once
// The binding of an entity: not bound and no extended property until set.
#include "reporttemplate/model/IBindableEntity.h"
#include "reporttemplate/model/TplEntityBase.h"

namespace Quorvant {

class BindableEntityBase : public virtual TplEntityBase, public virtual IBindableEntity {
public:
    void SetBindItemType(tagBindItemType type) override { m_bindItemType = type; }
    tagBindItemType GetBindItemType() const override { return m_bindItemType; }
    void SetExtPropName(const std::string& name) override { m_extPropName = name; }
    std::string GetExtPropName() const override { return m_extPropName; }

protected:
    BindableEntityBase() = default;

private:
    tagBindItemType m_bindItemType = BIND_ITEM_NONE;
    std::string m_extPropName;
};

} // namespace Quorvant
