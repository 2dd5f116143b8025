/*
 * Derives what an array shows from two inputs: the control pattern, reached through a relation,
 * and the instance positions that each derived class supplies. CopiesOfInstance pairs the control
 * pattern's elements with one move per position; Calculate2DLineArcs builds new elements from
 * them, while RefillExpansion overwrites those a list already holds. UpdateCache must run before
 * point and position queries, which read the first instance it stored. Setters pass through Keep,
 * so a value that would push the array out of the finite range is rolled back.
 */
#include "geometryfeature/ArrayPatternBase.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IStdPattern.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace Quorvant {

namespace {
// The literal factors of the property rows (not 180/pi computed in full precision).
constexpr double kRadToDeg = 57.29577951308;
// The two factors are rounded separately: their product falls short of 1 by about 2e-13, so an
// angle turned into degrees and back need not return bit for bit.
constexpr double kDegToRad = 0.01745329251994;
} // namespace

// The holder is allocated at once, with an empty pattern in it, so *m_firstInst can be read before
// the first UpdateCache.
ArrayPatternBase::ArrayPatternBase() : m_firstInst(new IPatternPtr) {}

// Copies the pointer to the holder, not the pattern in it: an UpdateCache on either array then
// replaces the first instance that both read.
ArrayPatternBase::ArrayPatternBase(const ArrayPatternBase& other) = default;

ArrayPatternBase& ArrayPatternBase::operator=(const ArrayPatternBase& other) = default;

ArrayPatternBase::~ArrayPatternBase() = default;

void ArrayPatternBase::SetBasePoint(Point2D const& pt)
{
    // Tests the point alone; Keep then stores it and asks HasFiniteExtent, because a finite base
    // point can still put a far instance beyond the range of a double.
    if (IsFinite(pt))
        Keep(m_basePoint, pt);
}

void ArrayPatternBase::SetBaseVector(Vector2D const& vect)
{
    if (IsFinite(vect))
        Keep(m_baseVector, vect);
}

bool ArrayPatternBase::RoundExtentFinite(double radius) const
{
    double const r = std::fabs(radius);
    // |x| + r is the larger magnitude of x - r and x + r, so one sum covers both sides: x = -5 and
    // r = 3 give 8, the size of the extreme at -8. The snap point takes the radius with its sign.
    return std::isfinite(r) && std::isfinite(std::fabs(m_basePoint.X()) + r) &&
           std::isfinite(std::fabs(m_basePoint.Y()) + r) && IsFinite(m_basePoint + m_baseVector * radius);
}

int ArrayPatternBase::IsSmooth() const
{
    IPatternPtr control = GetControlPat();
    return control ? control->IsSmooth() : 1;
}

IPatternPtr ArrayPatternBase::GetControlPat() const
{
    PatternRelationPtr r = GetPatRelationList()->GetFirstRelationByType(PAT_RELATION_ARRAY_TO_CONTROL);
    return r ? r->GetTargetPat() : IPatternPtr();
}

void ArrayPatternBase::SetControlPat(IPatternPtr pattern)
{
    PatternRelationListPtr relations = GetPatRelationList();
    // GetControlPat answers with the first relation of this kind, so the old one has to go before
    // the new one is appended, or it would go on answering.
    PatternRelationPtr old = relations->GetFirstRelationByType(PAT_RELATION_ARRAY_TO_CONTROL);
    if (old)
        relations->RemovePatRelation(old);
    relations->AddPatRelation(
        boost::make_shared<PatternRelation>(GetID(), std::move(pattern), PAT_RELATION_ARRAY_TO_CONTROL));
}

IPatternPtr ArrayPatternBase::GetFirstInst() const
{
    IPatternPtr control = GetControlPat();
    if (!control)
        return IPatternPtr();
    IPatternPtr inst = boost::dynamic_pointer_cast<IPattern>(control->Clone());
    if (!inst)
        return IPatternPtr();
    inst->Transform(GetFirstInstMat());
    inst->SetBeControlPat(IPatternPtr());
    // Comes after the move, so that the cache is filled from the shape in its final place.
    inst->UpdateCache();
    return inst;
}

Matrix2D ArrayPatternBase::GetFirstInstMat() const
{
    IPatternPtr control = GetControlPat();
    if (!control)
        return Matrix2D();
    // With the control pattern's base point at (2, 1) and the first position at (10, 5), the move
    // is (8, 4).
    return Translation(Vector2D(control->GetBasePoint(), GetFirstInstPos()));
}

boost::shared_ptr<RepeatData> ArrayPatternBase::GetRepeatData() const
{
    return RepeatFromPositions();
}

