#include "partlayout/editor/SheetMessageBox.h"

#include "basedata/DataText.h"

namespace Quorvant {

int SheetMessageBox::Show(int textId, MessageIcon icon)
{
    MessageRequest box;
    box.text = DataText::TranslateString(textId);
    box.caption = DataText::TranslateString(ProductTitle);
    box.icon = icon;
    return MessageSink::Post(box);
}

} // namespace Quorvant
