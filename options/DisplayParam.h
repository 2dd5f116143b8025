#pragma once
// The display parameters: the colours with which the editors draw patterns and loops, as
// COLORREF values (0x00BBGGRR), the over-travel limits of sheets and the font of part
// numbers. Drawers read them at every drawing; nothing caches them.
#include "options/OptionDefaults.h"
#include "options/OwnedCopy.h"
#include "utility/FontParam.h"

namespace Quorvant {

class DisplayParam {
public:
    // Patterns and loops in their normal state; rubber-band previews and cursors.
    COLORREF GetPatColor() const { return m_patColor; }
    void SetPatColor(COLORREF color) { m_patColor = color; }
    // The pattern or loop under the cursor; the grip point.
    COLORREF GetActivePatColor() const { return m_activePatColor; }
    void SetActivePatColor(COLORREF color) { m_activePatColor = color; }
    // Selected patterns and loops.
    COLORREF GetSelectPatColor() const { return m_selectPatColor; }
    void SetSelectPatColor(COLORREF color) { m_selectPatColor = color; }
    // Control points of selected patterns; snap marks.
    COLORREF GetCtrlPtColor() const { return m_ctrlPtColor; }
    void SetCtrlPtColor(COLORREF color) { m_ctrlPtColor = color; }
    // Loops whose tool is switched off.
    COLORREF GetDisabledToolColor() const { return m_disabledToolColor; }
    void SetDisabledToolColor(COLORREF color) { m_disabledToolColor = color; }

    // The cutting features: the cut-direction arrow, the end-cut point, the leads, the
    // micro-joints and the corner features.
    COLORREF GetCutDirColor() const { return m_cutDirColor; }
    void SetCutDirColor(COLORREF color) { m_cutDirColor = color; }
    COLORREF GetEndCutPtColor() const { return m_endCutPtColor; }
    void SetEndCutPtColor(COLORREF color) { m_endCutPtColor = color; }
    COLORREF GetLeadColor() const { return m_leadColor; }
    void SetLeadColor(COLORREF color) { m_leadColor = color; }
    COLORREF GetMicroJointColor() const { return m_microJointColor; }
    void SetMicroJointColor(COLORREF color) { m_microJointColor = color; }
    COLORREF GetCornerColor() const { return m_cornerColor; }
    void SetCornerColor(COLORREF color) { m_cornerColor = color; }
    // Non-zero: the loops' drawing shows that feature.
    int IsShowCutDir() const { return m_showCutDir; }
    void IsShowCutDir(int show) { m_showCutDir = show; }
    int IsShowEndCutPt() const { return m_showEndCutPt; }
    void IsShowEndCutPt(int show) { m_showEndCutPt = show; }
    int IsShowLead() const { return m_showLead; }
    void IsShowLead(int show) { m_showLead = show; }
    int IsShowMicroJoint() const { return m_showMicroJoint; }
    void IsShowMicroJoint(int show) { m_showMicroJoint = show; }
    int IsShowCorner() const { return m_showCorner; }
    void IsShowCorner(int show) { m_showCorner = show; }
    // Non-zero: the ends of open loops are marked.
    int IsFlagOpenPath() const { return m_flagOpenPath; }
    void IsFlagOpenPath(int flag) { m_flagOpenPath = flag; }
    // The cursor of the pickers (the hovered and the selected feature take the active and the
    // selected pattern colours).
    COLORREF GetCursorColor() const { return m_cursorColor; }
    void SetCursorColor(COLORREF color) { m_cursorColor = color; }
    // Non-zero: sheets show the machine's over-travel limits.
    int GetOverTravelSwitch() const { return m_overTravelSwitch; }
    void SetOverTravelSwitch(int on) { m_overTravelSwitch = on; }
    // Over-travel limits and clamps.
    COLORREF GetLimitColor() const { return m_limitColor; }
    void SetLimitColor(COLORREF color) { m_limitColor = color; }
    // The font of part numbers on sheets; never empty.
    FontParamPtr GetPartNoFont() const { return m_partNoFont.Get(); }
    // The line from base point to pointer while moving or rotating; the snap mark.
    COLORREF GetGuideColor() const { return m_guideColor; }
    void SetGuideColor(COLORREF color) { m_guideColor = color; }

