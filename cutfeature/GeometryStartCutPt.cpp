/*
 * Builds and clones a start point on a single pattern; both constructors only store their
 * arguments.
 */
#include "cutfeature/GeometryStartCutPt.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

GeometryStartCutPt::GeometryStartCutPt(int64_t patternID, const PatternPosition& position, int follow)
    : PatternLoopStartCutPtBase(patternID, position), m_follow(follow)
{
}

GeometryStartCutPt::GeometryStartCutPt(int64_t patternID, const PatternPosition& position, double overCut, int follow)
    : PatternLoopStartCutPtBase(patternID, position), m_overCut(overCut), m_follow(follow)
{
}

IDataPtr GeometryStartCutPt::Clone() const
{
    // The pattern and position live in the base and are read through its getters; the rest comes
    // from this class.
    return boost::make_shared<GeometryStartCutPt>(GetStartPatternID(), GetPatternPosition(), m_overCut, m_follow);
}

} // namespace Quorvant
