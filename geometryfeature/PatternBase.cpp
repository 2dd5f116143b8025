/*
 * Holds a pattern's base point, base vector, relations and cached line and arc expansion, and
 * answers geometric queries from them. Position, closest-point and distance queries read the
 * cache, so UpdateCache must run after a geometry change before their answers follow it; snap
 * queries ask GetSnapPoints directly. Changes to the base point, base vector or cache also call
 * NoteGeometryChange, which lets the pattern lists' index notice that it is out of date.
 */
#include "geometryfeature/PatternBase.h"

#include "geometryfeature/GeometryText.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

PatternBase::PatternBase()
    : m_basePoint(0.0, 0.0), m_baseVector(1.0, 0.0), m_relations(boost::make_shared<PatternRelationList>()),
      m_cache(boost::make_shared<PatternCache>())
{
}

PatternBase::PatternBase(const PatternBase& other) = default;

PatternBase& PatternBase::operator=(const PatternBase& other) = default;

PatternBase::~PatternBase() = default;

void PatternBase::SetBasePoint(Point2D const& pt)
{
    if (IsFinite(pt))
        m_basePoint = pt;
    // Runs for a refused point too; the index stamp may then move although the geometry is the
    // same.
    NoteGeometryChange();
}

void PatternBase::SetBaseVector(Vector2D const& vect)
{
    if (IsFinite(vect))
        m_baseVector = vect;
    NoteGeometryChange();
}

boost::shared_ptr<Point2D> PatternBase::GetSnapPtClosestTo(Point2D const& pt, double tol) const
{
    // The editors ask every pattern of a part on each mouse move: one buffer per thread saves
    // an allocation per pattern. A call made from within GetSnapPoints gets a list of its own.
    thread_local Point2DList buffer;
    // Tells whether an outer call on this thread is filling the buffer. A nested call would
    // otherwise clear the points the outer one has collected so far.
    thread_local bool busy = false;
    Point2DList local;
    bool const own = !busy;
    Point2DList& pts = own ? buffer : local;
    pts.clear();
    busy = true;
    try {
        GetSnapPoints(pts);
    } catch (...) {
        // Restores the value found on entry: the outer call, which owns the buffer, sets false,
        // and a nested one leaves true. Without this, one exception would keep the thread off its
        // buffer from then on.
        busy = !own;
        throw;
    }
    busy = !own;
    if (pts.empty())
        return boost::shared_ptr<Point2D>();
    Point2D const best = pts.GetPtClosestTo(pt);
    // The tolerance is inclusive, so a point exactly tol away still counts.
    if (best.DistanceTo(pt) <= tol)
        return boost::make_shared<Point2D>(best);
    return boost::shared_ptr<Point2D>();
}

Point2D PatternBase::GetSnapPtClosestTo(Point2D const& pt) const
{
    Point2DList pts;
    GetSnapPoints(pts);
    // The later of equally near points wins; an empty list gives (0, 0).
    return pts.GetPtClosestTo(pt);
}

Point2D PatternBase::GetPointByPatPos(PatternPosition const& pos) const
{
    LineArc2DList const& elems = *m_cache->GetLineArc2DList();
    return elems.at(static_cast<size_t>(pos.GetIndex()))->GetPointByPercent(pos.GetPercent());
}

PatternPosition PatternBase::GetPatternPositionByPoint(Point2D const& pt, PatternPosition& second) const
{
    PatternPosition result;
    bool found = false;
    LineArc2DList const& elems = *m_cache->GetLineArc2DList();
    for (size_t i = 0; i < elems.size(); ++i) {
        double percent = elems[i]->GetPercentByPoint(pt);
        // The small negative margin accepts a start point that rounding puts just below zero:
        // -1e-12 counts as a hit, -0.5 does not.
        if (percent > -1e-9) {
            if (!found) {
                result = PatternPosition(static_cast<int>(i), percent);
                found = true;
            } else {
                // Each further hit overwrites the one before: hits on elements 0, 2 and 3 return 0
                // and leave 3 in second. With fewer than two hits second keeps the caller's value.
                second = PatternPosition(static_cast<int>(i), percent);
            }
        }
    }
    return result;
}

