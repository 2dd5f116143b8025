/*
 * Load derives the mode from the entity's extended property name and fills both lists; Write later
 * stores through whichever list the current mode picks.
 */
#include "reporttemplate/dialogs/BindingChoice.h"

#include "reporttemplate/dialogs/BindItemChoice.h"

namespace Quorvant {

void BindingChoice::Load(const IBindableEntity& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types)
{
    const std::string name = entity.GetExtPropName();
    // A stored name outranks a stored item type, so an entity holding both opens in mode 1.
    m_mode = name.empty() ? DataProperty : ExtendProperty;

    m_items = BindItemChoice::Build(items, m_mode == DataProperty ? entity.GetBindItemType() : BIND_ITEM_NONE);

    m_extProps.Clear();
    // The item data is -1 throughout because this list is selected and read back by text.
    m_extProps.Add(std::string(), -1);
    if (types) {
        for (const ExtPropTypePtr& type : *types)
            if (type)
                m_extProps.Add(type->GetName(), -1);
    }
    m_extProps.SetSelection(0);
    if (m_mode == ExtendProperty)
        m_extProps.SelectByText(name);
}

void BindingChoice::Write(IBindableEntity& entity, EntityValueWriter& writer) const
{
    auto setName = [&](const std::string& value) { entity.SetExtPropName(value); };
    if (m_mode == ExtendProperty) {
        writer.Put(entity.GetExtPropName(), m_extProps.GetSelectedText(), setName);
        return;
    }
    // Compared as int, the type of the item data, and cast back only in the setter.
    writer.Put(static_cast<int>(entity.GetBindItemType()), m_items.GetSelectedData(),
        [&](int value) { entity.SetBindItemType(static_cast<tagBindItemType>(value)); });
    writer.Put(entity.GetExtPropName(), std::string(), setName);
}

} // namespace Quorvant
