#pragma once

#include "geometrybase/Point2D.h"

namespace Quorvant {

// The one transform of the system: a 3x3 matrix in row-vector form. A point (x, y, 1) is
// transformed as p x M, so the translation lies in the third row (m20, m21) and A x B applies
// A first. The default is the identity.
//
// Builders (Set...) overwrite the matrix; composers (operator*=, Transfer, Rotate, Scale,
// RotateBy and SetScaleBy) post-multiply: this = this x X, so X acts after the matrix.
class Matrix2D {
public:
    Matrix2D() { Reset(); }
    // The nine elements in row-major order.
    Matrix2D(double m00, double m01, double m02, double m10, double m11, double m12,
             double m20, double m21, double m22);

    void Reset();
    double GetSingleValue(short row, short col) const { return m[row][col]; }
    void SetSingleValue(short row, short col, double v) { m[row][col] = v; }

    void SetTransfer(Vector2D const& v);
    void SetRotate(double a);
    void SetScale(double s);
    // Rotation by a about c.
    void SetRotateBy(DoublePair const& c, double a);

    // The product goes through a temporary, so a matrix may be multiplied by itself.
    Matrix2D& operator*=(Matrix2D const& b);
    void Transfer(Vector2D const& v);
    void Rotate(double a);
    void Scale(double s);
    void RotateBy(Point2D const& c, double a);
    // Composes the scaling by s about c (on an identity matrix it yields that scaling).
    void SetScaleBy(Point2D const& c, double s);

    // The signed cofactor of (r, c), taken cyclically.
    double GetSubDet(short r, short c) const;
    double GetDeterminant() const;
    // Replaces the matrix by its inverse; when |det| < 1e-10 it stays as it was and nothing
    // is reported (callers that must know test GetDeterminant).
    void Inverse();
    // Every element within 1e-4 (inclusive).
    bool EqualTo(Matrix2D const& b) const;

private:
    double m[3][3];
};

} // namespace Quorvant
