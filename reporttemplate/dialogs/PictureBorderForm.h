#pragma once
// What the static and dynamic picture dialogs share: the picture name, the whole number
// thickness field and the border controls.
#include "reporttemplate/dialogs/BorderChoice.h"
#include "reporttemplate/model/BorderTplEntityBase.h"

namespace Quorvant {

struct PictureBorderForm {
    std::string name;
    // The text of the thickness field.
    std::string thickness;
    BorderChoice border;

    void Load(const BorderTplEntityBase& entity);
    // The thickness as a whole number of 0 or more; otherwise one warning, and false.
    bool CheckThickness(int& value) const;
    // Name, then the border with the checked thickness.
    void Write(BorderTplEntityBase& entity, int thicknessValue, EntityValueWriter& writer) const;
};

} // namespace Quorvant
