#include "materiallib/MatLibText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string MatLibText::English(int id)
{
    switch (id) {
    case MaterialLibrary: return "Material Library";
    default: return std::string();
    }
}

std::string MatLibText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
