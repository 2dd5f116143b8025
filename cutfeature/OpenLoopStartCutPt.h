#pragma once
// The start-cut point of an open loop (kind 1): one of its two ends. An open loop is cut
// from that end to the other, without over-cut.
#include "cutfeature/PatternLoopStartCutPtBase.h"

namespace Quorvant {

class OpenLoopStartCutPt : public PatternLoopStartCutPtBase {
public:
    OpenLoopStartCutPt() = default;
    OpenLoopStartCutPt(int64_t patternID, const PatternPosition& position)
        : PatternLoopStartCutPtBase(patternID, position)
    {
    }
    OpenLoopStartCutPt(const OpenLoopStartCutPt& other) = default;
    OpenLoopStartCutPt& operator=(const OpenLoopStartCutPt& other) = default;
    ~OpenLoopStartCutPt() override = default;

    StartCutPtType GetStartCutPtType() const override { return START_CUT_PT_OPEN_LOOP; }
    // A new point (new id) on the same pattern and position.
    IDataPtr Clone() const override;
};

} // namespace Quorvant
