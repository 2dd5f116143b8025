#pragma once
// The texts of the cut-feature editor by string-table id: the translation of the language in
// force, else the resource module's text, else the English text of the ids below.
#include "cutfeature/editor/CutFeatureActionType.h"

#include <string>

namespace Quorvant {

class CutFeatureEditorText {
public:
    CutFeatureEditorText() = delete;

    static constexpr int EditorName = 13010; // "CAM Feature"
    static constexpr int ProductTitle = 11501;

    // The first prompt of each action.
    static constexpr int SelectLoopForTool = 13300;
    static constexpr int SelectStartCutPt = 13280;
    static constexpr int SelectLoopForStartPt = 13286;
    static constexpr int SelectLoopForCutSide = 13281;
    static constexpr int SelectLoopForCutDir = 13283;
    static constexpr int PlaceMicroJoint = 13263;
    static constexpr int SelectMicroJoint = 13261;
    static constexpr int SelectCornerPoint = 13275;
    static constexpr int SelectCorner = 13272;
    static constexpr int SelectCornerToDelete = 13270;

    // Further prompts and refusals of the start-cut actions.
    static constexpr int SelectNewStartPos = 13287;
    static constexpr int OpenLoopStartPt = 13288;
    static constexpr int OpenLoopCutSide = 13282;
    static constexpr int SelectBoxCorner = 12481;
    static constexpr int StartCutsSelected = 13285;
    static constexpr int NoStartCutSelected = 13284;

    // Further prompts and refusals of the micro-joint actions.
    static constexpr int MicroJointCannotGo = 13262;
    static constexpr int NoMicroJointSelected = 13264;
    static constexpr int MicroJointsSelected = 13265;

    // Further prompts and refusals of the corner actions.
    static constexpr int NoCornerSelected = 13278;
    static constexpr int CornersSelected = 13279;
    static constexpr int CornerExists = 13274;
    static constexpr int OpenLoopCorner = 13276;
    static constexpr int SmoothCorner = 13273;
    static constexpr int ImproperCornerParam = 13277;

    // Command names.
    static constexpr int AddCornerName = 13230;
    static constexpr int DeleteCornerName = 13231;
    static constexpr int ModifyCornerName = 13232;
    static constexpr int AddMicroJointName = 13220;
    static constexpr int DeleteMicroJointName = 13221;
    static constexpr int ModifyMicroJointWidthName = 13222;
    static constexpr int ModifyMicroJointLeadName = 13223;
    static constexpr int ModifyMicroJointPtName = 13224;
    static constexpr int ModifyLeadName = 13210;
    static constexpr int ModifyStartPtName = 13211;
    static constexpr int ModifyEndPtName = 13212;
    static constexpr int SwitchCutSideName = 13213;
    static constexpr int ChangeCutDirName = 13214;

    // The start-cut panel's groups and items.
    static constexpr int StartX = 12101;
    static constexpr int StartY = 12102;
    static constexpr int StartCutPointGroup = 13142;
    static constexpr int LeadInGroup = 13143;
    static constexpr int LeadOutGroup = 13144;
    static constexpr int LeadTypeItem = 13151;
    static constexpr int OverCutItem = 13157;

    // The micro-joint panel's groups, items and button.
    static constexpr int LocationX = 12129;
    static constexpr int LocationY = 12130;
    static constexpr int MJPositionGroup = 13176;
    static constexpr int MJLeadInGroup = 13177;
    static constexpr int MJLeadOutGroup = 13178;
    static constexpr int MJWidthItem = 13180;
    static constexpr int MJLeadInEnable = 13181;
    static constexpr int MJLeadInLength = 13182;
    static constexpr int MJLeadInAngle = 13183;
    static constexpr int MJLeadOutEnable = 13184;
    static constexpr int MJLeadOutLength = 13185;
    static constexpr int MJLeadOutAngle = 13186;
    static constexpr int AdjustMJPosition = 13189;
    static constexpr int Enable = 10552;
    static constexpr int Disable = 10553;

    // The corner panel's group and items.
    static constexpr int CornerGroup = 13121;
    static constexpr int CornerTypeItem = 13122;
    static constexpr int CornerValueItem = 13123;

    // The captions of the four panels.
    static constexpr int CornerPanelCaption = 13120;
    static constexpr int StartCutPanelCaption = 13140;
    static constexpr int MicroJointPanelCaption = 13175;
    static constexpr int ToolPanelCaption = 13200;

    // The prompt an action of the type shows first; -1 for a value without an action.
    static int FirstPrompt(int actionType);

    static std::string TranslateString(int id);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
