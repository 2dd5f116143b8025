/*
 * Builds a warning from a string-table id, translating text and caption here, and hands it to
 * MessageSink to be shown.
 */
#include "geometryfeature/editor/EditorWarning.h"

#include "geometryfeature/GeometryText.h"
#include "utility/MessageSink.h"

namespace Quorvant {

void EditorWarning::Show(int textId)
{
    MessageRequest box;
    box.text = GeometryText::TranslateString(textId);
    box.caption = GeometryText::TranslateString(GeometryText::ProductTitle);
    box.icon = MessageIcon::Warning;
    MessageSink::Post(box);
}

} // namespace Quorvant
