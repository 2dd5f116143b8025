/*
 * Maps an action type to the id of its opening prompt, and a text id to the words shown.
 * TranslateString asks DataText first and falls back on the built-in English table, so the
 * editor's own texts stay readable when there is no translation. Nothing is cached here, so each
 * call reflects what DataText answers at that moment. Action types and text ids are both plain
 * ints, so the compiler cannot catch one passed for the other.
 */
#include "cutfeature/editor/CutFeatureEditorText.h"

#include "basedata/DataText.h"

namespace Quorvant {

// Gives an id, not words, so the result still has to go through TranslateString. For example,
// CHANGE_LOOP_CUT_DIR, which is 101, gives 13283. The skipped value 105 reaches the default and
// gives -1, as does a new action type until it gets a case here. English has no entry for -1 and
// would return an empty string.
int CutFeatureEditorText::FirstPrompt(int actionType)
{
    switch (actionType) {
    case EDIT_LOOP_TOOL: return SelectLoopForTool;
    case EDIT_LOOP_LEAD: return SelectStartCutPt;
    case CHANGE_LOOP_START_PT: return SelectLoopForStartPt;
    case CHANGE_LOOP_CUT_SIDE: return SelectLoopForCutSide;
    case CHANGE_LOOP_CUT_DIR: return SelectLoopForCutDir;
    case ADD_MICROJOINT: return PlaceMicroJoint;
    // Editing and deleting a micro joint share a prompt, so 103 and 104 both give 13261, whereas
    // the corner actions each have their own.
    case EDIT_MICROJOINT:
    case DELETE_MICROJOINT: return SelectMicroJoint;
    case ADD_CORNER: return SelectCornerPoint;
    case EDIT_CORNER: return SelectCorner;
    case DELETE_CORNER: return SelectCornerToDelete;
    default: return -1;
    }
}

// Most labels are the header's constants, so two constants given the same number fail to compile
// here as duplicate cases. A constant without a case does compile, but its text is then empty
// whenever DataText has none, so add both together.
std::string CutFeatureEditorText::English(int id)
{
    switch (id) {
    case EditorName: return "CAM Feature";
    case ProductTitle: return "Quorvant";
    case SelectLoopForTool: return "Please select geometry loop to edit tool information.";
    case SelectStartCutPt: return "Please the start cut point.";
    case SelectLoopForStartPt: return "Please select a loop to change its start cut point.";
    case SelectLoopForCutSide: return "Please select a loop to change the cut side.";
    case SelectLoopForCutDir: return "Please select a loop instance to change the cut direction.";
    case PlaceMicroJoint: return "Please specify a location where the MicroJoint will be placed.";
    case SelectMicroJoint: return "Please select Micro Joint feature.";
    case SelectCornerPoint: return "Please select a corner point to assign Corner Feature on it.";
    case SelectCorner: return "Please select Corner Feature";
    case SelectCornerToDelete: return "Please select a Corner Feature to delete";
    case SelectNewStartPos: return "Please specify the new start cut position of the loop.";
    case OpenLoopStartPt:
        return "Cannot move the start cut point of the open loop, they will be fixed on the ends of the loop.";
    case OpenLoopCutSide: return "Cannot change the cut side for open loop.";
    case SelectBoxCorner: return "Select another corner of the select box";
    case StartCutsSelected: return "Start Cut Points were selected.";
    case NoStartCutSelected: return "No Start Cut Points is selected.";
    case MicroJointCannotGo: return "Cannot assign the MicroJoint to current location.";
    case NoMicroJointSelected: return "No Micro Joint feature is selected.";
    case MicroJointsSelected: return "Microjoint features were selected.";
    case AddMicroJointName: return "Add Micro Joint";
    case DeleteMicroJointName: return "Delete Micro Joint";
    case ModifyMicroJointWidthName: return "Change Microjoint Width";
    case ModifyMicroJointLeadName: return "Modify Lead In/Out";
    case ModifyMicroJointPtName: return "Modify Microjoint Position";
    case LocationX: return "Location X";
    case LocationY: return "Location Y";
    case MJPositionGroup: return "Microjoint Position and Width";
    case MJLeadInGroup: return "Microjoint Lead In";
    case MJLeadOutGroup: return "Microjoint Lead Out";
    case MJWidthItem: return "Width";
    case MJLeadInEnable: return "Enable Lead In";
    case MJLeadInLength: return "Lead In Length";
    case MJLeadInAngle: return "Lead In Angle";
    case MJLeadOutEnable: return "Enable Lead Out";
    case MJLeadOutLength: return "Lead Out Length";
    case MJLeadOutAngle: return "Lead Out Angle";
    case AdjustMJPosition: return "Adjust MicroJoint Position";
    case Enable: return "Enable";
    case Disable: return "Disable";
    case ModifyLeadName: return "Modify Lead In/Out Data";
    case ModifyStartPtName: return "Modify Start Point";
    case ModifyEndPtName: return "Modify End Point";
    case SwitchCutSideName: return "Switch Cut Side";
    case ChangeCutDirName: return "Change Cut Direction";
    case StartX: return "Start X";
    case StartY: return "Start Y";
    case StartCutPointGroup: return "Start Cut Point";
    case LeadInGroup: return "Lead In Data";
    case LeadOutGroup: return "Lead Out Data";
    case LeadTypeItem: return "Lead Type";
    // These five ids have no constant in this class. They fill the gap between LeadTypeItem,
    // 13151, and OverCutItem, 13157, so look for their uses by number.
    case 13152: return "Length";
    case 13153: return "Angle";
    case 13154: return "Arc Radius";
    case 13155: return "Arc Angle";
    case 13156: return "Two Lines Split";
    case OverCutItem: return "Over Cut";
    case NoCornerSelected: return "No Corner feature is selected.";
    case CornersSelected: return "Corner features were selected.";
    case CornerExists: return "Corner Feature has existed at the specify location.";
    case OpenLoopCorner: return "Cannot assign Corner Feature to open loop.";
    case SmoothCorner: return "Cannot assign a Corner Feature to a smooth corner.";
    case ImproperCornerParam: return "Please input the proper corner feature param.";
    case AddCornerName: return "Add Corner Feature";
    case DeleteCornerName: return "Delete Corner Feature";
    case ModifyCornerName: return "Modify Corner Feature";
    case CornerGroup: return "Corner Feature Information";
    case CornerTypeItem: return "Type";
    case CornerValueItem: return "Value";
    case CornerPanelCaption: return "Corner Feature Property";
    case StartCutPanelCaption: return "Start Cut Property";
    case MicroJointPanelCaption: return "Micro Joint Property";
    case ToolPanelCaption: return "Loop Tool Information";
    default: return std::string();
    }
}

// With no translation for 13010 the result is "CAM Feature". An id unknown to both sources gives
// an empty string and no error.
std::string CutFeatureEditorText::TranslateString(int id)
{
    std::string text = DataText::TranslateString(id);
    // An empty answer counts as no translation, so a text cannot be blanked on purpose through
    // DataText; the English one would appear instead.
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
