/*
 * Looks up dialog texts by id: one id falls back to a built-in English sentence when its own
 * lookup returns nothing, and other ids go straight to the editor's table.
 */
#include "cutfeature/editor/ResetOnPartText.h"

#include "basedata/DataText.h"
#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

std::string ResetOnPartText::TranslateString(int id)
{
    if (id == SaveFailed) {
        std::string text = DataText::TranslateString(id);
        return text.empty() ? "The rule could not be saved in the expert library, so no loop was reset. "
                              "The event log holds the cause."
                            : text;
    }
    return CutFeatureEditorText::TranslateString(id);
}

} // namespace Quorvant
