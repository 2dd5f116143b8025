/*
 * Init only keeps the entity and its lists, so Open must follow to fill the form before Confirm
 * compares it with the entity. Style and binding are delegated to their own helpers, which share
 * one writer.
 */
#include "reporttemplate/dialogs/FieldEntityPropPresenter.h"

namespace Quorvant {

void FieldEntityPropPresenter::Init(
    const FieldTplEntityPtr& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types)
{
    m_entity = entity;
    m_items = items;
    m_types = types;
}

void FieldEntityPropPresenter::Open()
{
    if (!m_entity)
        return;
    m_form.name = m_entity->GetName();
    m_style.Load(*m_entity);
    m_binding.Load(*m_entity, m_items, m_types);
}

bool FieldEntityPropPresenter::Confirm()
{
    if (!m_entity)
        return true;
    FieldTplEntity& entity = *m_entity;
    EntityValueWriter writer(entity, EntityValueWriter::WriteChanged);
    writer.Put(entity.GetName(), m_form.name, [&](const std::string& v) { entity.SetName(v); });
    // Justification and font are written separately so that the binding can go between them.
    m_style.WriteJustification(entity, writer);
    m_binding.Write(entity, writer);
    m_style.WriteFont(entity, writer);
    return true;
}

} // namespace Quorvant
