/*
 * Manages the trace points and their state, making the list afresh where a copy needs one.
 */
#include "cutsequence/CutSequenceBase.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutSequenceBase::CutSequenceBase() : m_tracePts(boost::make_shared<Point2DList>()) {}

void CutSequenceBase::ClearTracePts()
{
    // Empties the shared list itself, so any other holder of it sees the points go too.
    if (m_tracePts)
        m_tracePts->clear();
    m_tracePtState = 0;
}

void CutSequenceBase::CopyTracePtsFrom(const ICutSequence& source)
{
    boost::shared_ptr<Point2DList> const from = source.GetTracePts();
    if (!from)
        return;
    if (!m_tracePts)
        m_tracePts = boost::make_shared<Point2DList>();
    m_tracePts->insert(m_tracePts->end(), from->begin(), from->end());
}

} // namespace Quorvant
