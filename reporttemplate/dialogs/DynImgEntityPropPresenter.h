#pragma once
// The dynamic picture property dialog (template 30160) without the toolkit: the picture name,
// the border check, the whole number thickness field, the style list, the border colour
// swatch and the data binding list 2055 (an empty entry with item data -1, then the offered
// picture items). Confirm (OK) checks the thickness first (one message, nothing written, the
// dialog stays open), then compares and writes in the order name, show border, thickness,
// style, border colour, bind item type (-1 for the empty entry), each write marking the
// entity modified. Cancel writes nothing.
#include "reporttemplate/dialogs/PictureBorderForm.h"
#include "reporttemplate/model/BindItem.h"
#include "reporttemplate/model/DynImgEntity.h"

namespace Quorvant {

class DynImgEntityPropPresenter {
public:
    struct Form : PictureBorderForm {
        ComboChoice binding;
    };

    // The page type's items of kind 1 (pictures).
    void Init(const DynImgEntityPtr& entity, const BindItemListPtr& items);
    DynImgEntityPtr GetEntity() const { return m_entity; }

    void Open();
    Form& GetForm() { return m_form; }
    bool ChooseBorderColor(IColorChooser& chooser);
    // False when the dialog stays open.
    bool Confirm();

private:
    DynImgEntityPtr m_entity;
    BindItemListPtr m_items;
    Form m_form;
};

} // namespace Quorvant
