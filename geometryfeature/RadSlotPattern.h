#pragma once
// The radius slot (type 300, "Radius Slot"): a band of constant width around an arc, its
// centre line, closed at both ends by half circles. The base point C is the arc's centre; the
// base vector S runs from C to the start of the centre line (length R, direction the start
// angle a0); the mid vector M, of the same length, points to the middle of the centre line;
// the width ratio is width / R. The sweep is twice the angle from S to M, in (-2pi, 2pi], and
// the centre line ends at E, S mirrored about M.
//
// A valid slot has 0 < w < 2R: SetWidth and the Width row refuse any other width.
#include "geometryfeature/StdPatternBase.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class RadSlotPattern : public StdPatternBase, public boost::enable_shared_from_this<RadSlotPattern> {
public:
    // Centre (0, 0), S = M = (1, 0), width ratio 0.
    RadSlotPattern();
    // S = (cos startAngle, sin startAngle) radius; M = S turned by half the sweep reduced
    // modulo 2pi with its sign (a full turn becomes 0); width ratio width / radius (0 while
    // the radius is 0).
    RadSlotPattern(Point2D const& centre, double radius, double startAngle, double moveAngle, double width);
    // The loader's constructor.
    RadSlotPattern(int64_t id, Point2D const& centre, double radius, double startAngle, double moveAngle,
                   double width);
    // The fields as they are.
    RadSlotPattern(Point2D const& centre, Vector2D const& startVector, Vector2D const& midVector, double widthRatio);
    RadSlotPattern(const RadSlotPattern& other);
    RadSlotPattern& operator=(const RadSlotPattern& other);
    ~RadSlotPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_RADSLOT; }

    double GetRadius() const { return m_baseVector.Length(); }
    // S and M rescaled; the width ratio stays, so the width follows.
    void SetRadius(double radius);
    double GetStartAngle() const { return m_baseVector.Angle(); }
    // S turned to the angle, M left: the sweep becomes twice the new angle from S to M.
    void SetStartAngle(double angle);
    // 2 GetSignedAng(angle from S to M, 1e-9).
    double GetMoveAngle() const;
    // M = S turned by half the sweep.
    void SetMoveAngle(double sweep);
    double GetWidth() const { return GetRadius() * m_widthRatio; }
    // Width ratio = width / R for a width inside (0, 2R); any other width is refused.
    void SetWidth(double width);
    double GetWidthRatio() const { return m_widthRatio; }
    Vector2D GetMidVector() const { return m_midVector; }
    // The end of the centre line, relative to C: S mirrored about M (S itself while M is 0).
    Vector2D GetEndVector() const;

    // C, S and M (PatternBase transforms only C and S).
    void Transform(Matrix2D const& mat) override;

    // The inner arc clockwise; then, from its end, the cap that meets it within 1e-4, the outer
    // arc counter-clockwise and the other cap. The inner arc alone when no cap meets it.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // C, C + S, C + E, the middle of the inner edge, C + M.
    void GetSnapPoints(Point2DList& pts) const override;
    // Radius, start angle, sweep and width exactly equal.
    int IsSameShape(IPatternPtr const& other) const override;
    // Only the width changes. Inward: refused (0) when w <= 2d; else w - 2d. Outward: refused
    // when d >= R - w/2 (the inner edge would reach the centre); else w + 2d.
    int OffsetStdPat(int shrink, double d) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type "Radius Slot" (read-only), Center X, Center Y, Radius, Width, Start Angle, Sweep
    // Angle (degrees). Radius and the two angles are plain values without a number format.
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;

private:
    void Construct(Point2D const& centre, double radius, double startAngle, double moveAngle, double width);

    Vector2D m_midVector;
    double m_widthRatio = 0.0;
};

using RadSlotPatternPtr = boost::shared_ptr<RadSlotPattern>;

} // namespace Quorvant
