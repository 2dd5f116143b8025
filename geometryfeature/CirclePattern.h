#pragma once
// The round hole (type 204, "Round Hole"): the base point is the centre, the length of the
// base vector the radius; the vector's direction has no meaning for the circle.
#include "geometryfeature/StdPatternBase.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class CirclePattern : public StdPatternBase, public boost::enable_shared_from_this<CirclePattern> {
public:
    // Centre (0, 0), radius 1.
    CirclePattern();
    // Base vector (radius, 0).
    CirclePattern(Point2D const& centre, double radius);
    // The loader's constructor: as the one above, then the id is set.
    CirclePattern(int64_t id, Point2D const& centre, double radius);
    CirclePattern(const CirclePattern& other);
    CirclePattern& operator=(const CirclePattern& other);
    ~CirclePattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_CIRCLE; }
    double GetRadius() const { return m_baseVector.Length(); }
    // Rescales the base vector (a zero one takes the direction (1, 0)).
    void SetRadius(double radius);

    // One Arc2D from angle 0 with sweep 2pi, whatever the base vector's direction.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // Centre, then the top, left, bottom and right points of the circle.
    void GetSnapPoints(Point2DList& pts) const override;
    // (The distance is PatternBase's: the nearer of the centre and the cached outline.)
    // The same centre (|dx| + |dy| < 1e-4) and radii within 1e-4.
    int IsDuplicate(IPatternPtr const& other) const override;
    // Radii within 1e-4.
    int IsSameShape(IPatternPtr const& other) const override;
    // Inward: refused (0) when d >= r, else radius r - d; outward: r + d.
    int OffsetStdPat(int shrink, double d) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type "Round Hole" (read-only), Center X, Center Y, Radius.
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;
};

using CirclePatternPtr = boost::shared_ptr<CirclePattern>;

} // namespace Quorvant
