#pragma once
// The cached expansion of a pattern into lines and arcs, with its bounding rectangle. Only
// UpdateCache of the pattern fills it. Copies copy the rectangle and share the list. The empty
// list of a cache not filled yet is made when it is first asked for or copied: UpdateCache
// sets a list of its own, so a pattern filled at once never makes it.
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Rect2D.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PatternCache {
public:
    // An all-zero rectangle and an empty list.
    PatternCache() = default;
    PatternCache(const PatternCache& other) : m_rect(other.m_rect), m_lineArcs(other.GetLineArc2DList()) {}
    PatternCache& operator=(const PatternCache& other)
    {
        m_rect = other.m_rect;
        m_lineArcs = other.GetLineArc2DList();
        return *this;
    }

    const Rect2D& GetRect() const { return m_rect; }
    void SetRect(const Rect2D& rect) { m_rect = rect; }
    // The expansion in the pattern's own direction; a PatternPosition indexes it.
    boost::shared_ptr<LineArc2DList> GetLineArc2DList() const
    {
        if (!m_lineArcs)
            m_lineArcs = boost::make_shared<LineArc2DList>();
        return m_lineArcs;
    }
    void SetLineArc2DList(boost::shared_ptr<LineArc2DList> list) { m_lineArcs = std::move(list); }
    // The list, when it is there and this cache is the only holder of it (nobody else sees it
    // change when it is filled again in place); null otherwise.
    LineArc2DList* SoleList() const { return m_lineArcs && m_lineArcs.use_count() == 1 ? m_lineArcs.get() : nullptr; }

private:
    Rect2D m_rect;
    mutable boost::shared_ptr<LineArc2DList> m_lineArcs; // empty until asked for or set
};

using PatternCachePtr = boost::shared_ptr<PatternCache>;

} // namespace Quorvant
