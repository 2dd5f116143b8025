/*
 * Carries a picture's name, thickness text and border between form and entity. CheckThickness has
 * to succeed before Write, because Write takes the parsed number and never reads the text field
 * again.
 */
#include "reporttemplate/dialogs/PictureBorderForm.h"

#include "reporttemplate/dialogs/EntityPropText.h"
#include "reporttemplate/dialogs/ThicknessValue.h"

namespace Quorvant {

void PictureBorderForm::Load(const BorderTplEntityBase& entity)
{
    name = entity.GetName();
    thickness = std::to_string(entity.GetBorderThickness());
    border.Load(entity);
}

bool PictureBorderForm::CheckThickness(int& value) const
{
    // The text is parsed before any entity is touched, so a refusal costs one warning and leaves
    // value unchanged.
    if (ThicknessValue::ParseWhole(thickness, value))
        return true;
    EntityPropText::Warn(EntityPropText::TranslateString(EntityPropText::ThicknessNotWhole));
    return false;
}

void PictureBorderForm::Write(BorderTplEntityBase& entity, int thicknessValue, EntityValueWriter& writer) const
{
    writer.Put(entity.GetName(), name, [&](const std::string& v) { entity.SetName(v); });
    border.Write(entity, thicknessValue, writer);
}

} // namespace Quorvant