Point2D PatternBase::GetClosestPt(Point2D const& pt, Matrix2D const& mat) const
{
    // Transform works in place, so it runs on a clone; applied to the cached list it would move
    // the pattern's own expansion.
    boost::shared_ptr<LineArc2DList> copy = m_cache->GetLineArc2DList()->Clone();
    copy->Transform(mat);
    return copy->GetClosestPt(pt);
}

double PatternBase::DistanceTo(Point2D const& pt) const
{
    // Starting from the base point gives an answer for an empty expansion as well.
    double best = pt.DistanceTo(m_basePoint);
    for (boost::shared_ptr<ILineArc2D> const& e : *m_cache->GetLineArc2DList()) {
        double d = e->Distance(pt);
        if (d < best)
            best = d;
    }
    return best;
}

void PatternBase::SetPatRelationList(PatternRelationListPtr relations)
{
    m_relations = relations ? std::move(relations) : boost::make_shared<PatternRelationList>();
}

IPatternPtr PatternBase::IsControlPat() const
{
    PatternRelationPtr r = m_relations->GetFirstRelationByType(PAT_RELATION_CONTROL_TO_ARRAY);
    return r ? r->GetTargetPat() : IPatternPtr();
}

void PatternBase::SetBeControlPat(IPatternPtr array)
{
    // The old tie goes first, so that the new one is found by IsControlPat, which looks at the
    // first relation of this kind only. An empty array just unties the pattern.
    PatternRelationPtr old = m_relations->GetFirstRelationByType(PAT_RELATION_CONTROL_TO_ARRAY);
    if (old)
        m_relations->RemovePatRelation(old);
    if (array)
        m_relations->AddPatRelation(
            boost::make_shared<PatternRelation>(GetID(), std::move(array), PAT_RELATION_CONTROL_TO_ARRAY));
}

void PatternBase::UpdateCache()
{
    // Refilling in place saves a new list, but is tried only when the cache alone holds the
    // current one; a list someone else still holds must not change under them. A kind that answers
    // false falls through to the full rebuild.
    if (LineArc2DList* const own = m_cache->SoleList(); own && RefillExpansion(*own)) {
        m_cache->SetRect(own->GetRectBox());
        NoteGeometryChange();
        return;
    }
    LineArc2DListPtr elems = CacheExpansion();
    // Queries dereference the cached list without a test, so a missing expansion is stored as an
    // empty list.
    if (!elems)
        elems = boost::make_shared<LineArc2DList>();
    m_cache->SetRect(elems->GetRectBox());
    m_cache->SetLineArc2DList(elems);
    NoteGeometryChange();
}

void PatternBase::Transform(Matrix2D const& mat)
{
    m_basePoint *= mat;
    m_baseVector *= mat;
    NoteGeometryChange();
}

void PatternBase::UpdateRelation(IPatternPtr const& target) const
{
    if (!target)
        return;
    // Appends to whatever the target already holds, so calling this twice for one target passes
    // the relations on twice.
    for (int i = 0; i < m_relations->GetCount(); ++i)
        target->AddPatRelation(m_relations->GetPatRelationByIndex(i));
}

bool PatternBase::IsFinite(DoublePair const& p)
{
    return std::isfinite(p.X()) && std::isfinite(p.Y());
}

DataPropItem PatternBase::TypeItem(int kindTextId)
{
    DataPropItem item(GeometryText::General, GeometryText::Type, Variant(GeometryText::TranslateString(kindTextId)));
    item.IsReadOnly(1);
    return item;
}

DataPropItem PatternBase::NumberItem(int name, double value)
{
    return DataPropItem(GeometryText::Geometry, name, Variant(value), 4);
}

} // namespace Quorvant
