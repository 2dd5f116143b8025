#pragma once
// The line property dialog (template 131) without the toolkit: the name, the thickness number
// box (no decimals, no negatives), the style list and the colour swatch, whose button starts
// from the stored line colour. Confirm (OK) writes every value in the order name, thickness
// (truncated toward zero), style, colour, marking the entity modified once for each value
// that differs. Cancel writes nothing.
#include "reporttemplate/dialogs/ComboChoice.h"
#include "reporttemplate/dialogs/IColorChooser.h"
#include "reporttemplate/model/LineTplEntity.h"

namespace Quorvant {

class LineEntityPropPresenter {
public:
    struct Form {
        std::string name;
        double thickness = 0.0;
        ComboChoice style;
        COLORREF color = 0;
    };

    void Init(const LineTplEntityPtr& entity) { m_entity = entity; }
    LineTplEntityPtr GetEntity() const { return m_entity; }

    void Open();
    Form& GetForm() { return m_form; }
    bool ChooseColor(IColorChooser& chooser);
    // True: the dialog closes.
    bool Confirm();

private:
    LineTplEntityPtr m_entity;
    Form m_form;
};

} // namespace Quorvant
