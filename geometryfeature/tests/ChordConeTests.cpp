// The chord cone of line fitting against the vertex-by-vertex test it stands in for: on seeded
// runs (straight with noise around the offset, bending, turning back), every chord the cone
// certifies passes every vertex within offset by Line2D::Distance, and the cone certifies
// most chords of a straight run.
#include "geometryfeature/ChordCone.h"

#include "geometrybase/Line2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace Quorvant {
namespace {

TEST(ChordCone, CertifiesOnlyChordsThatPassEveryVertex)
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(-1, 1);
    int certified = 0, straightSteps = 0, straightCertified = 0;
    for (int run = 0; run < 300; ++run) {
        double const offset = run % 3 == 0 ? 0.01 : 0.5;
        double const noise = offset * (run % 5 == 0 ? 1.5 : 0.8);
        double const bend = run % 7 == 0 ? 0.02 : 0.0;
        Point2D const from(unit(rng) * 1000, unit(rng) * 1000);
        ChordCone cone;
        cone.Reset(from, offset);
        std::vector<Point2D> vertices;
        double heading = unit(rng) * 3, x = from.X(), y = from.Y();
        for (int k = 0; k < 200; ++k) {
            heading += bend;
            double const step = run % 11 == 0 && k % 17 == 0 ? -3 : 1; // now and then back
            x += step * std::cos(heading);
            y += step * std::sin(heading);
            Point2D const to(x + unit(rng) * noise, y + unit(rng) * noise);
            bool const holds = cone.Holds(to);
            Line2D const chord(from, to);
            bool passes = true;
            for (Point2D const& v : vertices)
                passes = passes && chord.Distance(v) <= offset;
            if (holds) {
                ASSERT_TRUE(passes) << "run " << run << " step " << k;
            }
            certified += holds;
            if (bend == 0 && noise < offset) {
                ++straightSteps;
                straightCertified += holds;
            }
            if (!passes)
                break;
            vertices.push_back(to);
            cone.Add(to);
        }
    }
    EXPECT_GT(certified, 1000);
    EXPECT_GT(straightCertified, straightSteps / 2);
}

TEST(ChordCone, NoPositiveOffsetCertifiesNothing)
{
    for (double offset : {0.0, -1.0, std::nan("")}) {
        ChordCone cone;
        cone.Reset(Point2D(0, 0), offset);
        cone.Add(Point2D(1, 0));
        EXPECT_FALSE(cone.Holds(Point2D(2, 0)));
    }
}

} // namespace
} // namespace Quorvant
