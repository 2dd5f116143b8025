#pragma once
// The cached expansion of a pattern into lines and arcs, with its bounding rectangle. Only
// UpdateCache of the pattern fills it. Copies copy the rectangle and share the list.
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Rect2D.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PatternCache {
public:
    // An all-zero rectangle and a new empty list.
    PatternCache() : m_lineArcs(boost::make_shared<LineArc2DList>()) {}
    PatternCache(const PatternCache&) = default;
    PatternCache& operator=(const PatternCache&) = default;

    const Rect2D& GetRect() const { return m_rect; }
    void SetRect(const Rect2D& rect) { m_rect = rect; }
    // The expansion in the pattern's own direction; a PatternPosition indexes it.
    boost::shared_ptr<LineArc2DList> GetLineArc2DList() const { return m_lineArcs; }
    void SetLineArc2DList(boost::shared_ptr<LineArc2DList> list) { m_lineArcs = std::move(list); }

private:
    Rect2D m_rect;
    boost::shared_ptr<LineArc2DList> m_lineArcs;
};

using PatternCachePtr = boost::shared_ptr<PatternCache>;

} // namespace Quorvant
