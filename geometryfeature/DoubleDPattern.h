#pragma once
// The double-D hole (type 211, "Double D"): a circle cut by two flats parallel to the base
// vector at the same distance from the centre. The base point is the centre, the base vector
// points to the middle of the front arc and its length is the radius r; the ortho ratio is the
// to-chord distance (centre to each flat) over r, so the width across the flats is 2 r ratio.
// A valid shape has 0 < ratio <= 1. The double-D has corners (IsSmooth 0) and no duplicate
// test (IsDuplicate 0).
#include "geometryfeature/OrthoRatioShape.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class DoubleDPattern : public OrthoRatioShape, public boost::enable_shared_from_this<DoubleDPattern> {
public:
    // Centre (0, 0), radius 1 along +x, ortho ratio 1.
    DoubleDPattern();
    // Base vector (cos angle, sin angle) * radius, ratio toChord / radius (1 when the radius
    // is 0, which leaves no ratio to take).
    DoubleDPattern(Point2D const& centre, double radius, double toChord, double angle);
    // The loader's constructor: as the one above, then the id is set.
    DoubleDPattern(int64_t id, Point2D const& centre, double radius, double toChord, double angle);
    DoubleDPattern(const DoubleDPattern& other);
    DoubleDPattern& operator=(const DoubleDPattern& other);
    ~DoubleDPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_DOUBLED; }
    int IsSmooth() const override { return 0; }

    double GetRadius() const { return MainSize(); }
    // Rescales the base vector (a zero one takes the direction (1, 0)); the ratio stays, so
    // the width changes in proportion.
    void SetRadius(double radius) { SetMainSize(radius); }
    // r * ratio.
    double GetToChord() const { return SecondSize(1.0); }
    // 2 r ratio.
    double GetWidth() const override { return SecondSize(2.0); }
    // Ratio = w / 2r for a width within (0, 2r]; any other width is refused (the flats would
    // miss the circle) and the shape stays as it is.
    void SetWidth(double width) override;
    // From the centre to the middle of the left flat: the base vector turned by +90 degrees,
    // of length r * ratio.
    Vector2D GetToChordVector() const;

    // Front arc A, left flat L1, back arc B, right flat L2: a closed counter-clockwise loop.
    // w / 2r is taken within [-1, 1], so a ratio above 1 set by another path draws two half
    // circles joined by lines of length 0.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // Centre, middles of the right and the left flat, middles of the back and the front arc.
    void GetSnapPoints(Point2DList& pts) const override;
    // Angle, radius and ratio exactly equal.
    int IsSameShape(IPatternPtr const& other) const override;
    // Inward: refused (0) when d >= r or d >= r * ratio; else the radius and the to-chord
    // distance both shrink by d. Outward: both grow by d.
    int OffsetStdPat(int shrink, double d) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type "Double D" (read-only), Center X, Center Y, Radius, Width, Angle (degrees).
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;
};

using DoubleDPatternPtr = boost::shared_ptr<DoubleDPattern>;

} // namespace Quorvant
