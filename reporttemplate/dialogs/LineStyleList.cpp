/*
 * Builds the list of line styles and writes the user's pick back through an entity writer. Build
 * and Write meet in the item data, which holds the numeric style, so neither the translated text
 * nor an entry's position matters for what is stored.
 */
#include "reporttemplate/dialogs/LineStyleList.h"

#include "reporttemplate/dialogs/EntityPropText.h"

namespace Quorvant {

ComboChoice LineStyleList::Build(int style)
{
    ComboChoice list;
    list.Add(EntityPropText::TranslateString(EntityPropText::Solid), LINE_STYLE_SOLID);
    list.Add(EntityPropText::TranslateString(EntityPropText::Dashed), LINE_STYLE_DASHED);
    list.Add(EntityPropText::TranslateString(EntityPropText::Dotted), LINE_STYLE_DOTTED);
    list.SelectByData(style);
    return list;
}

void LineStyleList::Write(const ComboChoice& list, tagLineStyle stored, EntityValueWriter& writer,
    const std::function<void(tagLineStyle)>& set)
{
    // Stops before the selected data is read, as there is no entry to take a style from.
    if (list.GetSelection() < 0)
        return;
    writer.Put(static_cast<int>(stored), list.GetSelectedData(), [&](int v) { set(static_cast<tagLineStyle>(v)); });
}

} // namespace Quorvant
