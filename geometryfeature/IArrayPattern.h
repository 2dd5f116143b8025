#pragma once
// The extension interface of the array patterns: n translated copies of a control pattern.
// Consumers take the first instance as a real pattern and the repeat data as the n - 1
// transforms to the further instances, in the array's instance order.
#include "geometrybase/RepeatData.h"
#include "geometryfeature/IPattern.h"

namespace Quorvant {

class IArrayPattern : public virtual IPattern {
public:
    ~IArrayPattern() override = default;

    // The target of the first relation of kind 100, or empty.
    virtual IPatternPtr GetControlPat() const = 0;
    // Replaces the first relation of kind 100 by one to pattern. The pattern's own
    // SetBeControlPat is a separate call.
    virtual void SetControlPat(IPatternPtr pattern) = 0;
    virtual IPatternPtr GetFirstInst() const = 0;
    virtual Matrix2D GetFirstInstMat() const = 0;
    virtual boost::shared_ptr<RepeatData> GetRepeatData() const = 0;
    // Offsets the shape of every instance, as IStdPattern::OffsetStdPat.
    virtual int OffsetArrayPat(int shrink, double d) = 0;

protected:
    IArrayPattern() = default;
    IArrayPattern(const IArrayPattern&) = default;
    IArrayPattern& operator=(const IArrayPattern&) { return *this; }
};

using IArrayPatternPtr = boost::shared_ptr<IArrayPattern>;

} // namespace Quorvant
