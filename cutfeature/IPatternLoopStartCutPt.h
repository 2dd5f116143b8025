#pragma once
// Where on its loop a cut begins and ends: a pattern of the loop (by data id) and a position
// on that pattern, never coordinates. The kinds: on one pattern of a closed loop, on the
// joint of two patterns, at an end of an open loop.
#include "basedata/IData.h"
#include "cutfeature/StartCutPtType.h"
#include "geometryfeature/PatternPosition.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class IPatternLoopStartCutPt : public virtual IData {
public:
    ~IPatternLoopStartCutPt() override = default;

    virtual StartCutPtType GetStartCutPtType() const = 0;
    virtual void SetStartPatternID(int64_t patternID) = 0;
    virtual int64_t GetStartPatternID() const = 0;
    virtual void SetPatternPosition(const PatternPosition& position) = 0;
    virtual const PatternPosition& GetPatternPosition() const = 0;

protected:
    IPatternLoopStartCutPt() = default;
    IPatternLoopStartCutPt(const IPatternLoopStartCutPt&) = default;
    IPatternLoopStartCutPt& operator=(const IPatternLoopStartCutPt&) { return *this; }
};

using IPatternLoopStartCutPtPtr = boost::shared_ptr<IPatternLoopStartCutPt>;

} // namespace Quorvant
