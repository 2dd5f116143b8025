/*
 * Open fills the shared picture and border form and then the binding list, which this dialog adds;
 * Confirm validates before it writes. Without an entity, Open does nothing, the colour button
 * returns false and Confirm simply lets the dialog close.
 */
#include "reporttemplate/dialogs/DynImgEntityPropPresenter.h"

#include "reporttemplate/dialogs/BindItemChoice.h"

namespace Quorvant {

void DynImgEntityPropPresenter::Init(const DynImgEntityPtr& entity, const BindItemListPtr& items)
{
    m_entity = entity;
    m_items = items;
}

void DynImgEntityPropPresenter::Open()
{
    if (!m_entity)
        return;
    m_form.Load(*m_entity);
    m_form.binding = BindItemChoice::Build(m_items, m_entity->GetBindItemType());
}

bool DynImgEntityPropPresenter::ChooseBorderColor(IColorChooser& chooser)
{
    return m_entity && m_form.border.ChooseColor(*m_entity, chooser);
}

bool DynImgEntityPropPresenter::Confirm()
{
    if (!m_entity)
        return true;
    int thickness = 0;
    // This check has to precede the first write, because values already put into the entity are
    // not rolled back.
    if (!m_form.CheckThickness(thickness))
        return false;
    DynImgEntity& entity = *m_entity;
    EntityValueWriter writer(entity, EntityValueWriter::WriteChanged);
    m_form.Write(entity, thickness, writer);
    writer.Put(static_cast<int>(entity.GetBindItemType()), m_form.binding.GetSelectedData(),
        [&](int v) { entity.SetBindItemType(static_cast<tagBindItemType>(v)); });
    return true;
}

} // namespace Quorvant
