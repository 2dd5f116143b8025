#include "geometryfeature/GeometryText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string GeometryText::English(int id)
{
    switch (id) {
    case General: return "General";
    case Type: return "Type";
    case Geometry: return "Geometry";
    case StartX: return "Start X";
    case StartY: return "Start Y";
    case EndX: return "End X";
    case EndY: return "End Y";
    case Length: return "Length";
    case Angle: return "Angle";
    case Line: return "Line";
    default: return std::string();
    }
}

std::string GeometryText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
