/*
 * Holds a contour as a list of shared line and arc elements and keeps it connected while pieces
 * are appended. The append methods turn the new piece, or a lone first element, so that the ends
 * meet within 1e-4; ClampPolygonPattern can then make those joints exact. Clone, UpdateFrom and
 * Calculate2DLineArcs work on deep copies, while the cache methods and appending share the element
 * objects, so a change made in place shows wherever they are held. The accessors for the two end
 * points need at least one element.
 */
#include "geometryfeature/PolygonPattern.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "utility/DebugWarner.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The two differences add up: points 0.00006 apart in both x and y give 0.00012 and do not
// coincide, although the straight distance is only about 0.000085.
bool Coincide(Point2D const& a, Point2D const& b)
{
    return a.IsEqual(b, 1e-4);
}

// Whether a piece running from start to end touches the element q at either end, the pairs
// tested as the appending rules list them.
bool Touches(ILineArc2D const& q, Point2D const& start, Point2D const& end)
{
    return Coincide(q.GetStartPoint(), start) || Coincide(q.GetStartPoint(), end) ||
           Coincide(q.GetEndPoint(), start) || Coincide(q.GetEndPoint(), end);
}

} // namespace

PolygonPattern::PolygonPattern() : m_elements(boost::make_shared<LineArc2DList>()) {}

