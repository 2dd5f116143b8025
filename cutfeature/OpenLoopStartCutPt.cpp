/*
 * Copies an open loop's start point by constructing a new one from its two values.
 */
#include "cutfeature/OpenLoopStartCutPt.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr OpenLoopStartCutPt::Clone() const
{
    return boost::make_shared<OpenLoopStartCutPt>(GetStartPatternID(), GetPatternPosition());
}

} // namespace Quorvant
