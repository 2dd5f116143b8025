/*
 * Open copies the entity's values into the form, the colour buttons change only the form, and
 * Confirm writes it back. The thickness is kept here rather than in the border part, which
 * receives it as an argument.
 */
#include "reporttemplate/dialogs/FillShapePropPresenter.h"

#include "reporttemplate/dialogs/ThicknessValue.h"

namespace Quorvant {

void FillShapePropPresenter::Open()
{
    if (!m_entity)
        return;
    m_form.name = m_entity->GetName();
    m_form.fill = m_entity->IsFillObject() != 0 ? 1 : 0;
    m_form.fillColor = m_entity->GetFillColor();
    m_form.thickness = m_entity->GetBorderThickness();
    m_form.border.Load(*m_entity);
}

bool FillShapePropPresenter::ChooseFillColor(IColorChooser& chooser)
{
    return m_entity && chooser.ChooseSwatch(m_entity->GetFillColor(), m_form.fillColor);
}

bool FillShapePropPresenter::ChooseBorderColor(IColorChooser& chooser)
{
    return m_entity && m_form.border.ChooseColor(*m_entity, chooser);
}

bool FillShapePropPresenter::Confirm()
{
    if (!m_entity)
        return true;
    FillTplEntityBase& entity = *m_entity;
    EntityValueWriter writer(entity, EntityValueWriter::WriteAll);
    writer.Put(entity.GetName(), m_form.name, [&](const std::string& v) { entity.SetName(v); });
    // Both sides become 0 or 1 before comparing, so a stored 5 with the box ticked is rewritten as
    // 1 without marking a change.
    writer.Put(entity.IsFillObject() != 0 ? 1 : 0, m_form.fill != 0 ? 1 : 0, [&](int v) { entity.IsFillObject(v); });
    writer.Put(entity.GetFillColor(), m_form.fillColor, [&](COLORREF v) { entity.SetFillColor(v); });
    // Truncation comes before the comparison, so 2.9 in the box against a stored 2 marks nothing.
    m_form.border.Write(entity, ThicknessValue::Truncate(m_form.thickness), writer);
    return true;
}

} // namespace Quorvant
