/*
 * Turns a joint's stored pattern position, width and lead settings into points and lines. The
 * joint holds an id, not the pattern itself, so callers pass in the pattern and a matrix, and a
 * private helper finds the transformed point for the distance and percent queries. Drawing starts
 * from a point and a unit cutting direction: the gap ends are found first, then marks and leads
 * are built on them.
 */
#include "cutfeature/MicroJoint.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/IArrayPattern.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

constexpr double DegToRad = 0.01745329251994;

Vector2D JointTurned(Vector2D v, double a)
{
    v.Rotate(a);
    return v;
}

// The first crossing of the arc with the line through pt along its normal, reaching r on
// either side; pt itself when the line misses the arc.
Point2D OntoArc(Arc2D const& arc, Point2D const& pt, Vector2D const& n)
{
    double const r = arc.GetRadius();
    // With pt beside the arc's top and n of unit length, the reach of r ends level with the
    // centre, so a full circle's far side is not hit. For radius 5 about (0,0) and pt (-3,5), the
    // line runs from y 10 to y 0 and meets the circle at (-3,4).
    Line2D const normal(pt + n * r, pt + n * (-r));
    auto const cross = arc.GetCrossPt(&normal, 0.0001);
    return cross->empty() ? pt : cross->front();
}

} // namespace

MicroJoint::MicroJoint(int64_t patternID, PatternPosition const& pos, double width)
    : m_patternID(patternID), m_position(pos), m_width(width)
{
}

// The fields are listed by hand, so a new field must be added here too or copies and clones will
// lose it.
MicroJoint::MicroJoint(const MicroJoint& other)
    : QvData(), SubjectBase(), m_patternID(other.m_patternID), m_position(other.m_position),
      m_width(other.m_width), m_leadIn(other.m_leadIn), m_leadInLen(other.m_leadInLen),
      m_leadInAng(other.m_leadInAng), m_leadOut(other.m_leadOut), m_leadOutLen(other.m_leadOutLen),
      m_leadOutAng(other.m_leadOutAng)
{
}

IDataPtr MicroJoint::Clone() const
{
    auto copy = boost::make_shared<MicroJoint>(*this);
    // The copy constructor starts the data-object part afresh, so the parent id has to be carried
    // over here.
    copy->SetParentID(GetParentID());
    return copy;
}

Point2D MicroJoint::TransformedPoint(IPatternPtr const& pattern, Matrix2D const& mat) const
{
    Point2D pt = pattern->GetPointByPatPos(m_position);
    pt *= mat;
    return pt;
}

Point2D MicroJoint::GetBMJPt(IPatternPtr const& pattern, Matrix2D const& mat) const
{
    // An array pattern without a first copy is used as it is.
    IPatternPtr onPattern = pattern;
    if (pattern->IsArrayPat())
        if (auto const array = boost::dynamic_pointer_cast<IArrayPattern>(pattern))
            if (IPatternPtr const first = array->GetFirstInst())
                onPattern = first;
    return TransformedPoint(onPattern, mat);
}

double MicroJoint::DistanceTo(Point2D const& pt, IPatternPtr const& pattern, Matrix2D const& mat) const
{
    return pt.DistanceTo(TransformedPoint(pattern, mat));
}

int MicroJoint::Closer(MicroJointPtr const& other, Point2D const& pt, IPatternPtr const& pattern,
                       Matrix2D const& mat) const
{
    // Both joints are placed on the same pattern, whatever pattern ids they hold.
    return DistanceTo(pt, pattern, mat) > other->DistanceTo(pt, pattern, mat) ? 0 : 1;
}

double MicroJoint::ArcPercent(boost::shared_ptr<Arc2D> const& arc, IPatternPtr const& pattern,
                              Matrix2D const& mat) const
{
    // The arc must already lie in the coordinates that mat leads to.
    return arc->GetPercentByPoint(TransformedPoint(pattern, mat));
}

boost::shared_ptr<Point2DList> MicroJoint::GetTwoLeadPtsOfMicroJoint(boost::shared_ptr<ILineArc2D> const& element,
                                                                     Point2D const& pt, Vector2D const& d) const
{
    // Half the width goes to each side along the straight direction d, so on an arc the width is
    // measured across the chord, not along the curve.
    Point2D a = pt + d * (-m_width / 2);
    Point2D b = pt + d * (m_width / 2);
    if (auto const arc = boost::dynamic_pointer_cast<Arc2D>(element)) {
        Vector2D const n = d.Orthogonal();
        a = OntoArc(*arc, a, n);
        b = OntoArc(*arc, b, n);
    }
    auto pts = boost::make_shared<Point2DList>();
    pts->push_back(a);
    pts->push_back(b);
    return pts;
}

LineArc2DListPtr MicroJoint::GetLineArcs(boost::shared_ptr<ILineArc2D> const& element, Point2D const& pt,
                                         Vector2D const& d, tagLoopCutSide side, double h, int marks) const
{
    auto lines = boost::make_shared<LineArc2DList>();
    auto const ends = GetTwoLeadPtsOfMicroJoint(element, pt, d);
    Point2D const a = ends->at(0), b = ends->at(1);
    Vector2D const n = d.Orthogonal();
    if (marks) {
        lines->push_back(boost::make_shared<Line2D>(a + n * h, a + n * (-h)));
        lines->push_back(boost::make_shared<Line2D>(b + n * h, b + n * (-h)));
    }
    auto turnFor = [side](double a) {
        return side == LOOP_CUT_SIDE_LEFT ? a : side == LOOP_CUT_SIDE_RIGHT ? -a : 0.0;
    };
    if (m_leadOut) {
        // The lead-out angle counts from the reverse of d: 30 degrees gives a turn of 150, so the
        // lead leans back from the gap.
        Vector2D const dir = JointTurned(d, turnFor(3.141592653589793 - m_leadOutAng * DegToRad));
        lines->push_back(boost::make_shared<Line2D>(a, a + dir * m_leadOutLen));
    }
    if (m_leadIn) {
        // The lead-in angle counts from d itself, and the line is built from its outer end so that
        // it runs towards B.
        Vector2D const dir = JointTurned(d, turnFor(m_leadInAng * DegToRad));
        lines->push_back(boost::make_shared<Line2D>(b + dir * m_leadInLen, b));
    }
    return lines;
}

} // namespace Quorvant
