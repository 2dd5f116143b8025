#include "basedata/DataText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string DataText::English(int id)
{
    switch (id) {
    case String: return "String";
    case Integer: return "Integer";
    case Boolean: return "Boolean";
    case Float: return "Float";
    case Yes: return "Yes";
    case No: return "No";
    default: return std::string();
    }
}

std::string DataText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
