/*
 * Posts a warning box whose text and caption are both looked up by id, so they follow the language
 * in force.
 */
#include "cutfeature/editor/CutFeatureWarning.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "utility/MessageSink.h"

namespace Quorvant {

void CutFeatureWarning::Show(int textId)
{
    MessageRequest box;
    box.text = CutFeatureEditorText::TranslateString(textId);
    box.caption = CutFeatureEditorText::TranslateString(CutFeatureEditorText::ProductTitle);
    box.icon = MessageIcon::Warning;
    MessageSink::Post(box);
}

} // namespace Quorvant
