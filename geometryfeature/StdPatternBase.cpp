/*
 * Defines construction, copying and destruction for StdPatternBase; assignment leaves the copying
 * to PatternBase and returns this object.
 */
#include "geometryfeature/StdPatternBase.h"

namespace Quorvant {

StdPatternBase::StdPatternBase() = default;

StdPatternBase::StdPatternBase(const StdPatternBase& other) = default;

StdPatternBase& StdPatternBase::operator=(const StdPatternBase& other)
{
    PatternBase::operator=(other);
    return *this;
}

StdPatternBase::~StdPatternBase() = default;

} // namespace Quorvant
