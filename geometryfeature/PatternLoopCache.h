#pragma once
// The cached bounding rectangle and line-arc expansion of a loop, filled by the loop-cache
// computation. Copies copy the rectangle and share the list. A loop of one pattern lists the
// pattern's own list (its elements as they stand, in one object): the list is then the
// pattern's, and the next computation makes the loop a list of its own rather than refill it.
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Rect2D.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PatternLoopCache {
public:
    // An all-zero rectangle and a new empty list.
    PatternLoopCache() : m_lineArcs(boost::make_shared<LineArc2DList>()) {}
    PatternLoopCache(const PatternLoopCache&) = default;
    PatternLoopCache& operator=(const PatternLoopCache&) = default;

    const Rect2D& GetLoopRect() const { return m_rect; }
    void SetLoopRect(const Rect2D& rect) { m_rect = rect; }
    boost::shared_ptr<LineArc2DList> GetLoopLineArc2Ds() const { return m_lineArcs; }
    void SetLoopLineArc2Ds(boost::shared_ptr<LineArc2DList> list)
    {
        m_lineArcs = std::move(list);
        m_patterns = false;
    }
    // The list of the loop's one pattern's cache, listed as it stands.
    void SharePatternList(boost::shared_ptr<LineArc2DList> list)
    {
        m_lineArcs = std::move(list);
        m_patterns = true;
    }
    // Whether the list is a pattern's (SharePatternList): nothing may refill it for the loop.
    bool ListIsPatterns() const { return m_patterns; }

private:
    Rect2D m_rect;
    boost::shared_ptr<LineArc2DList> m_lineArcs;
    bool m_patterns = false;
};

using PatternLoopCachePtr = boost::shared_ptr<PatternLoopCache>;

// The line-arc list of an array loop's cache holds its copies one after another: element e
// (e > 0) begins a new copy where it does not start at the end of the element before.
inline bool StartsArrayCopy(const LineArc2DList& curves, size_t e)
{
    return e > 0 && curves[e] && curves[e - 1] && !curves[e]->GetStartPoint().IsEqual(curves[e - 1]->GetEndPoint(), 1e-4);
}

} // namespace Quorvant
