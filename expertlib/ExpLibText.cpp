/*
 * Looks up a user-interface text by its id in up to three steps: the translation hook, the English
 * texts built in here, then the string table of the resource module. TranslateString starts at the
 * hook and turns to English when it gets nothing; English can also be called alone for the text
 * without translation. An id that no step knows gives an empty string, so the caller sees a blank
 * text and no error.
 */
#include "expertlib/ExpLibText.h"

#include "utility/ResourceModule.h"
#include "utility/TextById.h"

namespace Quorvant {

// The built-in texts come before the resource module, so a string-table entry with one of these
// ids is never read here; the table serves just the ids the switch does not list. A new id needs a
// case here, or it comes out empty when neither the hook nor the table has it.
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
    // Lead-ins and lead-outs have separate ids for the same word, so their translations may
    // differ: 15082 and 15088 both give "Line" here.
    case LeadOutLine: return "Line";
    case LeadInTwoLines: return "Two Lines";
    case LeadInLineArc:
    case LeadOutLineArc: return "Line & Arc";
    case LeadInHook: return "Hook";
    case LeadInNone:
    case LeadOutNone:
    // Shared by 15086, 15091 and 15092; the last is corner type 0, and the ids run on in type
    // order to 15096 for type 4.
    case CornerNone: return "None";
    case LeadOutArc: return "Arc";
    case CrossCorner: return "Cross Corner";
    case RadiusCorner: return "Radius Corner";
    case TabCorner: return "Tab Corner";
    case LoopCorner: return "Loop Corner";
    case CutOn: return "Cut On";
    case CutAuto: return "Auto";
    case CornerShapeHint: return "The thin red graph indicate the real corner shape.";
    case Num: return "Num";
    case Name: return "Name";
    case Value: return "Value";
    case Size: return "Size";
    case Color: return "Color";
    case Enable: return "Enable";
    case SaveExpertLibraryTask: return "Save Expert Library";
    case NewConfiguration: return "New Configuration";
    case InternalGeometry: return "Internal Geometry";
    case ExternalGeometry: return "External Geometry";
    case NewTool: return "New tool";
    case LoopWidth: return "Loop Width <=";
    case LoopHeight: return "Loop Height <=";
    case Tool: return "Tool";
    case CutOffset: return "Cut Offset";
    case LayerName: return "Layer Name";
    case SelectMachineNote: return "The Machine with the red color have generated the corresponding Expert Library Item.";
    case SelectAMachine: return "Please select a machine.";
    case MachineHasItem: return "The Machine have generated the corresponding Expert Library Item.";
    case DeleteToolQuestion: return "Are you sure to delete the tool?";
    case CannotDeleteDefaultTool: return "Cannot delete the default tool.";
    case DeleteRuleQuestion: return "Are you sure to delete this assignment rule?";
    case SaveToolChanges: return "Do you want to save the changes for the tool assignment config?";
    case ToolNameExists: return "The tool name has been existed, please rename this tool.";
    case ToolInUse: return "Some tool assignment rule has used this tool, cannot delete it.";
    case LeadAssignment: return "Lead In/Out Assignment";
    case PierceAssignment: return "Pierce Location Assignment";
    case MicroJointAssignment: return "Bridge Microjoint Assignment";
    case CornerAssignment: return "Corner Assignment";
    case SequenceSetting: return "Sequence Setting";
    case NcConfig: return "NC Config";
    case NestParam: return "Nest Param";
    case ToolAssignment: return "Tool Assignment";
    case SaveLeadChanges: return "Do you want to save the changes you've made in the Lead in/out page?";
    case SavePierceChanges: return "Do you want to save the changes you've made in the Pierce Location page?";
    case SaveMicroJointChanges: return "Do you want to save the changes you've made in the Microjoint page?";
    case SaveCornerChanges: return "Do you want to save the changes you've made in the Corner Assignment page?";
    case SaveSequenceChanges: return "Do you want to save the changes you've made in the Sequence Config page?";
    case NestChangesSaved: return "Changes in Nest Param page have been saved.";
    case LeadChangesSaved: return "Changes in Lead in/out page have been saved.";
    case ToolChangesSaved: return "Changes in Tool Assignment page have been saved.";
    case PierceChangesSaved: return "Changes in Pierce Location page have been saved.";
    case MicroJointChangesSaved: return "Changes in Microjoint page have been saved.";
    case CornerChangesSaved: return "Changes in Corner Assignment page have been saved.";
    case SequenceChangesSaved: return "Changes in Sequence Config page have been saved.";
    case NCChangesSaved: return "Changes in NC Config page have been saved.";
    // The %s is returned unfilled for the caller to replace, so a changed wording has to keep this
    // one placeholder.
    case ConfigSaveFailed: return "The changes to the configuration %s could not be saved.";
    case Range1: return "Range 1";
    case Range2: return "Range 2";
    case Range3: return "Range 3";
    case PierceClickHint: return "You can click on the geometry's boundary to change the pierce point.";
    default: break;
    }
    std::string text;
    // Testing IsLoaded first means no string is asked for without a module.
    if (ResourceModule::IsLoaded() && ResourceModule::LoadString(id, text))
        return text;
    // A new empty string instead of text, so nothing a failed load may have left in text gets out.
    return std::string();
}

std::string ExpLibText::TranslateString(int id)
{
    // An empty translation counts as none: when the hook has nothing for 15092, the result is
    // "None".
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
