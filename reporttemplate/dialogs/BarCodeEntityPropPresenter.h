#pragma once
// The bar-code property dialog (template 30172) without the toolkit: the name, the content,
// the kind list 2057 ("Code 128", "Code 39", "Code 93", "EAN 13", not translated, at the
// indexes of the kinds) and the data binding. Confirm (OK) compares and writes, in the order
// name, kind, content, binding, each write marking the entity modified; a kind list without a
// selection reads -1. Cancel writes nothing.
#include "reporttemplate/dialogs/BindingChoice.h"
#include "reporttemplate/model/BarCodeTplEntity.h"

namespace Quorvant {

class BarCodeEntityPropPresenter {
public:
    struct Form {
        std::string name;
        std::string content;
        ComboChoice kind;
    };

    // The page type's items of kind 3 (bar-code texts) and the extended property types.
    void Init(const BarCodeTplEntityPtr& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types);
    BarCodeTplEntityPtr GetEntity() const { return m_entity; }

    void Open();
    Form& GetForm() { return m_form; }
    BindingChoice& GetBinding() { return m_binding; }
    // True: the dialog closes.
    bool Confirm();

private:
    BarCodeTplEntityPtr m_entity;
    BindItemListPtr m_items;
    ExtPropTypeListPtr m_types;
    Form m_form;
    BindingChoice m_binding;
};

} // namespace Quorvant
