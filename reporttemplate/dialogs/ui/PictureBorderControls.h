#pragma once
// The controls the static and dynamic picture dialogs share: the picture name 1054, the whole
// number thickness field 1017 and the border controls.
#include "reporttemplate/dialogs/PictureBorderForm.h"
#include "reporttemplate/dialogs/ui/BorderControls.h"

namespace Quorvant {
class PictureBorderControls {
public:
    static constexpr int IdName = 1054;

    void Create(wxWindow* dialog);
    void Show(const PictureBorderForm& form);
    void Read(PictureBorderForm& form) const;
    void ShowColor(const PictureBorderForm& form) { m_border.ShowColor(form.border); }

private:
    QvEditBox* m_name = nullptr;
    QvEditBox* m_thickness = nullptr;
    BorderControls m_border;
};

} // namespace Quorvant