    // The sequences: the cutting path, and the simulated path with the step the simulation
    // starts at (1 to 8). Highlighted and selected sequences take the active and the selected
    // pattern colours.
    COLORREF GetSeqColor() const { return m_seqColor; }
    void SetSeqColor(COLORREF color) { m_seqColor = color; }
    COLORREF GetSimulateColor() const { return m_simulateColor; }
    void SetSimulateColor(COLORREF color) { m_simulateColor = color; }
    int GetSimulateSpeed() const { return m_simulateSpeed; }
    void SetSimulateSpeed(int speed) { m_simulateSpeed = speed; }
    // The rapid-move point under the cursor (move-point actions); the chains' path (reset
    // points).
    COLORREF GetMovePtColor() const { return m_movePtColor; }
    void SetMovePtColor(COLORREF color) { m_movePtColor = color; }
    COLORREF GetChainPathColor() const { return m_chainPathColor; }
    void SetChainPathColor(COLORREF color) { m_chainPathColor = color; }

    // The roles the sheet editor names, and the value each one draws with:
    //   aim cursor, selection cursor                          -> GetCursorColor
    //   highlighted loop, active feature mark, measured contour -> GetActivePatColor
    //   selected feature points                                -> GetSelectPatColor
    //   rotation line, move line, snap mark                    -> GetGuideColor
    //   loops of disabled tools (no cutting)                   -> GetDisabledToolColor

    // The element name of the group in the options file.
    static constexpr const char* kGroupName = "DisplayParam";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("PatColor", self.m_patColor);
        visit("ActivePatColor", self.m_activePatColor);
        visit("SelectPatColor", self.m_selectPatColor);
        visit("CtrlPtColor", self.m_ctrlPtColor);
        visit("DisabledToolColor", self.m_disabledToolColor);
        visit("CutDirColor", self.m_cutDirColor);
        visit("EndCutPtColor", self.m_endCutPtColor);
        visit("LeadColor", self.m_leadColor);
        visit("MicroJointColor", self.m_microJointColor);
        visit("CornerColor", self.m_cornerColor);
        visit("ShowCutDir", self.m_showCutDir);
        visit("ShowEndCutPt", self.m_showEndCutPt);
        visit("ShowLead", self.m_showLead);
        visit("ShowMicroJoint", self.m_showMicroJoint);
        visit("ShowCorner", self.m_showCorner);
        visit("FlagOpenPath", self.m_flagOpenPath);
        visit("CursorColor", self.m_cursorColor);
        visit("OverTravelSwitch", self.m_overTravelSwitch);
        visit("LimitColor", self.m_limitColor);
        visit("PartNoFont", self.m_partNoFont.Get());
        visit("GuideColor", self.m_guideColor);
        visit("SeqColor", self.m_seqColor);
        visit("SimulateColor", self.m_simulateColor);
        visit("SimulateSpeed", self.m_simulateSpeed);
        visit("MovePtColor", self.m_movePtColor);
        visit("ChainPathColor", self.m_chainPathColor);
    }

private:
    COLORREF m_patColor = OptionDefaults::kPatColor;
    COLORREF m_activePatColor = OptionDefaults::kActivePatColor;
    COLORREF m_selectPatColor = OptionDefaults::kSelectPatColor;
    COLORREF m_ctrlPtColor = OptionDefaults::kCtrlPtColor;
    COLORREF m_disabledToolColor = OptionDefaults::kDisabledToolColor;
    COLORREF m_cutDirColor = OptionDefaults::kCutDirColor;
    COLORREF m_endCutPtColor = OptionDefaults::kEndCutPtColor;
    COLORREF m_leadColor = OptionDefaults::kLeadColor;
    COLORREF m_microJointColor = OptionDefaults::kMicroJointColor;
    COLORREF m_cornerColor = OptionDefaults::kCornerColor;
    int m_showCutDir = OptionDefaults::kShowCutDir;
    int m_showEndCutPt = OptionDefaults::kShowEndCutPt;
    int m_showLead = OptionDefaults::kShowLead;
    int m_showMicroJoint = OptionDefaults::kShowMicroJoint;
    int m_showCorner = OptionDefaults::kShowCorner;
    int m_flagOpenPath = OptionDefaults::kFlagOpenPath;
    COLORREF m_cursorColor = OptionDefaults::kCursorColor;
    int m_overTravelSwitch = OptionDefaults::kOverTravelSwitch;
    COLORREF m_limitColor = OptionDefaults::kLimitColor;
    OwnedCopy<FontParam> m_partNoFont{OptionDefaults::PartNoFont()};
    COLORREF m_guideColor = OptionDefaults::kGuideColor;
    COLORREF m_seqColor = OptionDefaults::kSeqColor;
    COLORREF m_simulateColor = OptionDefaults::kSimulateColor;
    int m_simulateSpeed = OptionDefaults::kSimulateSpeed;
    COLORREF m_movePtColor = OptionDefaults::kMovePtColor;
    COLORREF m_chainPathColor = OptionDefaults::kChainPathColor;
};

} // namespace Quorvant
