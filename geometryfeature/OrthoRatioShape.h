#pragma once
// The base of the standard shapes with two sizes (double-D, ellipse, obround): the main size
// is the length of the base vector, the second size is stored as the ortho ratio, a ratio to
// that length. So a new main size rescales the second one with it, and only the width
// setters change the ratio. The base vector's direction is the shape's angle. Copies copy the
// StdPatternBase part and the ratio.
#include "geometryfeature/StdPatternBase.h"

namespace Quorvant {

class OrthoRatioShape : public StdPatternBase {
public:
    double GetOrthoRatio() const { return m_orthoRatio; }
    // The ratio as given (not validated); a value that is not finite is refused.
    void SetOrthoRadio(double ratio);
    // atan2 of the base vector, in (-pi, pi].
    double GetAngle() const { return m_baseVector.Angle(); }
    // The base vector of the same length at the angle.
    void SetAngle(double angle);
    // The second size as each shape measures it, and its setter (which sets the ratio).
    virtual double GetWidth() const = 0;
    virtual void SetWidth(double width) = 0;

protected:
    // Ortho ratio 1.
    OrthoRatioShape();
    explicit OrthoRatioShape(double orthoRatio);
    OrthoRatioShape(const OrthoRatioShape& other);
    OrthoRatioShape& operator=(const OrthoRatioShape& other);
    ~OrthoRatioShape() override;

    double MainSize() const { return m_baseVector.Length(); }
    // Rescales the base vector; a zero-length one takes the direction (1, 0). False, with
    // nothing changed, for a size that leaves no finite vector.
    bool SetMainSize(double size);
    // Main size times ratio times factor (the factor says how the second size is measured).
    double SecondSize(double factor) const { return MainSize() * m_orthoRatio * factor; }
    // Ratio = size / (main size * factor); ignored while the main size is 0.
    void SetSecondSize(double size, double factor);
    // Adds the main-size row, the Width row and the Angle row in degrees.
    void AddSizeRows(DataProperty& rows, int mainName) const;
    // Applies the main-size, Width (through SetWidth) or Angle row; false for every other row.
    bool ApplySizeRow(int mainName, int name, double value);

    // For the shapes whose sizes are two axes (ellipse, obround; W = L * ratio):
    // centre, centre + base vector / 2, centre - base vector / 2, centre + the base vector
    // turned by +90 degrees at length W / 2, centre minus that.
    void AddAxisSnapPoints(Point2DList& pts) const;
    // L, W and angle exactly equal.
    bool SameAxes(OrthoRatioShape const& other) const;
    // A distance that is not finite, or an inward one with 2d >= |L| or 2d >= |W|.
    bool RefusesAxisOffset(int shrink, double d) const;
    // Takes the centre, the base vector and the ratio of other.
    void TakeShape(OrthoRatioShape const& other);

    double m_orthoRatio = 1.0;
};

} // namespace Quorvant
