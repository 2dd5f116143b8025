/*
 * Looks a text up by id in the translation first and falls back to a built-in English table when
 * the translation is empty.
 */
#include "cutfeature/editor/LoopToolEditText.h"

#include "basedata/DataText.h"
#include "utility/TextById.h"

namespace Quorvant {

namespace {

std::string English(int id)
{
    switch (id) {
    case LoopToolEditText::ChangeLoopToolName: return "Change Loop Tool";
    case LoopToolEditText::ModifyToolSizeName: return "Modify Tool Size";
    case LoopToolEditText::ModifyToolColorName: return "Modify Tool Color";
    case LoopToolEditText::ModifyConditionName: return "Modify Condition";
    case LoopToolEditText::DisableToolName: return "Disable Tool On Loop";
    case LoopToolEditText::DeleteConditionName: return "Delete Condition";
    case LoopToolEditText::AddConditionName: return "Add Condition";
    case LoopToolEditText::NoText: return "No";
    // An id outside the table gives an empty string, which TranslateString then returns if there
    // is no translation either.
    default: return std::string();
    }
}

} // namespace

std::string LoopToolEditText::TranslateString(int id)
{
    std::string text = DataText::TranslateString(id);
    return text.empty() ? English(id) : text;
}

std::string LoopToolEditText::Yes()
{
    // Comes from TextById, so the English table above plays no part in it, unlike the text for No.
    return TextById::Get(TextById::Yes);
}

std::string LoopToolEditText::No()
{
    return TranslateString(NoText);
}

} // namespace Quorvant
