/*
 * Builds a part record whose 63-bit random id is never negative and not checked for uniqueness.
 */
#include "geometrybase/NestPolyInfo.h"

#include "utility/RandomGen.h"

namespace Quorvant {

NestPolyInfo::NestPolyInfo(boost::shared_ptr<Polygon2D> poly, Rect2D const& rect)
    : NestPoly(std::move(poly)), PolyRect(rect), ID(static_cast<std::int64_t>(RandomGen::genrand64_int63()))
{
}

} // namespace Quorvant
