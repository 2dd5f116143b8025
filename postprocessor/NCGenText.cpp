/*
 * Looks up a text in the string table, falls back to built-in English when the lookup comes back
 * empty, and fills in its placeholders.
 */
#include "postprocessor/NCGenText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string NCGenText::English(int id)
{
    switch (id) {
    case DriverFailed: return "The driver package %s did not run through the whole NC generation.";
    case MethodFailed: return "%s failed %s time(s): %s";
    case CodeIncomplete: return "The NC code is incomplete. Do not send it to the machine.";
    default: return std::string();
    }
}

std::string NCGenText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

std::string NCGenText::Format(int id, const std::vector<std::string>& values)
{
    const std::string pattern = TranslateString(id);
    std::string text;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Inserted values are not scanned again, so a "%s" inside one stays. With two values for
        // three placeholders the third "%s" remains; surplus values are dropped.
        if (pattern.compare(i, 2, "%s") == 0 && next < values.size()) {
            text += values[next++];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace Quorvant