int ArrayPatternBase::OffsetArrayPat(int shrink, double d)
{
    IStdPatternPtr control = boost::dynamic_pointer_cast<IStdPattern>(GetControlPat());
    if (!control)
        return 0;
    IStdPatternPtr before = boost::dynamic_pointer_cast<IStdPattern>(GetFirstInst());
    if (!before)
        return 0;
    // Taken before the control pattern is offset. GetFirstInst clones the control pattern as it
    // stands at the call, so the second call below sees the new shape.
    Point2D const oldPt = before->GetSymmetryPt();
    if (!control->OffsetStdPat(shrink, d))
        return 0;
    IStdPatternPtr after = boost::dynamic_pointer_cast<IStdPattern>(GetFirstInst());
    Point2D const newPt = after ? after->GetSymmetryPt() : oldPt;
    // Moves the base point back by the drift of the symmetry point: from (5, 5) to (4, 5) the base
    // point gains (1, 0). Where no standard shape comes back, newPt equals oldPt and the move is
    // zero.
    SetBasePoint(m_basePoint + Vector2D(newPt, oldPt));
    return 1;
}

Point2D ArrayPatternBase::GetPointByPatPos(PatternPosition const& pos) const
{
    IPatternPtr inst = *m_firstInst;
    if (!inst)
        throw std::out_of_range("invalid vector<T> subscript");
    return inst->GetPointByPatPos(pos);
}

PatternPosition ArrayPatternBase::GetPatternPositionByPoint(Point2D const& pt, PatternPosition& second) const
{
    // Without a cached instance this answers a default position and leaves second untouched, where
    // GetPointByPatPos throws.
    IPatternPtr inst = *m_firstInst;
    return inst ? inst->GetPatternPositionByPoint(pt, second) : PatternPosition();
}

ArrayPatternBase::InstanceCopies ArrayPatternBase::CopiesOfInstance() const
{
    InstanceCopies copies;
    IPatternPtr control = GetControlPat();
    if (!control)
        return copies;
    std::vector<Point2D> const positions = GetInstancePositions();
    // Leaves elements null, as without a control pattern; callers test that pointer to recognise
    // an empty expansion.
    if (positions.empty())
        return copies;
    copies.elements = control->Calculate2DLineArcs();
    Point2D const from = control->GetBasePoint();
    copies.moves.reserve(positions.size());
    for (Point2D const& pos : positions)
        copies.moves.emplace_back(Translation(Vector2D(from, pos)));
    return copies;
}

namespace {

// Each element's Clone, made once for every copy: a copy of an arc's clone is what the arc's
// Clone gives, to the bit, without the trigonometry of making it anew. (A line's Clone costs
// no more than a copy, and its copy constructor would work out its end again.)
LineArc2DList ClonesOf(LineArc2DList const& elements)
{
    LineArc2DList clones;
    clones.reserve(elements.size());
    for (boost::shared_ptr<ILineArc2D> const& e : elements)
        clones.push_back(e->Clone());
    return clones;
}

// What from's Clone (clone), moved by move, is.
boost::shared_ptr<ILineArc2D> MovedClone(ILineArc2D const& from, ILineArc2D const& clone, Matrix2D const* move)
{
    // The exact type is compared, since copying a class derived from Arc2D this way would cut it
    // down to an Arc2D; other kinds go through Clone.
    boost::shared_ptr<ILineArc2D> copy =
        typeid(clone) == typeid(Arc2D) ? boost::make_shared<Arc2D>(static_cast<Arc2D const&>(clone)) : from.Clone();
    if (move)
        copy->Transform(*move);
    return copy;
}

// Writes into to what from's Clone (clone), moved by move, is; to is of from's kind, a line or
// an arc.
void WriteMovedClone(ILineArc2D const& from, ILineArc2D const& clone, Matrix2D const* move, ILineArc2D& to)
{
    if (typeid(from) == typeid(Line2D)) {
        Line2D const& line = static_cast<Line2D const&>(from);
        static_cast<Line2D&>(to) = Line2D(line.GetStartPoint(), line.GetEndPoint());
    } else {
        // RefillExpansion has let through exact Line2D and Arc2D elements with targets of the same
        // type, so what is not a line here is an arc and the unchecked casts hold.
        static_cast<Arc2D&>(to) = static_cast<Arc2D const&>(clone);
    }
    if (move)
        to.Transform(*move);
}

} // namespace

LineArc2DListPtr ArrayPatternBase::Calculate2DLineArcs() const
{
    LineArc2DListPtr result = boost::make_shared<LineArc2DList>();
    InstanceCopies const copies = CopiesOfInstance();
    if (!copies.elements)
        return result;
    LineArc2DList const& elements = *copies.elements;
    LineArc2DList const clones = ClonesOf(elements);
    result->reserve(elements.size() * copies.moves.size());
    // Instances outside, elements inside: with 3 elements per instance, index 7 is element 1 of
    // instance 2. RefillExpansion counts on this order when it pairs index k with element k % per.
    for (std::optional<Matrix2D> const& move : copies.moves)
        for (size_t e = 0; e < elements.size(); ++e)
            result->push_back(MovedClone(*elements[e], *clones[e], move ? &*move : nullptr));
    return result;
}

