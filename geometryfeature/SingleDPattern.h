#pragma once
// The single-D hole (type 205, "Single D"): a circle cut off by one straight flat. The base
// point C is the centre, the base vector R has the radius as its length and the angle theta
// as its direction, and the ortho ratio k is the distance from C to the flat over the radius
// (h = |R| k). The flat lies on the side theta - 90 degrees of the centre; the width across
// it is |R| + h. A valid shape has -1 <= k <= 1: SetWidth and the Width row refuse a width
// outside it. The single-D has corners (IsSmooth 0).
#include "geometryfeature/OrthoRatioShape.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class SingleDPattern : public OrthoRatioShape, public boost::enable_shared_from_this<SingleDPattern> {
public:
    // Centre (0, 0), radius 1 along +x, k 1.
    SingleDPattern();
    // R = (cos angle, sin angle) radius, k = toChord / radius (1 while the radius is 0).
    SingleDPattern(Point2D const& centre, double radius, double toChord, double angle);
    // The loader's constructor.
    SingleDPattern(int64_t id, Point2D const& centre, double radius, double toChord, double angle);
    SingleDPattern(const SingleDPattern& other);
    SingleDPattern& operator=(const SingleDPattern& other);
    ~SingleDPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_SINGLED; }
    int IsSmooth() const override { return 0; }

    double GetRadius() const { return MainSize(); }
    // Rescales R; k stays, so the flat distance follows.
    void SetRadius(double radius) { SetMainSize(radius); }
    // h = |R| k.
    double GetToChord() const { return SecondSize(1.0); }
    // From the middle of the flat to the centre: R turned by +90 degrees, times k.
    Vector2D GetToChordVector() const { return m_baseVector.Orthogonal() * m_orthoRatio; }
    // |R| + |R| k.
    double GetWidth() const override { return MainSize() + GetToChord(); }
    // k = (width - |R|) / |R| when that lies within [-1, 1]; any other width is refused.
    void SetWidth(double width) override;

    // The arc of sweep 2pi - 2 acos(k) counter-clockwise from one end of the flat round the
    // far side to the other, then the flat back to the arc's start.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // C, the middle of the flat, C - R, C + R, C + R turned by +90 degrees.
    void GetSnapPoints(Point2DList& pts) const override;
    // Radius, k and angle exactly equal.
    int IsSameShape(IPatternPtr const& other) const override;
    // The centre stays. Inward: refused (0) when d >= |R| or d >= h; else the radius and h both
    // shrink by d. Outward: both grow by d.
    int OffsetStdPat(int shrink, double d) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type "Single D" (read-only), Center X, Center Y, Radius, Width, Angle (degrees).
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;
};

using SingleDPatternPtr = boost::shared_ptr<SingleDPattern>;

} // namespace Quorvant
