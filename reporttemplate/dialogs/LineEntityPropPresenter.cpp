/*
 * Loads a line entity's name, thickness, style and colour into a form and writes them back on
 * Confirm. Until then the entity stays as it was, since the style list and the colour button
 * change only the form. Open has to run before Confirm, or the form's defaults would be written
 * over the stored values.
 */
#include "reporttemplate/dialogs/LineEntityPropPresenter.h"

#include "reporttemplate/dialogs/EntityValueWriter.h"
#include "reporttemplate/dialogs/LineStyleList.h"
#include "reporttemplate/dialogs/ThicknessValue.h"

namespace Quorvant {

void LineEntityPropPresenter::Open()
{
    if (!m_entity)
        return;
    m_form.name = m_entity->GetName();
    m_form.thickness = m_entity->GetLineThickness();
    m_form.style = LineStyleList::Build(m_entity->GetLineStyle());
    m_form.color = m_entity->GetLineColor();
}

// Starts from the entity's colour even after an earlier pick, which is visible in the swatch
// alone.
bool LineEntityPropPresenter::ChooseColor(IColorChooser& chooser)
{
    return m_entity && chooser.ChooseSwatch(m_entity->GetLineColor(), m_form.color);
}

bool LineEntityPropPresenter::Confirm()
{
    if (!m_entity)
        return true;
    LineTplEntity& entity = *m_entity;
    EntityValueWriter writer(entity, EntityValueWriter::WriteAll);
    writer.Put(entity.GetName(), m_form.name, [&](const std::string& v) { entity.SetName(v); });
    writer.Put(entity.GetLineThickness(), ThicknessValue::Truncate(m_form.thickness),
        [&](int v) { entity.SetLineThickness(v); });
    // Without a selected style this step writes nothing, so an unlisted stored style survives OK.
    LineStyleList::Write(m_form.style, entity.GetLineStyle(), writer, [&](tagLineStyle v) { entity.SetLineStyle(v); });
    writer.Put(entity.GetLineColor(), m_form.color, [&](COLORREF v) { entity.SetLineColor(v); });
    return true;
}

} // namespace Quorvant
