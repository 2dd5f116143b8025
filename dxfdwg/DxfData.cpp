#include "dxfdwg/DxfData.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DxfData::DxfData() : m_patterns(boost::make_shared<PatternList>()), m_polylines(boost::make_shared<PatternList>()) {}

boost::shared_ptr<LineArc2DList> DxfData::Calculate2DLineArcs() const
{
    auto all = boost::make_shared<LineArc2DList>();
    for (PatternListPtr const& list : {m_patterns, m_polylines}) {
        for (IPatternPtr const& p : *list) {
            LineArc2DListPtr const own = p->Calculate2DLineArcs();
            if (own)
                all->insert(all->end(), own->begin(), own->end());
        }
    }
    return all;
}

} // namespace Quorvant
