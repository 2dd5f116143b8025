#include "geometryfeature/PolygonPattern.h"

#include "geometrybase/Line2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"

namespace Quorvant {

PolygonPattern::PolygonPattern() : m_elements(new LineArc2DList) {}

PolygonPattern::PolygonPattern(LineArc2DListPtr elements)
    : m_elements(elements ? std::move(elements) : LineArc2DListPtr(new LineArc2DList))
{
}

PolygonPattern::PolygonPattern(const PolygonPattern& other) = default;

PolygonPattern& PolygonPattern::operator=(const PolygonPattern& other) = default;

PolygonPattern::~PolygonPattern() = default;

Point2D const& PolygonPattern::GetStartPoint_byRef() const
{
    return m_elements->at(0)->GetStartPoint();
}

Point2D const& PolygonPattern::GetEndPoint_byRef() const
{
    return m_elements->at(m_elements->size() - 1)->GetEndPoint();
}

void PolygonPattern::SetStartPoint(Point2D const& pt)
{
    if (!IsFinite(pt))
        return;
    boost::shared_ptr<ILineArc2D> const& first = m_elements->at(0);
    if (first->GetType() == LINE_2D) {
        Point2D const end = first->GetEndPoint();
        first->SetStartPoint(pt);
        first->SetEndPoint(end);
    } else {
        first->SetStartPoint(pt);
    }
}

void PolygonPattern::SetEndPoint(Point2D const& pt)
{
    if (!IsFinite(pt))
        return;
    m_elements->at(m_elements->size() - 1)->SetEndPoint(pt);
}

void PolygonPattern::GetSnapPoints(Point2DList& pts) const
{
    for (boost::shared_ptr<ILineArc2D> const& e : *m_elements) {
        if (!pts.IsExist(e->GetStartPoint(), 1e-4))
            pts.push_back(e->GetStartPoint());
    }
    if (!m_elements->empty() && !pts.IsExist(m_elements->back()->GetEndPoint(), 1e-4))
        pts.push_back(m_elements->back()->GetEndPoint());
}

double PolygonPattern::DistanceTo(Point2D const& pt) const
{
    return m_elements->GetClosestDis(pt);
}

LineArc2DListPtr PolygonPattern::Calculate2DLineArcs() const
{
    return m_elements->Clone();
}

void PolygonPattern::UpdateFrom(IPatternPtr const& other)
{
    PolygonPatternPtr poly = boost::dynamic_pointer_cast<PolygonPattern>(other);
    if (poly)
        m_elements = poly->m_elements->Clone();
}

int PolygonPattern::Accept(IPatternVisitorPtr const& visitor)
{
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr PolygonPattern::Clone() const
{
    return IDataPtr(new PolygonPattern(m_elements->Clone()));
}

DataProperty PolygonPattern::GetProperty() const
{
    DataProperty props;
    props.AddProperty(TypeItem(GeometryText::Line));
    props.AddProperty(NumberItem(GeometryText::Length, m_elements->GetTotalLength()));
    return props;
}

} // namespace Quorvant
