#pragma once
// The isosceles triangle hole (type 208, "Triangle Hole"). The base point P is the middle of
// the base side, the base vector L the base side (its length the base length, its direction
// the angle), and the ortho ratio k is height / base length, signed: the apex T = P + H with
// H = L turned by +90 degrees times k, on the left of L when k > 0. The other vertices are
// A = P + L/2 and B = P - L/2. The triangle has corners (IsSmooth 0).
#include "geometryfeature/OrthoRatioShape.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class TrianglePattern : public OrthoRatioShape, public boost::enable_shared_from_this<TrianglePattern> {
public:
    // Base point (0, 0), L (1, 0), k 1.
    TrianglePattern();
    // L = (1, 0) turned by angle and scaled by length; k = height / length (1 while the length
    // is 0).
    TrianglePattern(Point2D const& basePoint, double angle, double length, double height);
    TrianglePattern(Point2D const& basePoint, Vector2D const& baseVector, double orthoRatio);
    // The loader's constructor.
    TrianglePattern(int64_t id, Point2D const& basePoint, Vector2D const& baseVector, double orthoRatio);
    TrianglePattern(const TrianglePattern& other);
    TrianglePattern& operator=(const TrianglePattern& other);
    ~TrianglePattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_TRIANGLE; }
    int IsSmooth() const override { return 0; }

    double GetLength() const { return MainSize(); }
    // Rescales L; k stays, so the height follows.
    void SetLength(double length) { SetMainSize(length); }
    // |L| k, signed like k.
    double GetHeight() const { return SecondSize(1.0); }
    // k = height / |L|; ignored while |L| is 0.
    void SetHeight(double height) { SetSecondSize(height, 1.0); }
    // The base length (what the Width row shows), and its setter (k kept).
    double GetWidth() const override { return GetLength(); }
    void SetWidth(double width) override { SetLength(width); }
    Vector2D GetHeightVector() const { return m_baseVector.Orthogonal() * m_orthoRatio; }
    Point2D GetApex() const { return m_basePoint + GetHeightVector(); }

    // The centre of the inscribed circle, on the axis from P towards the apex; P when the
    // triangle has no height.
    Point2D GetSymmetryPt() const override;

    // Three lines counter-clockwise from the apex: T -> B -> A -> T for k > 0, T -> A -> B -> T
    // for k < 0.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // P, A, B, T.
    void GetSnapPoints(Point2DList& pts) const override;
    // Base length, height and angle exactly equal.
    int IsSameShape(IPatternPtr const& other) const override;
    // The similar triangle whose sides lie d further in or out (k stays): the base changes by
    // e = d / cos b + d tan b at each end (b half the apex angle) and P moves by d towards the
    // apex (inward) or away from it. Inward it is refused (0) when 2d > |L| or when the base
    // would not stay longer than 0 (2e >= |L|); a triangle without length or height is
    // refused both ways.
    int OffsetStdPat(int shrink, double d) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type "Triangle Hole" (read-only), Center X, Center Y (the base point), Height, Width (the
    // base length), Angle (degrees).
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;
};

using TrianglePatternPtr = boost::shared_ptr<TrianglePattern>;

} // namespace Quorvant
