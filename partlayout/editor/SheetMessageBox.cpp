/*
 * Puts a text, or the translation of a text id, under the translated product title, posts it to
 * the message sink and returns the sink's answer.
 */
#include "partlayout/editor/SheetMessageBox.h"

#include "basedata/DataText.h"

namespace Quorvant {

int SheetMessageBox::Show(int textId, MessageIcon icon)
{
    return ShowText(DataText::TranslateString(textId), icon);
}

int SheetMessageBox::ShowText(const std::string& text, MessageIcon icon)
{
    MessageRequest box;
    box.text = text;
    box.caption = DataText::TranslateString(ProductTitle);
    box.icon = icon;
    return MessageSink::Post(box);
}

} // namespace Quorvant
