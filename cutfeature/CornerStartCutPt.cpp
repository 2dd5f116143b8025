/*
 * Builds and clones a start point on a joint. Both sides are stored as the caller gives them, so
 * the caller must see that they name the same point.
 */
#include "cutfeature/CornerStartCutPt.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CornerStartCutPt::CornerStartCutPt(int64_t patternID, const PatternPosition& position, int64_t secondPatternID,
                                   const PatternPosition& secondPosition, int follow)
    : CornerStartCutPt(patternID, position, secondPatternID, secondPosition, 0.0, follow)
{
}

CornerStartCutPt::CornerStartCutPt(int64_t patternID, const PatternPosition& position, int64_t secondPatternID,
                                   const PatternPosition& secondPosition, double overCut, int follow)
    : PatternLoopStartCutPtBase(patternID, position), m_overCut(overCut), m_secondPatternID(secondPatternID),
      m_secondPosition(secondPosition), m_follow(follow)
{
}

IDataPtr CornerStartCutPt::Clone() const
{
    // Goes through the six-argument constructor to carry the over-cut across. A field added to the
    // class must be passed on here too, or clones would hold its default.
    return boost::make_shared<CornerStartCutPt>(GetStartPatternID(), GetPatternPosition(), m_secondPatternID,
                                                m_secondPosition, m_overCut, m_follow);
}

} // namespace Quorvant
