#pragma once
// The pattern id and position that every start-cut point kind has. A default-constructed
// point names no pattern (id -1) at no element (index -1, fraction 0). Copies keep the
// identity.
#include "basedata/QvData.h"
#include "cutfeature/IPatternLoopStartCutPt.h"

namespace Quorvant {

class PatternLoopStartCutPtBase : public QvData, public IPatternLoopStartCutPt {
public:
    PatternLoopStartCutPtBase() = default;
    PatternLoopStartCutPtBase(int64_t patternID, const PatternPosition& position)
        : m_patternID(patternID), m_position(position)
    {
    }
    PatternLoopStartCutPtBase(const PatternLoopStartCutPtBase& other) = default;
    PatternLoopStartCutPtBase& operator=(const PatternLoopStartCutPtBase& other) = default;
    ~PatternLoopStartCutPtBase() override = default;

    void SetStartPatternID(int64_t patternID) override { m_patternID = patternID; }
    int64_t GetStartPatternID() const override { return m_patternID; }
    void SetPatternPosition(const PatternPosition& position) override { m_position = position; }
    const PatternPosition& GetPatternPosition() const override { return m_position; }

private:
    int64_t m_patternID = -1;
    PatternPosition m_position;
};

} // namespace Quorvant
