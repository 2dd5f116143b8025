#pragma once
// A start-cut point on the joint of two patterns (kind 2), or of two elements of one pattern
// (a corner of a rectangle hole: both ids equal). The base's pattern and position name one
// side of the joint, the second pattern and position the same point on the other. Over-cut
// and follow flag as for GeometryStartCutPt. A default point has second id -1, over-cut 0
// and follow flag 0.
#include "cutfeature/PatternLoopStartCutPtBase.h"

namespace Quorvant {

class CornerStartCutPt : public PatternLoopStartCutPtBase {
public:
    CornerStartCutPt() = default;
    // Over-cut 0.
    CornerStartCutPt(int64_t patternID, const PatternPosition& position, int64_t secondPatternID,
                     const PatternPosition& secondPosition, int follow);
    CornerStartCutPt(int64_t patternID, const PatternPosition& position, int64_t secondPatternID,
                     const PatternPosition& secondPosition, double overCut, int follow);
    CornerStartCutPt(const CornerStartCutPt& other) = default;
    CornerStartCutPt& operator=(const CornerStartCutPt& other) = default;
    ~CornerStartCutPt() override = default;

    StartCutPtType GetStartCutPtType() const override { return START_CUT_PT_CORNER; }
    // A new point (new id) with every value of this one.
    IDataPtr Clone() const override;

    double GetOverCut() const { return m_overCut; }
    void SetOverCut(double overCut) { m_overCut = overCut; }
    int64_t GetSecondPatID() const { return m_secondPatternID; }
    void SetSecondPatID(int64_t patternID) { m_secondPatternID = patternID; }
    PatternPosition GetSecondPatPos() const { return m_secondPosition; }
    void SetSecondPatPos(const PatternPosition& position) { m_secondPosition = position; }
    int GetIsFollowPatternLoopDirection() const { return m_follow; }
    // Sets the follow flag (the setter keeps the getter's name).
    void GetIsFollowPatternLoopDirection(int follow) { m_follow = follow; }

private:
    double m_overCut = 0.0;
    int64_t m_secondPatternID = -1;
    PatternPosition m_secondPosition;
    int m_follow = 0;
};

} // namespace Quorvant
