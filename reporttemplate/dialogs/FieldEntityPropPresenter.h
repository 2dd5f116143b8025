#pragma once
// The field property dialog (template 157) without the toolkit: the name, the justification
// radios, the data binding (radios 1030/1031, lists 2055 and 2056) and the font button.
// Confirm (OK) compares and writes, in the order name, justification, binding, font, each
// write marking the entity modified. Cancel writes nothing.
#include "reporttemplate/dialogs/BindingChoice.h"
#include "reporttemplate/dialogs/TextStyleChoice.h"
#include "reporttemplate/model/FieldTplEntity.h"

namespace Quorvant {

class FieldEntityPropPresenter {
public:
    struct Form {
        std::string name;
    };

    // The page type's items of kind 0 (text values) and the extended property types.
    void Init(const FieldTplEntityPtr& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types);
    FieldTplEntityPtr GetEntity() const { return m_entity; }

    void Open();
    Form& GetForm() { return m_form; }
    TextStyleChoice& GetTextStyle() { return m_style; }
    BindingChoice& GetBinding() { return m_binding; }
    bool ChooseFont(IFontChooser& chooser) { return m_style.ChooseFont(chooser); }
    // True: the dialog closes.
    bool Confirm();

private:
    FieldTplEntityPtr m_entity;
    BindItemListPtr m_items;
    ExtPropTypeListPtr m_types;
    Form m_form;
    TextStyleChoice m_style;
    BindingChoice m_binding;
};

} // namespace Quorvant
