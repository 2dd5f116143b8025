#pragma once
// A start-cut point on one pattern of a closed loop (kind 0), with the over-cut (the signed
// length by which cutting runs on past the point, or stops before it) and whether the loop
// is cut in its own direction. A default point has over-cut 0 and follow flag 0.
#include "cutfeature/PatternLoopStartCutPtBase.h"

namespace Quorvant {

class GeometryStartCutPt : public PatternLoopStartCutPtBase {
public:
    GeometryStartCutPt() = default;
    // Over-cut 0.
    GeometryStartCutPt(int64_t patternID, const PatternPosition& position, int follow);
    GeometryStartCutPt(int64_t patternID, const PatternPosition& position, double overCut, int follow);
    GeometryStartCutPt(const GeometryStartCutPt& other) = default;
    GeometryStartCutPt& operator=(const GeometryStartCutPt& other) = default;
    ~GeometryStartCutPt() override = default;

    StartCutPtType GetStartCutPtType() const override { return START_CUT_PT_GEOMETRY; }
    // A new point (new id) with every value of this one.
    IDataPtr Clone() const override;

    double GetOverCut() const { return m_overCut; }
    void SetOverCut(double overCut) { m_overCut = overCut; }
    int GetIsFollowPatternLoopDirection() const { return m_follow; }
    // Sets the follow flag (the setter keeps the getter's name).
    void GetIsFollowPatternLoopDirection(int follow) { m_follow = follow; }

private:
    double m_overCut = 0.0;
    int m_follow = 0;
};

} // namespace Quorvant
