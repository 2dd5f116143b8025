#pragma once
// The pattern of one straight segment (type 200): the base point is the start S, the base
// vector V = end - start, so the end is S + V. A zero-length line is allowed.
#include "geometryfeature/PatternBase.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class LinePattern : public PatternBase, public boost::enable_shared_from_this<LinePattern> {
public:
    // Start (0, 0), vector (1, 0).
    LinePattern();
    LinePattern(Point2D const& start, Vector2D const& vector);
    LinePattern(Point2D const& start, Point2D const& end);
    // The geometry the constructor of (start, vector) gives, on a pattern made before: a
    // pattern used again to stand for one element after another (the id and the rest kept).
    void Reset(Point2D const& start, Vector2D const& vector);
    // The loader's constructor: as (start, vector), then the id is set.
    LinePattern(int64_t id, Point2D const& start, Vector2D const& vector);
    LinePattern(const LinePattern& other);
    LinePattern& operator=(const LinePattern& other);
    ~LinePattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_LINE; }
    Point2D GetStartPoint() const override { return m_basePoint; }
    Point2D GetEndPoint() const override { return m_basePoint + m_baseVector; }
    // Moves the start and keeps the end.
    void SetStartPoint(Point2D const& pt) override;
    // Keeps the start: V = pt - S. A result that is not finite is refused.
    void SetEndPoint(Point2D const& pt) override;
    // S, S + V/2, S + V.
    void GetSnapPoints(Point2DList& pts) const override;
    // The exact distance to the segment (no use of the cache).
    double DistanceTo(Point2D const& pt) const override;
    // One Line2D from the base point and the base vector: Curve in a list.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    boost::shared_ptr<ILineArc2D> Curve() const;
    void UpdateFrom(IPatternPtr const& other) override;
    // The same segment in either direction: both ends coincide with |dx| + |dy| < 1e-4.
    int IsDuplicate(IPatternPtr const& other) const override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type (read-only), Start X, Start Y, End X, End Y, Length, Angle (degrees), "%.4f".
    DataProperty GetProperty() const override;
    // Applies one edited row by its name id; a row that would leave a non-finite value, and
    // the Length row of a zero-length line, change nothing.
    void UpdateProperty(DataPropItem& item) override;

    // Joins other (read through its start and end points) into this line when the two are
    // collinear and overlap or touch (Line2D::MergeWith); 0 with this line unchanged otherwise.
    // Neither the cache nor the modified flag is touched.
    int MergeWith(IPatternPtr const& other, double tol);

protected:
    // The cache's one line takes the pattern's ends in place when nothing but the list holds
    // it (an offset rebuilds the caches of every pattern of a loop); any other list is
    // refilled with a new line.
    bool RefillExpansion(LineArc2DList& list) const override;
};

using LinePatternPtr = boost::shared_ptr<LinePattern>;

} // namespace Quorvant
