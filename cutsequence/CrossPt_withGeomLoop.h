#pragma once
// One crossing of a line with a loop of a geometric-loop map (the loop's key, the part
// instance id, and the point), and the crossings of one line in order along it.
#include "geometrybase/Point2D.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class CrossPt_withGeomLoop {
public:
    CrossPt_withGeomLoop(int64_t key, const Point2D& pt) : m_key(key), m_pt(pt) {}

    int64_t GetGeomLoopID() const { return m_key; }
    const Point2D& GetCrossPt() const { return m_pt; }

private:
    int64_t m_key;
    Point2D m_pt;
};

using CrossPt_withGeomLoopPtr = boost::shared_ptr<CrossPt_withGeomLoop>;

class CrossPtList_withGeomLoop : public std::vector<CrossPt_withGeomLoopPtr> {
public:
    using std::vector<CrossPt_withGeomLoopPtr>::vector;
};

using CrossPtList_withGeomLoopPtr = boost::shared_ptr<CrossPtList_withGeomLoop>;

} // namespace Quorvant
