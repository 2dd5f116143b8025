#include "materiallib/MatLibText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string MatLibText::English(int id)
{
    switch (id) {
    case MaterialLibrary: return "Material Library";
    case ProductTitle: return "Quorvant";
    case Num: return "Num";
    case Comment: return "Comment";
    case Yes: return "Yes";
    case No: return "No";
    case Width: return "Width";
    case Height: return "Height";
    case MaterialThickness: return "Material Thickness";
    case Type: return "Type";
    case Rect: return "Rect";
    case Irregular: return "Irregular";
    case Total: return "Total";
    case Available: return "Available";
    case Remnant: return "Remnant";
    case CountBelowUsed: return "The material count should be larger than the used count.";
    default: return std::string();
    }
}

std::string MatLibText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
