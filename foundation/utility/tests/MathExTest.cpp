/*
 * Pins down the static functions of MathEx for plane geometry in radians: normalising angles,
 * testing an angle against a sweep, arcs, triangles, rotation and comparisons with a tolerance.
 * Most results are checked in one table of named lambdas in EdgeCases, while arcs through three
 * points and rotations, which return values through references, have tests of their own. Many rows
 * lie at a tolerance or just to either side of it, to fix which way a tie falls.
 */
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Quorvant;

namespace {

constexpr double pi = MathEx::PI;
// The angle rows write their offsets as multiples of this tolerance, such as tol / 2 for inside
// and 2 * tol for outside.
constexpr double tol = 1e-9;

// The call is wrapped in a std::function so that it runs inside the loop, where a failure can
// print what.
struct Case {
    const char* what;
    std::function<double()> value;
    double expected;
    // 0: exactly; otherwise the allowed difference.
    double within;
};

} // namespace

TEST(MathEx, Constants)
{
    // EXPECT_EQ allows no difference between doubles, so the constants must be the very doubles
    // that M_PI and its double give.
    EXPECT_EQ(MathEx::PI, 3.141592653589793);
    EXPECT_EQ(MathEx::TWO_PI, 6.283185307179586);
    EXPECT_EQ(MathEx::PI, M_PI);
    EXPECT_EQ(MathEx::TWO_PI, 2 * M_PI);
}

