/*
 * Holds the remnant lines and makes deep copies of them, and reads the sequence's two end points
 * from the outer lines of the list.
 */
#include "cutsequence/RemnantLineSequence.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

RemnantLineSequence::RemnantLineSequence() : m_cutLines(boost::make_shared<Line2DList>()) {}

IDataPtr RemnantLineSequence::Clone() const
{
    auto copy = boost::make_shared<RemnantLineSequence>();
    copy->CopyTracePtsFrom(*this);
    // A null entry is copied as null, which keeps the positions in the list; a null list becomes
    // the empty one made by the constructor.
    if (m_cutLines)
        for (const boost::shared_ptr<Line2D>& line : *m_cutLines)
            copy->m_cutLines->push_back(line ? boost::make_shared<Line2D>(*line) : boost::shared_ptr<Line2D>());
    return copy;
}

Point2D RemnantLineSequence::GetFirstCutPt() const
{
    if (!m_cutLines || m_cutLines->empty() || !m_cutLines->front())
        return Point2D();
    return m_cutLines->front()->GetStartPoint();
}

Point2D RemnantLineSequence::GetLastCutPt() const
{
    if (!m_cutLines || m_cutLines->empty() || !m_cutLines->back())
        return Point2D();
    return m_cutLines->back()->GetEndPoint();
}

} // namespace Quorvant
