#pragma once
// The data binding of the field and bar-code dialogs: the radios "Data Property" (mode 0) and
// "Extend Property" (mode 1), the data item list (an empty entry with item data -1, then the
// offered items with their bind item types) and the extended property list (an empty entry,
// then the names of the types). Both lists stay usable whatever the mode; the mode decides at
// OK which of them counts.
#include "basedata/ExtPropTypeList.h"
#include "reporttemplate/dialogs/ComboChoice.h"
#include "reporttemplate/dialogs/EntityValueWriter.h"
#include "reporttemplate/model/BindItem.h"
#include "reporttemplate/model/IBindableEntity.h"

namespace Quorvant {

class BindingChoice {
public:
    enum Mode : int { DataProperty = 0, ExtendProperty = 1 };

    // Mode 1 when the entity has an extended property name, else 0. In mode 0 the data item
    // list selects the last entry of the entity's bind item type (the empty entry when none
    // matches) and the extended property list its empty entry; in mode 1 the data item list
    // selects its empty entry and the extended property list the entity's name (the empty
    // entry when none matches). Null lists offer nothing.
    void Load(const IBindableEntity& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types);

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode == ExtendProperty ? ExtendProperty : DataProperty; }
    ComboChoice& Items() { return m_items; }
    const ComboChoice& Items() const { return m_items; }
    ComboChoice& ExtProps() { return m_extProps; }
    const ComboChoice& ExtProps() const { return m_extProps; }

    // Mode 1: the selected name (empty for the empty entry or none) as the extended property
    // name; the bind item type stays. Mode 0: the selected item's type (-1 for the empty entry
    // or none) as the bind item type, and the extended property name cleared, since a name
    // would be shown instead of the data item.
    void Write(IBindableEntity& entity, EntityValueWriter& writer) const;

private:
    int m_mode = DataProperty;
    ComboChoice m_items;
    ComboChoice m_extProps;
};

} // namespace Quorvant