// CheckAngleRange takes an angle, a start and a signed sweep. A negative sweep runs clockwise:
// from 0 over -1 the angle -0.1 is inside and 0.1 is not. The tolerance widens both ends, so 1 +
// tol/2 still belongs to the sweep from 0 to 1. GetTriangleArea is signed when its last argument
// is 1, and counter-clockwise is then negative. GetCosFromTriangle gives the cosine of the angle
// opposite the first side, (16 + 25 - 9) / 40 = 0.8 for 3, 4, 5, and is limited to -1 and 1.
TEST(MathEx, EdgeCases)
{
    // GetSignedAng yields values above -pi and up to pi, so -pi becomes pi, and so does an angle
    // less than tol above -pi. Near zero it snaps values smaller than tol, but not tol itself.
    // GetUnsignedAng snaps to 0 only from below: 2pi - 1e-12 gives 0, while 5e-10 is kept.
    // GetSignedAngEx keeps the sign of its input, so -7pi gives -pi and not pi.
    const Case cases[] = {
        // Normalisation, signed.
        {"GetSignedAng(3pi/2)", [] { return MathEx::GetSignedAng(3 * pi / 2, tol); }, -pi / 2, 1e-15},
        {"GetSignedAng(-pi)", [] { return MathEx::GetSignedAng(-pi, tol); }, pi, 0},
        {"GetSignedAng(pi)", [] { return MathEx::GetSignedAng(pi, tol); }, pi, 0},
        {"GetSignedAng(5e-10)", [] { return MathEx::GetSignedAng(5e-10, tol); }, 0, 0},
        {"GetSignedAng(7pi)", [] { return MathEx::GetSignedAng(7 * pi, tol); }, pi, 0},
        {"GetSignedAng(-pi + tol/2) snaps to +pi", [] { return MathEx::GetSignedAng(-pi + tol / 2, tol); }, pi, 0},
        {"GetSignedAng(-pi + 2 tol) stays", [] { return MathEx::GetSignedAng(-pi + 2 * tol, tol); }, -pi + 2 * tol, 1e-15},
        {"GetSignedAng(tol) is not within tol", [] { return MathEx::GetSignedAng(tol, tol); }, tol, 1e-15},
        // Normalisation, unsigned.
        {"GetUnsignedAng(-pi/2)", [] { return MathEx::GetUnsignedAng(-pi / 2, tol); }, 3 * pi / 2, 1e-15},
        {"GetUnsignedAng(2pi - 1e-12)", [] { return MathEx::GetUnsignedAng(2 * pi - 1e-12, tol); }, 0, 0},
        {"GetUnsignedAng(5e-10) does not snap from above", [] { return MathEx::GetUnsignedAng(5e-10, tol); }, 5e-10, 1e-24},
        {"GetUnsignedAng(-5e-10) snaps from below", [] { return MathEx::GetUnsignedAng(-5e-10, tol); }, 0, 0},
        // Normalisation keeping the sign.
        {"GetSignedAngEx(-pi/2)", [] { return MathEx::GetSignedAngEx(-pi / 2, tol); }, -pi / 2, 1e-15},
        {"GetSignedAngEx(2pi - 1e-12)", [] { return MathEx::GetSignedAngEx(2 * pi - 1e-12, tol); }, 0, 0},
        {"GetSignedAngEx(-2pi + 1e-12) stays about -2pi", [] { return MathEx::GetSignedAngEx(-2 * pi + 1e-12, tol); }, -2 * pi, 1e-11},
        {"GetSignedAngEx(-7pi)", [] { return MathEx::GetSignedAngEx(-7 * pi, tol); }, -pi, 1e-15},
        {"GetSignedAngEx(5pi/2)", [] { return MathEx::GetSignedAngEx(5 * pi / 2, tol); }, pi / 2, 1e-15},
        // Angle in a sweep.
        {"CheckAngleRange(1, 0, 2pi)", [] { return double(MathEx::CheckAngleRange(1, 0, 2 * pi, tol)); }, 1, 0},
        {"CheckAngleRange(-3, 1, -2pi)", [] { return double(MathEx::CheckAngleRange(-3, 1, -2 * pi, tol)); }, 1, 0},
        {"CheckAngleRange(4, 0.5, 2pi - tol/2)", [] { return double(MathEx::CheckAngleRange(4, 0.5, 2 * pi - tol / 2, tol)); }, 1, 0},
        {"CheckAngleRange(0.1, 0, -1)", [] { return double(MathEx::CheckAngleRange(0.1, 0, -1, tol)); }, 0, 0},
        {"CheckAngleRange(-0.1, 0, -1)", [] { return double(MathEx::CheckAngleRange(-0.1, 0, -1, tol)); }, 1, 0},
        {"CheckAngleRange(start - tol/2, start, 1)", [] { return double(MathEx::CheckAngleRange(0.3 - tol / 2, 0.3, 1, tol)); }, 1, 0},
        {"CheckAngleRange(end + tol/2, 0, 1)", [] { return double(MathEx::CheckAngleRange(1 + tol / 2, 0, 1, tol)); }, 1, 0},
        {"CheckAngleRange(end + 2 tol, 0, 1)", [] { return double(MathEx::CheckAngleRange(1 + 2 * tol, 0, 1, tol)); }, 0, 0},
        {"CheckAngleRange(start, start, 0)", [] { return double(MathEx::CheckAngleRange(0.7, 0.7, 0, tol)); }, 1, 0},
        {"CheckAngleRange(start + 1e-6, start, 0)", [] { return double(MathEx::CheckAngleRange(0.7 + 1e-6, 0.7, 0, tol)); }, 0, 0},
        // Arc through three points.
        {"GetArcFrom3Point collinear", [] {
             // Filled with 7 so that an untouched output can be told from a computed one. Three
             // points on a line have no circle: the function must return 0 and write none of the
             // five values.
             double v[5] = {7, 7, 7, 7, 7};
             const int r = MathEx::GetArcFrom3Point(0, 0, 1, 1, 2, 2, v[0], v[1], v[2], v[3], v[4]);
             return r == 0 && v[0] == 7 && v[1] == 7 && v[2] == 7 && v[3] == 7 && v[4] == 7 ? 1.0 : 0.0;
         }, 1, 0},
        {"GetArcCenter(1,0 -> 0,1, pi/2) x", [] { double x, y; MathEx::GetArcCenter(1, 0, 0, 1, pi / 2, x, y); return x; }, 0, 1e-15},
        {"GetArcCenter(1,0 -> 0,1, pi/2) y", [] { double x, y; MathEx::GetArcCenter(1, 0, 0, 1, pi / 2, x, y); return y; }, 0, 1e-15},
        {"GetArcCenter(1,0 -> -1,0, pi) x", [] { double x, y; MathEx::GetArcCenter(1, 0, -1, 0, pi, x, y); return x; }, 0, 1e-15},
        {"GetArcCenter(1,0 -> -1,0, pi) y", [] { double x, y; MathEx::GetArcCenter(1, 0, -1, 0, pi, x, y); return y; }, 0, 1e-15},
        {"GetArcCenter(1,0 -> -1,0, -pi/2) lies right", [] { double x, y; MathEx::GetArcCenter(1, 0, -1, 0, -pi / 2, x, y); return y; }, 1, 1e-15},
        // Triangles.
        {"GetTriangleArea ccw", [] { return MathEx::GetTriangleArea(0, 0, 1, 0, 0, 1, 1); }, -0.5, 0},
        {"GetTriangleArea cw", [] { return MathEx::GetTriangleArea(0, 0, 0, 1, 1, 0, 1); }, 0.5, 0},
        {"GetTriangleArea unsigned", [] { return MathEx::GetTriangleArea(0, 0, 1, 0, 0, 1, 0); }, 0.5, 0},
        {"GetCosFromTriangle(3,4,5)", [] { return MathEx::GetCosFromTriangle(3, 4, 5); }, 0.8, 1e-15},
        {"GetCosFromTriangle limited above", [] { return MathEx::GetCosFromTriangle(0, 1, 1.5); }, 1, 0},
        {"GetCosFromTriangle limited below", [] { return MathEx::GetCosFromTriangle(10, 1, 1); }, -1, 0},
        // Comparisons at their ties.
        {"PointEqual sum of differences", [] { return double(MathEx::PointEqual(0, 0, 6e-10, 6e-10)); }, 0, 0},
        {"PointEqual inside", [] { return double(MathEx::PointEqual(0, 0, 4e-10, 4e-10)); }, 1, 0},
        {"ValBetween at the end", [] { return double(MathEx::ValBetween(1, 1, 2)); }, 0, 0},
        {"ValBetween within 1e-9 of the end", [] { return double(MathEx::ValBetween(1 + 5e-10, 1, 2)); }, 0, 0},
        {"ValBetween tie at lo + 1e-9", [] { return double(MathEx::ValBetween(1 + 1e-9, 1, 2)); }, 0, 0},
        {"ValBetween tie at hi - 1e-9", [] { return double(MathEx::ValBetween(2 - 1e-9, 1, 2)); }, 0, 0},
        {"PointEqual tie at 1e-9", [] { return double(MathEx::PointEqual(0, 0, 5e-10, 5e-10)); }, 0, 0},
        {"ValBetween inside", [] { return double(MathEx::ValBetween(1.5, 1, 2)); }, 1, 0},
        {"Equal at the tolerance", [] { return double(MathEx::Equal(1.0, 1.5, 0.5)); }, 1, 0},
        {"Equal beyond the tolerance", [] { return double(MathEx::Equal(1.0, 1.5, 0.4999)); }, 0, 0},
        {"EqualA d apart", [] { return double(MathEx::EqualA(1, 3, 2)); }, 1, 0},
        {"EqualA not d apart", [] { return double(MathEx::EqualA(1, 3, 2.1)); }, 0, 0},
        // Near an axis, without normalisation.
        {"AngleNearAxis(0.1396)", [] { return double(MathEx::AngleNearAxis(0.1396)); }, 1, 0},
        {"AngleNearAxis(0.14)", [] { return double(MathEx::AngleNearAxis(0.14)); }, 0, 0},
        {"AngleNearAxis(-0.1)", [] { return double(MathEx::AngleNearAxis(-0.1)); }, 1, 0},
        {"AngleNearAxis(6.5)", [] { return double(MathEx::AngleNearAxis(6.5)); }, 0, 0},
        {"AngleNearAxis tie at 8 deg - 1e-9", [] { return double(MathEx::AngleNearAxis(8.0 * (pi / 180.0) - 1e-9)); }, 0, 0},
        {"AngleNearAxis just inside the tie", [] { return double(MathEx::AngleNearAxis(8.0 * (pi / 180.0) - 2e-9)); }, 1, 0},
        {"AngleNearAxis(368 deg - 2e-9)", [] { return double(MathEx::AngleNearAxis(368.0 * (pi / 180.0) - 2e-9)); }, 1, 0},
        {"AngleNearAxis(pi/2 + 0.1)", [] { return double(MathEx::AngleNearAxis(pi / 2 + 0.1)); }, 1, 0},
        {"AngleNearAxis(pi/4)", [] { return double(MathEx::AngleNearAxis(pi / 4)); }, 0, 0},
        {"AngleNearAxis(-2pi) is not normalised", [] { return double(MathEx::AngleNearAxis(-2 * pi)); }, 0, 0},
        {"AngleNearAxis(2pi + 0.1)", [] { return double(MathEx::AngleNearAxis(2 * pi + 0.1)); }, 1, 0},
    };
    // The comparison rows fix where the limits are strict. PointEqual adds the differences in x
    // and y, so 6e-10 in both makes 1.2e-9 and fails, and 5e-10 in both meets the limit and fails
    // too. Equal, in contrast, accepts a difference equal to its tolerance. AngleNearAxis wants
    // less than 8 degrees, about 0.13963, minus 1e-9: 0.1396 passes and 0.14 does not. It does not
    // reduce the angle first, so -2pi is refused.
    for (const Case& c : cases) {
        const double v = c.value();
        // Flags and snapped angles must match exactly; a tolerance there would hide a value that
        // was not snapped.
        if (c.within == 0)
            EXPECT_EQ(v, c.expected) << c.what;
        else
            EXPECT_NEAR(v, c.expected, c.within) << c.what;
    }
}

