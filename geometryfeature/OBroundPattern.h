#pragma once
// The obround (slotted) hole (type 209, "OBround"): two half circles of the same diameter
// joined by two straight sides. The base point is the centre; the base vector runs between
// the two arc centres (half on either side of the centre): its length L is their distance
// ("Length", not the overall length L + W) and its direction the shape's angle. The ortho
// ratio is W / L, W the diameter of the half circles ("Width"). The obround has no duplicate
// test (IsDuplicate 0).
#include "geometryfeature/OrthoRatioShape.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class OBroundPattern : public OrthoRatioShape, public boost::enable_shared_from_this<OBroundPattern> {
public:
    // Centre (0, 0), length 1 along +x, ratio 1.
    OBroundPattern();
    // Base vector (length cos angle, length sin angle), ratio width / length (1 when the
    // length is 0).
    OBroundPattern(Point2D const& centre, double angle, double length, double width);
    OBroundPattern(Point2D const& centre, Vector2D const& baseVector, double orthoRatio);
    // The loader's constructor.
    OBroundPattern(int64_t id, Point2D const& centre, Vector2D const& baseVector, double orthoRatio);
    OBroundPattern(const OBroundPattern& other);
    OBroundPattern& operator=(const OBroundPattern& other);
    ~OBroundPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_OBROUND; }

    double GetLength() const { return MainSize(); }
    // Rescales the base vector (a zero one takes the direction (1, 0)); the ratio stays.
    void SetLength(double length) { SetMainSize(length); }
    // L * ratio.
    double GetWidth() const override { return SecondSize(1.0); }
    // Ratio = width / L; ignored while L is 0.
    void SetWidth(double width) override { SetSecondSize(width, 1.0); }
    // From the centre to the middle of the left side: the base vector turned by +90 degrees,
    // of length W / 2.
    Vector2D GetWidthVector() const;

    // Back half circle A, right side L1, front half circle B, left side L2: a closed
    // counter-clockwise loop.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // Centre, front arc centre, back arc centre, middle of the left side, middle of the right.
    void GetSnapPoints(Point2DList& pts) const override;
    // L, W and angle exactly equal.
    int IsSameShape(IPatternPtr const& other) const override;
    // Inward: refused (0) when 2d >= |L| or 2d >= |W|, else the width shrinks by 2d. Outward:
    // it grows by 2d. Only the width changes: the arc centres stay.
    int OffsetStdPat(int shrink, double d) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type "OBround" (read-only), Center X, Center Y, Length, Width, Angle (degrees).
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;
};

using OBroundPatternPtr = boost::shared_ptr<OBroundPattern>;

} // namespace Quorvant
