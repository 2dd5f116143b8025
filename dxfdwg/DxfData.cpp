/*
 * Holds a drawing's single entities either as records or as patterns, with m_holdsEntities telling
 * which, and its polylines as patterns. GetPatterns turns the records into patterns once and drops
 * them; after that, records are no longer looked at.
 */
#include "dxfdwg/DxfData.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DxfData::DxfData() : m_patterns(boost::make_shared<PatternList>()), m_polylines(boost::make_shared<PatternList>()) {}

PatternListPtr DxfData::GetPatterns() const
{
    if (m_holdsEntities) {
        m_patterns = m_entities.Patterns();
        m_entities.Clear();
        m_holdsEntities = false;
    }
    return m_patterns;
}

bool DxfData::Empty() const
{
    // Asks the records directly, so that the test does not convert them.
    return (m_holdsEntities ? m_entities.Empty() : m_patterns->empty()) && m_polylines->empty();
}

DrawingEntities DxfData::TakeEntities()
{
    DrawingEntities taken;
    if (m_holdsEntities)
        std::swap(taken, m_entities);
    else
        for (IPatternPtr const& p : *m_patterns)
            taken.AddPattern(p);
    m_holdsEntities = false;
    // A new list rather than a cleared one, as a caller of GetPatterns may still share the old.
    m_patterns = boost::make_shared<PatternList>();
    return taken;
}

boost::shared_ptr<LineArc2DList> DxfData::Calculate2DLineArcs() const
{
    auto all = boost::make_shared<LineArc2DList>();
    for (PatternListPtr const& list : {GetPatterns(), m_polylines}) {
        for (IPatternPtr const& p : *list) {
            LineArc2DListPtr const own = p->Calculate2DLineArcs();
            if (own)
                all->insert(all->end(), own->begin(), own->end());
        }
    }
    return all;
}

} // namespace Quorvant
