#pragma once
// The elliptic hole (type 210, "Ellipse"), drawn as a chain of circular arcs. The base point
// is the centre; the base vector's length L is the whole axis along it ("Length") and its
// direction the shape's angle; the ortho ratio is W / L, W the whole axis across ("Width").
// The segment count is the number of arcs of the expansion.
#include "geometryfeature/OrthoRatioShape.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class EllipsePattern : public OrthoRatioShape, public boost::enable_shared_from_this<EllipsePattern> {
public:
    // The most segments an ellipse may have: as many as a part file holds and gives back.
    static constexpr int MaxSegCount = 1000000;

    // Centre (0, 0), length 1 along +x, ratio 1, 16 segments.
    EllipsePattern();
    // Base vector (length cos angle, length sin angle), ratio width / length (1 when the
    // length is 0), 16 segments.
    EllipsePattern(Point2D const& centre, double angle, double length, double width);
    // 16 segments.
    EllipsePattern(Point2D const& centre, Vector2D const& baseVector, double orthoRatio);
    // The loader's constructor.
    EllipsePattern(int64_t id, Point2D const& centre, Vector2D const& baseVector, double orthoRatio, int segCount);
    EllipsePattern(const EllipsePattern& other);
    EllipsePattern& operator=(const EllipsePattern& other);
    ~EllipsePattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_ELLIPSE; }

    double GetLength() const { return MainSize(); }
    // Rescales the base vector (a zero one takes the direction (1, 0)); the ratio stays.
    void SetLength(double length) { SetMainSize(length); }
    // L * ratio.
    double GetWidth() const override { return SecondSize(1.0); }
    // Ratio = width / L; ignored while L is 0.
    void SetWidth(double width) override { SetSecondSize(width, 1.0); }
    int GetSegCount() const { return m_segCount; }
    void SetSegCount(int count) { m_segCount = count; }

    // n arcs, each through the ellipse points at parameters 2pi(i-1)/n, (2i-1)pi/n and 2pi i/n,
    // from the end of the length axis along the base vector; counter-clockwise for a positive
    // width. Where the three points lie on one line (within 1e-9 of the chord: a width of 0,
    // say) the slot holds the line from the first to the last. One segment is the whole circle
    // on the length axis. n < 1 gives an empty list.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // Centre, the two ends of the length axis (+ then -), the two ends of the width axis.
    void GetSnapPoints(Point2DList& pts) const override;
    // Length, width and angle exactly equal; or length and width swapped (exactly) with the
    // angles a quarter turn apart (MathEx::EqualA). A half turn is not the same shape.
    int IsSameShape(IPatternPtr const& other) const override;
    // The same centre (|dx| + |dy| < 1e-4) and the same shape.
    int IsDuplicate(IPatternPtr const& other) const override;
    // Inward: refused (0) when 2d >= |L| or 2d >= |W|, else both axes shrink by 2d. Outward:
    // both grow by 2d. Centre, angle and segment count stay.
    int OffsetStdPat(int shrink, double d) override;
    // Takes centre, base vector and ratio; the segment count stays.
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    // Through (centre, base vector, ratio): the clone has 16 segments.
    IDataPtr Clone() const override;

    // Type "Ellipse" (read-only), Center X, Center Y, Length, Width, Angle (degrees), and
    // Segment Count (VT_I4, "%d").
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;

private:
    // The ellipse point at parameter t.
    Point2D PointAt(double t) const;

    int m_segCount = 16;
};

using EllipsePatternPtr = boost::shared_ptr<EllipsePattern>;

} // namespace Quorvant
