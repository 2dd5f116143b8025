/*
 * Carries a bar code entity's properties into a form and back. Init stores the entity and lists,
 * Open fills the form and the binding from them, and Confirm hands old and new values to one
 * writer. Confirm relies on an earlier Open, since it writes whatever the form holds.
 */
#include "reporttemplate/dialogs/BarCodeEntityPropPresenter.h"

namespace Quorvant {

void BarCodeEntityPropPresenter::Init(
    const BarCodeTplEntityPtr& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types)
{
    m_entity = entity;
    m_items = items;
    m_types = types;
}

void BarCodeEntityPropPresenter::Open()
{
    if (!m_entity)
        return;
    m_form.name = m_entity->GetName();
    m_form.content = m_entity->GetContent();
    // Otherwise a second Open would append the four kinds again.
    m_form.kind.Clear();
    int kind = 0;
    // The order is fixed: each position is the entity's stored type, so "EAN 13" stands for 3.
    for (const char* text : {"Code 128", "Code 39", "Code 93", "EAN 13"})
        m_form.kind.Add(text, kind++);
    m_form.kind.SetSelection(m_entity->GetBarCodeType());
    m_binding.Load(*m_entity, m_items, m_types);
}

bool BarCodeEntityPropPresenter::Confirm()
{
    // Nothing to write counts as success.
    if (!m_entity)
        return true;
    BarCodeTplEntity& entity = *m_entity;
    EntityValueWriter writer(entity, EntityValueWriter::WriteChanged);
    writer.Put(entity.GetName(), m_form.name, [&](const std::string& v) { entity.SetName(v); });
    writer.Put(entity.GetBarCodeType(), m_form.kind.GetSelection(), [&](int v) { entity.SetBarCodeType(v); });
    writer.Put(entity.GetContent(), m_form.content, [&](const std::string& v) { entity.SetContent(v); });
    m_binding.Write(entity, writer);
    return true;
}

} // namespace Quorvant