// A null list is replaced by an empty one, because the methods use m_elements without testing it.
PolygonPattern::PolygonPattern(LineArc2DListPtr elements)
    : m_elements(elements ? std::move(elements) : boost::make_shared<LineArc2DList>())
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
    // Tested before the chain is read, so a point that is not finite is ignored even on an empty
    // chain, where a finite one raises.
    if (!IsFinite(pt))
        return;
    boost::shared_ptr<ILineArc2D> const& first = m_elements->at(0);
    if (first->GetType() == LINE_2D) {
        // The end is read before the start moves and is put back afterwards, so the line keeps it
        // whatever SetStartPoint does to the rest of the line.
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
        // The list is searched as it grows, so a joint gives one point: a closed square of four
        // lines adds four points to an empty list, its last end being found as the first start.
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

LineArc2DListPtr PolygonPattern::CacheExpansion() const
{
    return boost::make_shared<LineArc2DList>(*m_elements);
}

bool PolygonPattern::RefillExpansion(LineArc2DList& list) const
{
    list.assign(m_elements->begin(), m_elements->end());
    return true;
}

// The chain pointer is replaced, not the list behind it: copies of this pattern and callers of
// GetConnectedLineArc2Ds keep the old list. A null pattern or another kind changes nothing.
void PolygonPattern::UpdateFrom(IPatternPtr const& other)
{
    PolygonPatternPtr poly = boost::dynamic_pointer_cast<PolygonPattern>(other);
    if (poly)
        m_elements = poly->m_elements->Clone();
}

// The comparison is tied to the starting point: a closed outline through the same corners that
// begins at a different one gives 0.
int PolygonPattern::IsDuplicate(IPatternPtr const& other) const
{
    PolygonPatternPtr poly = boost::dynamic_pointer_cast<PolygonPattern>(other);
    if (!poly || poly->m_elements->size() != m_elements->size())
        return 0;
    // Both chains are empty here, as the counts are equal; this must be settled before the end
    // points are read, which would raise.
    if (m_elements->empty())
        return 1;
    auto samePoints = [this](LineArc2DList const& theirs) {
        for (size_t i = 0; i < m_elements->size(); ++i) {
            if (!Coincide((*m_elements)[i]->GetStartPoint(), theirs[i]->GetStartPoint()))
                return false;
        }
        return Coincide(m_elements->back()->GetEndPoint(), theirs.back()->GetEndPoint());
    };
    // Reverse works in place, so a copy is turned and the other pattern stays as it is.
    LineArc2DListPtr theirs = poly->m_elements->Clone();
    bool const sameStart = Coincide(GetStartPoint_byRef(), theirs->front()->GetStartPoint());
    if (!sameStart)
        theirs->Reverse();
    if (samePoints(*theirs))
        return 1;
    // A closed outline drawn the other way round starts at the same point too.
    if (sameStart && Coincide(GetStartPoint_byRef(), GetEndPoint_byRef())) {
        // The copy is still in its original order here, since equal starts skipped the first
        // reversal.
        theirs->Reverse();
        return samePoints(*theirs) ? 1 : 0;
    }
    return 0;
}

void PolygonPattern::AddLineArc2D_2_PolygonPattern(boost::shared_ptr<ILineArc2D> const& e)
{
    if (!e)
        return;
    if (m_elements->empty()) {
        if (m_fromPolyline && m_openPolyline && Coincide(e->GetEndPoint(), m_polylineStart))
            e->Reverse();
        m_elements->push_back(e);
        return;
    }
    ILineArc2D& q = *m_elements->back();
    if (!Touches(q, e->GetStartPoint(), e->GetEndPoint()))
        return;
    // Only a lone element may be turned, as nothing is joined to its start yet. With q from (0,0)
    // to (10,0) and e from (0,0) to (0,5), q becomes (10,0) to (0,0) and e follows on.
    if (m_elements->size() == 1 && !Coincide(e->GetStartPoint(), q.GetEndPoint()) &&
        !Coincide(e->GetEndPoint(), q.GetEndPoint()))
        q.Reverse();
    // Taken after the possible reversal of q, because e has to connect to the end q has now.
    Point2D const qEnd = q.GetEndPoint();
    if (Coincide(e->GetEndPoint(), qEnd)) {
        // With both ends on q's end, the nearer one becomes the start.
        if (!Coincide(e->GetStartPoint(), qEnd) ||
            qEnd.SquareDistanceTo(e->GetStartPoint()) > qEnd.SquareDistanceTo(e->GetEndPoint()))
            e->Reverse();
    }
    // The caller's own object goes into the chain, so a reversal above is visible to the caller as
    // well.
    m_elements->push_back(e);
}

void PolygonPattern::AddLineArc2DList_2_PolygonPattern(LineArc2DListPtr const& list)
{
    if (!list || list->empty()) {
        DebugWarner::Warn(EmptyChainWarning);
        return;
    }
    // The chain's own list would hold every element twice.
    if (list == m_elements)
        return;
    auto appendAll = [this, &list] { m_elements->insert(m_elements->end(), list->begin(), list->end()); };
    if (m_elements->empty()) {
        if (m_fromPolyline && m_openPolyline && Coincide(list->back()->GetEndPoint(), m_polylineStart))
            list->Reverse();
        appendAll();
        return;
    }
    ILineArc2D& q = *m_elements->back();
    if (!Touches(q, list->front()->GetStartPoint(), list->back()->GetEndPoint()))
        return;
    if (m_elements->size() == 1 && !Coincide(list->front()->GetStartPoint(), q.GetEndPoint()) &&
        !Coincide(list->back()->GetEndPoint(), q.GetEndPoint()))
        q.Reverse();
    // There is no nearest-end rule as for a single element: a list with both its ends on q's end
    // is reversed too.
    if (Coincide(list->back()->GetEndPoint(), q.GetEndPoint()))
        list->Reverse();
    appendAll();
}

bool PolygonPattern::IsTwoOverlappedLineArc2Ds() const
{
    if (m_elements->size() != 2)
        return false;
    boost::shared_ptr<ILineArc2D> const& e0 = (*m_elements)[0];
    boost::shared_ptr<ILineArc2D> const& e1 = (*m_elements)[1];
    // (0,0) to (5,0) followed by (5,0) to (0,0) gives true; the same line twice in one direction
    // gives false.
    if (e0->GetType() == LINE_2D && e1->GetType() == LINE_2D)
        return Coincide(e1->GetEndPoint(), e0->GetStartPoint()) && Coincide(e1->GetStartPoint(), e0->GetEndPoint());
    auto a0 = boost::dynamic_pointer_cast<Arc2D>(e0);
    auto a1 = boost::dynamic_pointer_cast<Arc2D>(e1);
    if (a0 && a1)
        return a0->RunsOverSameStretch(a1, 1e-4);
    return false;
}

void PolygonPattern::ClampPolygonPattern(double tolerance)
{
    size_t const n = m_elements->size();
    if (n < 2)
        return;
    Point2D const start = GetStartPoint_byRef();
    // Decided before anything moves. A gap equal to the tolerance is closed here, though
    // IsClosedPolygon with the same tolerance would have called it open.
    bool const open = GetEndPoint_byRef().DistanceTo(start) > tolerance;
    Point2D previousEnd;
    for (size_t i = 0; i < n; ++i) {
        ILineArc2D& e = *(*m_elements)[i];
        bool const closeHere = !open && i + 1 == n;
        if (e.GetType() == LINE_2D) {
            if (i > 0) {
                // If the previous element ends at (10,0) and this line starts at (10.00005,0), the
                // start moves to (10,0) and the saved end is restored, so the error is not carried
                // along the chain.
                Point2D const end = e.GetEndPoint();
                e.SetStartPoint(previousEnd);
                e.SetEndPoint(end);
            }
            if (closeHere)
                e.SetEndPoint(start);
        } else {
            if (i > 0)
                e.SetStartPoint(previousEnd);
            if (closeHere)
                e.SetEndPoint(start);
        }
        // Read back from the element after its changes, so the next one starts where this one
        // really ends, also when SetStartPoint has shifted an arc's end.
        previousEnd = e.GetEndPoint();
    }
}

bool PolygonPattern::IsClosedPolygon(double tolerance) const
{
    if (m_elements->empty())
        return false;
    // With tolerance 0 even an exactly closed chain gives false, because the comparison is strict.
    return GetEndPoint_byRef().DistanceTo(GetStartPoint_byRef()) < tolerance;
}

int PolygonPattern::Accept(IPatternVisitorPtr const& visitor)
{
    // shared_from_this needs the pattern to be owned by a shared_ptr already; a pattern on the
    // stack would raise here.
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr PolygonPattern::Clone() const
{
    return boost::make_shared<PolygonPattern>(m_elements->Clone());
}

DataProperty PolygonPattern::GetProperty() const
{
    DataProperty props;
    props.AddProperty(TypeItem(GeometryText::Line));
    props.AddProperty(NumberItem(GeometryText::Length, m_elements->GetTotalLength()));
    return props;
}

} // namespace Quorvant
