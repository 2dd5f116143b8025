#pragma once

#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

// One placed part as the remnant calculations see it: its outer contour in sheet
// coordinates, its bounding rectangle (supplied, not recomputed) and an id drawn at
// construction; copies keep the id.
class NestPolyInfo {
public:
    NestPolyInfo(boost::shared_ptr<Polygon2D> poly, Rect2D const& rect);

    boost::shared_ptr<Polygon2D> GetNestPoly() const { return NestPoly; }
    void SetNestPoly(boost::shared_ptr<Polygon2D> poly) { NestPoly = std::move(poly); }
    Rect2D const& GetPolyRect() const { return PolyRect; }
    void SetPolyRect(Rect2D const& r) { PolyRect = r; }
    std::int64_t GetID() const { return ID; }

private:
    boost::shared_ptr<Polygon2D> NestPoly;
    Rect2D PolyRect;
    std::int64_t ID;
};

using NestPolyInfoList = std::vector<boost::shared_ptr<NestPolyInfo>>;

} // namespace Quorvant
