/*
 * Builds polygon sheets, moves them to the origin and deep-copies them. The outer loop may be
 * missing and a region pointer may be empty, so each is tested before it is used.
 */
#include "materiallib/PolygonMaterial.h"

#include "geometrybase/Matrix2D.h"
#include "geometrybase/Vector2D.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PolygonMaterial::PolygonMaterial(int64_t thicknessId, const std::string& name, int remnant, double width,
                                 double height, int totalNum, int availableNum)
{
    // GetID returns the id this object already has, so Assign writes it back unchanged.
    Assign(GetID(), thicknessId, name, remnant, width, height, totalNum, availableNum, std::string());
}

PolygonMaterial::PolygonMaterial(int64_t id, int64_t thicknessId, const std::string& name, int remnant,
                                 double width, double height, int totalNum, int availableNum,
                                 const std::string& comment)
{
    Assign(id, thicknessId, name, remnant, width, height, totalNum, availableNum, comment);
}

Rect2D PolygonMaterial::GetOuterRect() const
{
    return m_outerLoop ? m_outerLoop->GetRectBox() : Rect2D();
}

void PolygonMaterial::AdjustToOrigin()
{
    if (!m_outerLoop)
        return;
    // Taken before anything moves: a corner at (20, -5) gives a shift of (-20, 5). Loop and
    // regions share that one shift and so keep their relative places. They are changed in place,
    // so copies of this size that share them move too.
    const Point2D corner = m_outerLoop->GetRectBox().GetLeftBottomPt();
    Matrix2D move;
    move.Transfer(Vector2D(-corner.X(), -corner.Y()));
    m_outerLoop->Transform(move);
    for (const LineArc2DListPtr& region : m_regions) {
        if (region)
            region->Transform(move);
    }
}

IDataPtr PolygonMaterial::Clone() const
{
    auto copy = boost::make_shared<PolygonMaterial>();
    copy->CopyFieldsFrom(*this);
    if (m_outerLoop)
        copy->m_outerLoop = m_outerLoop->Clone();
    // An empty pointer is copied as an empty entry, so region indexes match the source.
    for (const LineArc2DListPtr& region : m_regions)
        copy->m_regions.push_back(region ? region->Clone() : LineArc2DListPtr());
    return copy;
}

} // namespace Quorvant
