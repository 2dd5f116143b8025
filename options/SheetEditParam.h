#pragma once
// The sheet-edit parameters: the steps of the keyboard nudge and rotation, the intersection
// check and distance detection switches, the distances of placing and pushing parts on a
// sheet, polygon smoothing (handed to the polygon processor at start-up) and the sequence
// editor's loop-capture distance. The sheet layout and the sequence editor read them at every
// use and never write them.
#include "options/OptionDefaults.h"

namespace Quorvant {

class SheetEditParam {
public:
    // Ctrl+arrow keys: the nudge of the selection.
    double GetMoveStep() const { return m_moveStep; }
    void SetMoveStep(double step) { m_moveStep = step; }
    // + and − keys, in degrees (+ clockwise).
    double GetRotateStep() const { return m_rotateStep; }
    void SetRotateStep(double degrees) { m_rotateStep = degrees; }
    // Non-zero: intersecting parts are highlighted in red after an edit and the user is warned.
    int IsCheckIntersection() const { return m_checkIntersection; }
    void IsCheckIntersection(int check) { m_checkIntersection = check; }
    // Non-zero: distance detection while carrying placements.
    int IsEnableDistDetect() const { return m_enableDistDetect; }
    void IsEnableDistDetect(int enable) { m_enableDistDetect = enable; }
    // Non-zero: the arrow-key push detects a common edge.
    int IsDetectCommonEdge() const { return m_detectCommonEdge; }
    void IsDetectCommonEdge(int detect) { m_detectCommonEdge = detect; }
    double GetSheetMargin() const { return m_sheetMargin; }
    void SetSheetMargin(double margin) { m_sheetMargin = margin; }
    double GetPartDistance() const { return m_partDistance; }
    void SetPartDistance(double distance) { m_partDistance = distance; }
    // Carried placements stick within this range and are released beyond the escape distance.
    double GetStickDistance() const { return m_stickDistance; }
    void SetStickDistance(double distance) { m_stickDistance = distance; }
    double GetEscapeDistance() const { return m_escapeDistance; }
    void SetEscapeDistance(double distance) { m_escapeDistance = distance; }
    // Non-zero: polygons are smoothed at the rate below.
    int GetSmoothSwitch() const { return m_smoothSwitch; }
    void SetSmoothSwitch(int on) { m_smoothSwitch = on; }
    double GetSmoothRate() const { return m_smoothRate; }
    void SetSmoothRate(double rate) { m_smoothRate = rate; }
    // The sequence editor's loop capture: how near the cursor a loop must lie to be taken, in
    // pixels (turned into a world length at the current zoom at every use).
    int GetLoopCaptureDistance() const { return m_loopCaptureDistance; }
    void SetLoopCaptureDistance(int pixels) { m_loopCaptureDistance = pixels; }

    static constexpr const char* kGroupName = "SheetEditParam";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("MoveStep", self.m_moveStep);
        visit("RotateStep", self.m_rotateStep);
        visit("CheckIntersection", self.m_checkIntersection);
        visit("EnableDistDetect", self.m_enableDistDetect);
        visit("DetectCommonEdge", self.m_detectCommonEdge);
        visit("SheetMargin", self.m_sheetMargin);
        visit("PartDistance", self.m_partDistance);
        visit("StickDistance", self.m_stickDistance);
        visit("EscapeDistance", self.m_escapeDistance);
        visit("SmoothSwitch", self.m_smoothSwitch);
        visit("SmoothRate", self.m_smoothRate);
        visit("LoopCaptureDistance", self.m_loopCaptureDistance);
    }

private:
    double m_moveStep = OptionDefaults::kMoveStep;
    double m_rotateStep = OptionDefaults::kRotateStep;
    int m_checkIntersection = OptionDefaults::kCheckIntersection;
    int m_enableDistDetect = OptionDefaults::kEnableDistDetect;
    int m_detectCommonEdge = OptionDefaults::kDetectCommonEdge;
    double m_sheetMargin = OptionDefaults::kSheetMargin;
    double m_partDistance = OptionDefaults::kPartDistance;
    double m_stickDistance = OptionDefaults::kStickDistance;
    double m_escapeDistance = OptionDefaults::kEscapeDistance;
    int m_smoothSwitch = OptionDefaults::kSmoothSwitch;
    double m_smoothRate = OptionDefaults::kSmoothRate;
    int m_loopCaptureDistance = OptionDefaults::kLoopCaptureDistance;
};

} // namespace Quorvant
