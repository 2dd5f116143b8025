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
constexpr double kDegToRad = 0.01745329251994;
} // namespace

ArrayPatternBase::ArrayPatternBase() : m_firstInst(new IPatternPtr) {}

ArrayPatternBase::ArrayPatternBase(const ArrayPatternBase& other) = default;

ArrayPatternBase& ArrayPatternBase::operator=(const ArrayPatternBase& other) = default;

ArrayPatternBase::~ArrayPatternBase() = default;

void ArrayPatternBase::SetBasePoint(Point2D const& pt)
{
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
    inst->UpdateCache();
    return inst;
}

Matrix2D ArrayPatternBase::GetFirstInstMat() const
{
    IPatternPtr control = GetControlPat();
    if (!control)
        return Matrix2D();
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
    Point2D const oldPt = before->GetSymmetryPt();
    if (!control->OffsetStdPat(shrink, d))
        return 0;
    IStdPatternPtr after = boost::dynamic_pointer_cast<IStdPattern>(GetFirstInst());
    Point2D const newPt = after ? after->GetSymmetryPt() : oldPt;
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
    if (positions.empty())
        return copies;
    copies.elements = control->Calculate2DLineArcs();
    Point2D const from = control->GetBasePoint();
    copies.moves.reserve(positions.size());
    for (Point2D const& pos : positions)
        copies.moves.emplace_back(Translation(Vector2D(from, pos)));
    return copies;
}

LineArc2DListPtr ArrayPatternBase::Calculate2DLineArcs() const
{
    LineArc2DListPtr result = boost::make_shared<LineArc2DList>();
    InstanceCopies const copies = CopiesOfInstance();
    if (!copies.elements)
        return result;
    result->reserve(copies.elements->size() * copies.moves.size());
    for (std::optional<Matrix2D> const& move : copies.moves)
        result->AppendClones(*copies.elements, move ? &*move : nullptr);
    return result;
}

namespace {

// Writes into to what from's Clone, moved by move, would be; false, with nothing written,
// where to is not of from's kind or is no line or arc.
bool WriteMovedClone(ILineArc2D const& from, Matrix2D const* move, ILineArc2D& to)
{
    if (typeid(to) != typeid(from))
        return false;
    if (typeid(from) == typeid(Line2D)) {
        Line2D const& line = static_cast<Line2D const&>(from);
        static_cast<Line2D&>(to) = Line2D(line.GetStartPoint(), line.GetEndPoint());
    } else if (typeid(from) == typeid(Arc2D)) {
        Arc2D const& arc = static_cast<Arc2D const&>(from);
        static_cast<Arc2D&>(to) = Arc2D(arc.GetBasePoint(), arc.GetRadius(), arc.GetStartAngle(), arc.GetSweepAngle());
    } else {
        return false;
    }
    if (move)
        to.Transform(*move);
    return true;
}

} // namespace

bool ArrayPatternBase::RefillExpansion(LineArc2DList& list) const
{
    InstanceCopies const copies = CopiesOfInstance();
    if (!copies.elements) {
        list.clear();
        return true;
    }
    LineArc2DList const& elements = *copies.elements;
    size_t const per = elements.size();
    if (list.size() != per * copies.moves.size())
        return false;
    for (size_t k = 0; k < list.size(); ++k) {
        boost::shared_ptr<ILineArc2D> const& held = list[k];
        ILineArc2D const* const from = elements[k % per].get();
        if (!held || held.use_count() != 1 || !from || typeid(*held) != typeid(*from) ||
            (typeid(*from) != typeid(Line2D) && typeid(*from) != typeid(Arc2D)))
            return false;
    }
    size_t k = 0;
    for (std::optional<Matrix2D> const& move : copies.moves)
        for (boost::shared_ptr<ILineArc2D> const& from : elements)
            WriteMovedClone(*from, move ? &*move : nullptr, *list[k++]);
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
