/*
 * Load copies the entity's border values into the controls' state, and Write puts that state back
 * together with a thickness supplied by the caller.
 */
#include "reporttemplate/dialogs/BorderChoice.h"

#include "reporttemplate/dialogs/LineStyleList.h"

namespace Quorvant {

void BorderChoice::Load(const IBorderTplEntity& entity)
{
    SetShow(entity.IsShowBorder());
    m_style = LineStyleList::Build(entity.GetBorderStyle());
    m_color = entity.GetBorderColor();
}

void BorderChoice::Write(IBorderTplEntity& entity, int thickness, EntityValueWriter& writer) const
{
    // The stored flag is reduced to 0 or 1 like m_show, so a stored 2 equals a ticked box.
    writer.Put(entity.IsShowBorder() != 0 ? 1 : 0, m_show, [&](int v) { entity.IsShowBorder(v); });
    writer.Put(entity.GetBorderThickness(), thickness, [&](int v) { entity.SetBorderThickness(v); });
    LineStyleList::Write(m_style, entity.GetBorderStyle(), writer, [&](tagLineStyle v) { entity.SetBorderStyle(v); });
    writer.Put(entity.GetBorderColor(), m_color, [&](COLORREF v) { entity.SetBorderColor(v); });
}

} // namespace Quorvant