bool ArrayPatternBase::RefillExpansion(LineArc2DList& list) const
{
    InstanceCopies const copies = CopiesOfInstance();
    if (!copies.elements) {
        list.clear();
        return true;
    }
    LineArc2DList const& elements = *copies.elements;
    size_t const per = elements.size();
    // Also covers per = 0: only an empty list passes, and the loop with k % per is not entered.
    if (list.size() != per * copies.moves.size())
        return false;
    // The whole list is checked before anything is written, so a refusal leaves it unchanged. A
    // use count of 1 means that the list is the sole owner; writing into a shared element would
    // alter it for its other holders.
    for (size_t k = 0; k < list.size(); ++k) {
        boost::shared_ptr<ILineArc2D> const& held = list[k];
        ILineArc2D const& from = *elements[k % per];
        if (!held || held.use_count() != 1 || typeid(*held) != typeid(from) ||
            (typeid(from) != typeid(Line2D) && typeid(from) != typeid(Arc2D)))
            return false;
    }
    LineArc2DList const clones = ClonesOf(elements);
    size_t k = 0;
    for (std::optional<Matrix2D> const& move : copies.moves)
        for (size_t e = 0; e < per; ++e)
            WriteMovedClone(*elements[e], *clones[e], move ? &*move : nullptr, *list[k++]);
    return true;
}

void ArrayPatternBase::UpdateCache()
{
    *m_firstInst = GetFirstInst();
    PatternBase::UpdateCache();
}

boost::shared_ptr<RepeatData> ArrayPatternBase::RepeatFromPositions() const
{
    boost::shared_ptr<RepeatData> data = boost::make_shared<RepeatData>();
    if (!GetControlPat())
        return data;
    std::vector<Point2D> const positions = GetInstancePositions();
    // Each move is measured from position 0, not from the one before: (0, 0), (5, 0), (10, 0) give
    // (5, 0) and (10, 0). Fewer than two positions give no moves.
    for (size_t k = 1; k < positions.size(); ++k)
        data->AddMatrix(Translation(Vector2D(positions[0], positions[k])));
    return data;
}

Matrix2D ArrayPatternBase::Translation(Vector2D const& v)
{
    Matrix2D m;
    m.SetTransfer(v);
    return m;
}

std::vector<Point2D> ArrayPatternBase::PositionsOnCircle(Point2D const& centre, Vector2D const& dir, double r,
                                                        double step, int n)
{
    std::vector<Point2D> positions;
    for (int k = 0; k < n; ++k)
        positions.push_back(PositionOnCircle(centre, dir, r, step, k));
    return positions;
}

Point2D ArrayPatternBase::PositionOnCircle(Point2D const& centre, Vector2D const& dir, double r, double step, int k)
{
    // The angle is worked out from k directly instead of adding up steps, so rounding does not
    // build up along the array. Only the direction of dir counts, not its length: dir (3, 0), r =
    // 10, step = pi/2 and k = 1 give centre + (0, 10), up to rounding.
    double const a = dir.Angle() + k * step;
    return Point2D(centre.X() + r * std::cos(a), centre.Y() + r * std::sin(a));
}

Vector2D ArrayPatternBase::UnitVector(double angle)
{
    Vector2D v(1.0, 0.0);
    v.Rotate(angle);
    return v;
}

DataProperty ArrayPatternBase::ArrayProperty(int kindTextId) const
{
    DataProperty props;
    props.AddProperty(TypeItem(kindTextId));
    props.AddProperty(NumberItem(GeometryText::StartX, m_basePoint.X()));
    props.AddProperty(NumberItem(GeometryText::StartY, m_basePoint.Y()));
    return props;
}

DataPropItem ArrayPatternBase::AngleItem(int name, double radians)
{
    return NumberItem(name, radians * kRadToDeg);
}

DataPropItem ArrayPatternBase::CountItem(int name, int count)
{
    DataPropItem item(GeometryText::Geometry, name, Variant(static_cast<int32_t>(count)), std::string("%d"));
    item.CanNegative(0);
    return item;
}

double ArrayPatternBase::ToRadians(double degrees)
{
    return degrees * kDegToRad;
}

// True means that the row was one of these two, not that the value was taken: SetBasePoint may
// refuse it and the answer is still true.
bool ArrayPatternBase::UpdateBasePointRow(int name, double value)
{
    if (name == GeometryText::StartX)
        SetBasePoint(Point2D(value, m_basePoint.Y()));
    else if (name == GeometryText::StartY)
        SetBasePoint(Point2D(m_basePoint.X(), value));
    else
        return false;
    return true;
}

} // namespace Quorvant
