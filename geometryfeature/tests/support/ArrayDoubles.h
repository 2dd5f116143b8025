#pragma once
// Test-only pieces for the arrays:
//  - CornerSquare: a standard shape of four lines whose base point is its lower-left corner
//    and whose symmetry point is its centre, so that an offset (which keeps the corner) moves
//    the symmetry point; it refuses an offset that leaves no square;
//  - Tie: links an array and its control pattern both ways, as a builder does;
//  - helpers that compare element lists.
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArrayPatternBase.h"
#include "geometryfeature/IStdPattern.h"
#include "geometryfeature/PatternBase.h"
#include "geometryfeature/PatternList.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace Quorvant::Testing {

class CornerSquare : public PatternBase, public IStdPattern, public boost::enable_shared_from_this<CornerSquare> {
public:
    explicit CornerSquare(Point2D const& corner = Point2D(), double side = 2.0) : m_side(side)
    {
        SetBasePoint(corner);
    }
    CornerSquare(const CornerSquare&) = default;

    double Side() const { return m_side; }

    tagPatternType GetPatternType() const override { return PATTERN_RECT; }
    int IsStdPat() const override { return 1; }
    int IsSmooth() const override { return 0; }
    Point2D GetSymmetryPt() const override { return m_basePoint + Vector2D(m_side / 2, m_side / 2); }
    int OffsetStdPat(int shrink, double d) override
    {
        double const side = shrink ? m_side - 2 * d : m_side + 2 * d;
        if (side <= 0)
            return 0;
        m_side = side;
        return 1;
    }
    void GetSnapPoints(Point2DList& pts) const override { pts.push_back(m_basePoint); }
    int IsSameShape(IPatternPtr const& other) const override
    {
        auto s = boost::dynamic_pointer_cast<CornerSquare>(other);
        return s && s->m_side == m_side ? 1 : 0;
    }
    void UpdateFrom(IPatternPtr const&) override {}
    LineArc2DListPtr Calculate2DLineArcs() const override
    {
        Point2D const a = m_basePoint, b = a + Vector2D(m_side, 0), c = b + Vector2D(0, m_side),
                      d = a + Vector2D(0, m_side);
        LineArc2DListPtr list(new LineArc2DList);
        list->push_back(boost::make_shared<Line2D>(a, b));
        list->push_back(boost::make_shared<Line2D>(b, c));
        list->push_back(boost::make_shared<Line2D>(c, d));
        list->push_back(boost::make_shared<Line2D>(d, a));
        return list;
    }
    int Accept(IPatternVisitorPtr const&) override { return -1; }
    IDataPtr Clone() const override
    {
        boost::shared_ptr<CornerSquare> c(new CornerSquare(m_basePoint, m_side));
        UpdateRelation(c);
        return c;
    }

private:
    double m_side;
};

// Ties an array and its control pattern both ways, as a builder does.
inline void Tie(IPatternPtr const& control, boost::shared_ptr<ArrayPatternBase> const& array)
{
    array->SetControlPat(control);
    control->SetBeControlPat(array);
}

inline void ExpectPoint(DoublePair const& actual, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(actual.X(), x, tol);
    EXPECT_NEAR(actual.Y(), y, tol);
}

// Both lists hold elements of the same kinds with the same end points, in the same order.
inline void ExpectSameElements(LineArc2DList const& a, LineArc2DList const& b, double tol)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i]->GetType(), b[i]->GetType());
        ExpectPoint(a[i]->GetStartPoint(), b[i]->GetStartPoint().X(), b[i]->GetStartPoint().Y(), tol);
        ExpectPoint(a[i]->GetEndPoint(), b[i]->GetEndPoint().X(), b[i]->GetEndPoint().Y(), tol);
        auto arcA = boost::dynamic_pointer_cast<Arc2D>(a[i]);
        auto arcB = boost::dynamic_pointer_cast<Arc2D>(b[i]);
        if (arcA && arcB) {
            ExpectPoint(arcA->GetCenterPoint(), arcB->GetCenterPoint().X(), arcB->GetCenterPoint().Y(), tol);
            EXPECT_NEAR(arcA->GetSweepAngle(), arcB->GetSweepAngle(), tol);
        }
    }
}

// The translation part of a matrix.
inline Vector2D Shift(Matrix2D const& m)
{
    return Vector2D(m.GetSingleValue(2, 0), m.GetSingleValue(2, 1));
}

} // namespace Quorvant::Testing
