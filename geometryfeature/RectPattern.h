#pragma once
// The rectangular hole (type 202, "Rect Hole"). The base point P is a corner, the base vector
// L runs along one side (its length the rectangle's length, its direction the angle) and the
// ortho ratio r is width / length, signed: the width vector W = r (-L.y, L.x) lies on the left
// of L when r > 0 and on the right when r < 0. The corners are P, P + L, P + L + W, P + W.
// The rectangle has corners (IsSmooth 0) and is compared within 1e-4 (IsSameShape).
#include "geometryfeature/OrthoRatioShape.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class RectPattern : public OrthoRatioShape, public boost::enable_shared_from_this<RectPattern> {
public:
    // Corner (0, 0), length 1 along +x, ratio 1.
    RectPattern();
    // The rectangle with the diagonal corners corner1 (its start point) and corner2 (its end
    // point) whose sides run at angle: with (u, v) = corner2 turned about corner1 by -angle,
    // P = (corner1.x, v) turned back about corner1, L = corner2 - P and
    // r = (corner1.y - v) / (u - corner1.x); corners on one line across the angle (u equal to
    // corner1.x) give r = 0.
    RectPattern(Point2D const& corner1, Point2D const& corner2, double angle);
    RectPattern(Point2D const& basePoint, Vector2D const& baseVector, double orthoRatio);
    // The loader's constructor.
    RectPattern(int64_t id, Point2D const& basePoint, Vector2D const& baseVector, double orthoRatio);
    RectPattern(const RectPattern& other);
    RectPattern& operator=(const RectPattern& other);
    ~RectPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_RECT; }
    int IsSmooth() const override { return 0; }

    double GetLength() const { return MainSize(); }
    // Rescales L and sets r so that the width stays. Refused (nothing changes) for a length of
    // 0, which leaves no ratio to hold the width.
    void SetLength(double length);
    // |L| r, signed like r.
    double GetWidth() const override { return SecondSize(1.0); }
    // r = width / |L|; ignored while |L| is 0.
    void SetWidth(double width) override { SetSecondSize(width, 1.0); }
    double GetOrthoRadio() const { return m_orthoRatio; }
    Vector2D GetWidthVector() const { return m_baseVector.Orthogonal() * m_orthoRatio; }

    // P + W, the corner diagonally opposite the end point.
    Point2D GetStartPoint() const override;
    // P + L.
    Point2D GetEndPoint() const override;
    // The centre P + (L + W) / 2 (snap point 4).
    Point2D GetSymmetryPt() const override;

    // P -> P+L -> P+L+W -> P+W -> P, turned counter-clockwise when clockwise: it starts at P
    // along L for r > 0 and along W for r < 0.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // The upper pair of corners left to right, the lower pair left to right, the centre.
    void GetSnapPoints(Point2DList& pts) const override;
    // Length, width and angle each within 1e-4 (angles not wrapped at +-pi).
    int IsSameShape(IPatternPtr const& other) const override;
    // The centre stays. Inward: refused (0) when 2d >= |L| or 2d >= |width|; else both sizes
    // shrink by 2d. Outward: both grow by 2d.
    int OffsetStdPat(int shrink, double d) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;

    // Type "Rect Hole" (read-only), Start X, Start Y (the base point), Length, Width, Angle.
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;
};

using RectPatternPtr = boost::shared_ptr<RectPattern>;

} // namespace Quorvant
