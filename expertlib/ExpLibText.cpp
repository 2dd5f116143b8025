#include "expertlib/ExpLibText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string ExpLibText::English(int id)
{
    switch (id) {
    case ProductTitle: return "Quorvant";
    case Yes: return "Yes";
    case No: return "No";
    case CCW: return "CCW";
    case CW: return "CW";
    case ExpertLibrary: return "Expert Library";
    case InnerHolesOnly: return "Inner Holes Only";
    case AllContours: return "All Contours";
    case SelectConfigNode: return "Please select the CAM Param sub node.";
    case SaveNestChanges: return "Do you want to save the changes you've made in the Nest Param page?";
    case SaveNCChanges: return "Do you want to save the changes you've made in the NC Config page?";
    case LeadInLine:
    case LeadOutLine: return "Line";
    case LeadInTwoLines: return "Two Lines";
    case LeadInLineArc:
    case LeadOutLineArc: return "Line & Arc";
    case LeadInHook: return "Hook";
    case LeadInNone:
    case LeadOutNone:
    case CornerNone: return "None";
    case LeadOutArc: return "Arc";
    case CrossCorner: return "Cross Corner";
    case RadiusCorner: return "Radius Corner";
    case TabCorner: return "Tab Corner";
    case LoopCorner: return "Loop Corner";
    case CutOn: return "Cut On";
    case CutAuto: return "Auto";
    case CornerShapeHint: return "The thin red graph indicate the real corner shape.";
    case Range1: return "Range 1";
    case Range2: return "Range 2";
    case Range3: return "Range 3";
    case InternalGeometry: return "Internal Geometry";
    case ExternalGeometry: return "External Geometry";
    case PierceClickHint: return "You can click on the geometry's boundary to change the pierce point.";
    default: return std::string();
    }
}

std::string ExpLibText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