TEST(MathEx, ArcFromThreePoints)
{
    // Three points in the order in which the arc passes them, then the expected centre, radius,
    // start angle and signed sweep.
    struct Row {
        double x1, y1, x2, y2, x3, y3;
        double cx, cy, r, start, sweep;
    };
    // The middle point decides which way round the arc goes. From (0, 1) to (1, 0) through (-1, 0)
    // it covers 3pi/2 counter-clockwise; with the points reversed the circle stays and the sweep
    // turns negative. In the last row the second and third points share x = 3, so the chord
    // between them has no finite slope.
    const Row rows[] = {
        {1, 0, 0, 1, -1, 0, 0, 0, 1, 0, pi},
        {-1, 0, 0, 1, 1, 0, 0, 0, 1, pi, -pi},
        // Three quarters counter-clockwise, through the lower half.
        {0, 1, -1, 0, 1, 0, 0, 0, 1, pi / 2, 3 * pi / 2},
        // The same points clockwise.
        {1, 0, -1, 0, 0, 1, 0, 0, 1, 0, -3 * pi / 2},
        // Offset circle, vertical chord x3 == x2.
        {5, 2, 3, 4, 3, 0, 3, 2, 2, 0, 3 * pi / 2},
    };
    for (const Row& r : rows) {
        double cx, cy, radius, start, sweep;
        ASSERT_EQ(MathEx::GetArcFrom3Point(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, cx, cy, radius, start, sweep), 1);
        EXPECT_NEAR(cx, r.cx, 1e-12);
        EXPECT_NEAR(cy, r.cy, 1e-12);
        EXPECT_NEAR(radius, r.r, 1e-12);
        EXPECT_NEAR(start, r.start, 1e-12);
        EXPECT_NEAR(sweep, r.sweep, 1e-12);
    }
}

TEST(MathEx, RotateAndDirection)
{
    double x, y;
    // The centre comes first, then the angle and the point: (2, 1) turned a quarter
    // counter-clockwise about (1, 1) lands on (1, 2).
    MathEx::RotatePoint(1, 1, pi / 2, 2, 1, x, y);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 2, 1e-15);
    MathEx::RotatePoint(0, 0, -pi / 2, 0, 3, x, y);
    EXPECT_NEAR(x, 3, 1e-15);
    EXPECT_NEAR(y, 0, 1e-15);
    EXPECT_EQ(MathEx::GetAngle(0, 0, -1, 0), pi);
    // The direction runs from the first point to the second. Straight down gives -pi/2 and not
    // 3pi/2, so the result is signed.
    EXPECT_EQ(MathEx::GetAngle(1, 1, 1, 0), -pi / 2);
}
