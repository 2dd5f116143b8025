/*
 * Supplies user-interface texts by numeric id, with built-in English as the fallback. SizeTypeText
 * maps a stored size type to a text id and passes it to TranslateString, which asks TextById first
 * and turns to English only when that answer is empty. An id known to neither gives an empty
 * string.
 */
#include "materiallib/MatLibText.h"

#include "materiallib/MatSizeType.h"
#include "utility/TextById.h"

namespace Quorvant {

std::string MatLibText::English(int id)
{
    switch (id) {
    case MaterialLibrary: return "Material Library";
    case ProductTitle: return "Quorvant";
    case Num: return "Num";
    case Name: return "Name";
    case Count: return "Count";
    case Open: return "Open";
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
    case NoClosedLoop: return "Cannot find the close loop.";
    // The first %s takes the size, the second the library, so a translation has to keep that
    // order.
    case SizeNotSaved: return "The material size %s could not be saved in the material library %s.";
    case NotADrawing: return "The file %s is not a DXF or DWG drawing.";
    case DrawingFilter: return "DXF/DWG Files (*.dxf;*.dwg)|*.dxf;*.dwg|";
    case NewMaterial: return "New Material";
    default: return std::string();
    }
}

std::string MatLibText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

std::string MatLibText::SizeTypeText(int type)
{
    // Type 2 becomes id 17572, which reads "Irregular" when no translation exists.
    switch (type) {
    case MAT_SIZE_RECT: return TranslateString(Rect);
    case MAT_SIZE_POLYGON: return TranslateString(Irregular);
    default: return std::string();
    }
}

} // namespace Quorvant
