/*
 * Moves name, text and style from a static text entity into a form and back. Open has to run
 * before Confirm, or the form's initial values would count as edits. Without an entity Confirm
 * writes nothing and still lets the dialog close.
 */
#include "reporttemplate/dialogs/StaticEntityPropPresenter.h"

namespace Quorvant {

void StaticEntityPropPresenter::Open()
{
    if (!m_entity)
        return;
    m_form.name = m_entity->GetName();
    m_form.text = m_entity->GetText();
    m_style.Load(*m_entity);
}

bool StaticEntityPropPresenter::Confirm()
{
    if (!m_entity)
        return true;
    StaticTplEntity& entity = *m_entity;
    EntityValueWriter writer(entity, EntityValueWriter::WriteChanged);
    writer.Put(entity.GetName(), m_form.name, [&](const std::string& v) { entity.SetName(v); });
    writer.Put(entity.GetText(), m_form.text, [&](const std::string& v) { entity.SetText(v); });
    m_style.WriteJustification(entity, writer);
    m_style.WriteFont(entity, writer);
    return true;
}

} // namespace Quorvant
