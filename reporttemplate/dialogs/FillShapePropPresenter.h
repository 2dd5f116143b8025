#pragma once
// The box and ellipse property dialogs (templates 132 and 156, one implementation) without the
// toolkit: the name, "Fill Object" with the fill colour swatch, the border check, the
// thickness number box (no decimals, no negatives), the style list and the border colour
// swatch. The colour buttons start from the colour stored in the entity. Confirm (OK) writes
// every value in the order name, fill flag, fill colour, show border, thickness (truncated
// toward zero), style, border colour, and marks the entity modified once for each value that
// differs, so that a changed shape is saved with its page. Cancel writes nothing.
#include "reporttemplate/dialogs/BorderChoice.h"
#include "reporttemplate/model/FillTplEntityBase.h"

namespace Quorvant {

class FillShapePropPresenter {
public:
    struct Form {
        std::string name;
        int fill = 0;
        COLORREF fillColor = 0;
        double thickness = 0.0;
        BorderChoice border;
    };

    void Init(const boost::shared_ptr<FillTplEntityBase>& entity) { m_entity = entity; }
    boost::shared_ptr<FillTplEntityBase> GetEntity() const { return m_entity; }

    void Open();
    Form& GetForm() { return m_form; }
    bool ChooseFillColor(IColorChooser& chooser);
    bool ChooseBorderColor(IColorChooser& chooser);
    // True: the dialog closes.
    bool Confirm();

private:
    boost::shared_ptr<FillTplEntityBase> m_entity;
    Form m_form;
};

} // namespace Quorvant
