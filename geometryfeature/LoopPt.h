#pragma once
// A point on a loop with the index of the loop node on whose pattern it lies.
#include "geometrybase/Point2D.h"

namespace Quorvant {

class LoopPt {
public:
    // Point (0, 0); the node index is -1 until the caller sets it.
    LoopPt() = default;
    LoopPt(Point2D const& point, int nodeIndex) : m_point(point), m_nodeIndex(nodeIndex) {}

    Point2D GetLoopPt() const { return m_point; }
    void SetLoopPt(Point2D const& point) { m_point = point; }
    int GetNodeIndex() const { return m_nodeIndex; }
    void SetNodeIndex(int nodeIndex) { m_nodeIndex = nodeIndex; }

private:
    Point2D m_point;
    int m_nodeIndex = -1;
};

} // namespace Quorvant
