/*
 * Starts both lead lists empty rather than null, so they can be read before an update.
 */
#include "cutfeature/PatternLoopStartCutCache.h"

namespace Quorvant {

PatternLoopStartCutCache::PatternLoopStartCutCache()
    : m_leadInGeom(new LineArc2DList), m_leadOutGeom(new LineArc2DList)
{
}

} // namespace Quorvant
