#pragma once
// The cached bounding rectangle and line-arc expansion of a loop, filled by the loop-cache
// computation. Copies copy the rectangle and share the list.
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
    void SetLoopLineArc2Ds(boost::shared_ptr<LineArc2DList> list) { m_lineArcs = std::move(list); }

private:
    Rect2D m_rect;
    boost::shared_ptr<LineArc2DList> m_lineArcs;
};

using PatternLoopCachePtr = boost::shared_ptr<PatternLoopCache>;

// The line-arc list of an array loop's cache holds its copies one after another: element e
// (e > 0) begins a new copy where it does not start at the end of the element before.
inline bool StartsArrayCopy(const LineArc2DList& curves, size_t e)
{
    return e > 0 && curves[e] && curves[e - 1] && !curves[e]->GetStartPoint().IsEqual(curves[e - 1]->GetEndPoint(), 1e-4);
}

} // namespace Quorvant
