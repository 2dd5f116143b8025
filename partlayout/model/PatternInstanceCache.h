#pragma once
// The lines and arcs of one pattern of a loop instance on the sheet and their box. Copies
// share the list.
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Rect2D.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

class PatternInstanceCache {
public:
    PatternInstanceCache() : m_lineArcs(boost::make_shared<LineArc2DList>()) {}
    PatternInstanceCache(const PatternInstanceCache&) = default;
    PatternInstanceCache& operator=(const PatternInstanceCache&) = default;

    void SetRect(const Rect2D& rect) { m_rect = rect; }
    Rect2D& GetRect() { return m_rect; }
    const Rect2D& GetRect() const { return m_rect; }
    void SetLineArc2DList(boost::shared_ptr<LineArc2DList> lineArcs) { m_lineArcs = std::move(lineArcs); }
    boost::shared_ptr<LineArc2DList> GetLineArc2DList() const { return m_lineArcs; }

private:
    Rect2D m_rect;
    boost::shared_ptr<LineArc2DList> m_lineArcs;
};

using PatternInstanceCachePtr = boost::shared_ptr<PatternInstanceCache>;

} // namespace Quorvant
