#pragma once
// The extension interface of the standard hole shapes (circle, rectangle, obround, ...).
#include "geometryfeature/IPattern.h"

namespace Quorvant {

class IStdPattern : public virtual IPattern {
public:
    ~IStdPattern() override = default;

    // The point about which the shape is symmetric.
    virtual Point2D GetSymmetryPt() const = 0;
    // Moves the outline inward by d when shrink is non-zero, outward otherwise. 1 when
    // applied; 0, with the shape unchanged, when the shape refuses.
    virtual int OffsetStdPat(int shrink, double d) = 0;

protected:
    IStdPattern() = default;
    IStdPattern(const IStdPattern&) = default;
    IStdPattern& operator=(const IStdPattern&) { return *this; }
};

using IStdPatternPtr = boost::shared_ptr<IStdPattern>;

} // namespace Quorvant
