/*
 * Looks up interface texts by id, with built-in English as the last resort, so that a missing
 * translation still shows something readable.
 */
#include "cutfeature/CutFeatureText.h"

#include "basedata/DataText.h"

namespace Quorvant {

std::string CutFeatureText::English(int id)
{
    switch (id) {
    case InterfereChecking: return "Interfere Checking";
    case CheckingLoop: return "Checking the interfere, the loop index: <%d>";
    case AllLoopsChecked: return "All loops have been checked.";
    case CheckSucceeded: return "The Checking task has been executed successfully.";
    case TaskCanceled: return "The task has been canceled.";
    case LoopsNotFitted: return "The leads of <%d> loop(s) could not be fitted.";
    default: return std::string();
    }
}

std::string CutFeatureText::TranslateString(int id)
{
    std::string text = DataText::TranslateString(id);
    // An empty translation counts as missing. An id that the switch does not list then gives an
    // empty string, not an error.
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
