#pragma once
// The rounded-corner rectangle hole (type 206, "Round Corner Hole"): a rectangle whose four
// corners are rounded with one radius. The base point C is the centre, the base vector H is
// half the length (its direction the angle), the ortho ratio is width / length and the arc
// ratio corner radius / |H|: L = 2|H|, W = 2|H| ratio, rc = |H| arc ratio. So a new length
// rescales width and corner radius with it.
//
// A valid shape has 0 <= rc <= L/2 and rc <= W/2 (else the straight sides would run
// backwards): SetArcRadius, SetWidth and their rows refuse what would break it, and an inward
// offset caps rc at the new half width or half length.
#include "geometryfeature/OrthoRatioShape.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class RoundCornerPattern : public OrthoRatioShape, public boost::enable_shared_from_this<RoundCornerPattern> {
public:
    // Centre (0, 0), H (1, 0), ratio 1, arc ratio 0.
    RoundCornerPattern();
    // H = (cos angle, sin angle) length / 2, ratio width / length, arc ratio
    // cornerRadius / |H| (both ratios as the default while the length is 0).
    RoundCornerPattern(Point2D const& centre, double length, double width, double cornerRadius, double angle);
    // The loader's constructor.
    RoundCornerPattern(int64_t id, Point2D const& centre, double length, double width, double cornerRadius,
                       double angle);
    RoundCornerPattern(const RoundCornerPattern& other);
    RoundCornerPattern& operator=(const RoundCornerPattern& other);
    ~RoundCornerPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_RCRECT; }

    double GetLength() const { return 2 * MainSize(); }
    // H rescaled to half the length; both ratios stay.
    void SetLength(double length) { SetMainSize(length / 2); }
    double GetWidth() const override { return SecondSize(2.0); }
    // Ratio = width / L; refused while L is 0 and when rc would exceed half the width.
    void SetWidth(double width) override;
    double GetArcRadius() const { return MainSize() * m_arcRatio; }
    // Arc ratio = radius / |H|; refused for a radius below 0 or above half the length or half
    // the width, and while |H| is 0.
    void SetArcRadius(double radius);
    double GetArcRatio() const { return m_arcRatio; }
    // The half-width vector: H turned by +90 degrees at length W / 2.
    Vector2D GetWidthVector() const { return m_baseVector.Orthogonal() * m_orthoRatio; }

    // Eight elements, counter-clockwise, from the corner arc of the (+length, +width) quarter
    // at (L/2, W/2 - rc) in the shape's frame: arc, side, arc, side, ...; a side of 1e-4 or
    // less is left out, the arcs always stay.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // C; the side middles at -L/2, -W/2, +L/2, +W/2; the centre of the (-, +) corner arc.
    void GetSnapPoints(Point2DList& pts) const override;
    // Length, width, angle and corner radius exactly equal.
    int IsSameShape(IPatternPtr const& other) const override;
    // The centre stays. Inward: refused (0) when 2d >= L or 2d >= W; else length and width
    // shrink by 2d. Outward: both grow by 2d. The arc ratio stays, so rc follows the length,
    // capped at the new half width or half length.
    int OffsetStdPat(int shrink, double d) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type "Round Corner Hole" (read-only), Center X, Center Y, Length, Width, Corner radius,
    // Angle (degrees).
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;

private:
    // Whether a corner radius fits the sides.
    static bool RadiusFits(double radius, double length, double width);

    double m_arcRatio = 0.0;
};

using RoundCornerPatternPtr = boost::shared_ptr<RoundCornerPattern>;

} // namespace Quorvant
