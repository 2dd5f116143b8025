#include "cutsequence/PlacedCopies.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace Quorvant;

namespace {

// Whether p lies inside one of the copies, asking every copy.
bool InsideAnyCopy(std::vector<boost::shared_ptr<Polygon2D>> const& copies, Point2D const& p)
{
    for (boost::shared_ptr<Polygon2D> const& copy : copies)
        if (copy && copy->GetPointPos(p) == PT_POLYGON_INSIDE)
            return true;
    return false;
}

// A star-like contour round c with n vertices at radii between lo and hi (not convex, may cross
// itself where the radii jump).
boost::shared_ptr<Polygon2D> Star(std::mt19937_64& rng, Point2D const& c, int n, double lo, double hi)
{
    std::uniform_real_distribution<double> radius(lo, hi);
    auto polygon = boost::make_shared<Polygon2D>();
    for (int k = 0; k < n; ++k) {
        double const a = 2 * M_PI * k / n, r = radius(rng);
        polygon->push_back(Point2D(c.X() + r * std::cos(a), c.Y() + r * std::sin(a)));
    }
    return polygon;
}

} // namespace

// Seeded grids of copies (apart, touching, lying over one another, some null, empty or
// flat), asked about random points, the copies' vertices, the middles of their edges and
// points a hair off them: the answer is that of asking every copy.
TEST(PlacedCopies, InsideAnswersAsEveryCopyDoes)
{
    std::mt19937_64 rng(20261220);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    for (int instance = 0; instance < 40; ++instance) {
        int const rows = 1 + static_cast<int>(rng() % 8), columns = 1 + static_cast<int>(rng() % 9);
        double const spacing = uniform(4, 12);
        // Up to 1.6 times the spacing across: neighbours lie over one another.
        double const reach = uniform(0.5, 0.8) * spacing;
        std::vector<boost::shared_ptr<Polygon2D>> copies;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                Point2D const centre(100 + c * spacing, -50 + r * spacing);
                switch (rng() % 16) {
                case 0:
                    copies.push_back(nullptr);
                    break;
                case 1:
                    copies.push_back(boost::make_shared<Polygon2D>());
                    break;
                case 2: // flat: every vertex on one line
                    copies.push_back(boost::make_shared<Polygon2D>(std::initializer_list<Point2D>{
                        centre, Point2D(centre.X() + reach, centre.Y()), Point2D(centre.X() - reach, centre.Y())}));
                    break;
                default:
                    copies.push_back(Star(rng, centre, 3 + static_cast<int>(rng() % 12), 0.3 * reach, reach));
                }
            }
        // A copy with a vertex that is no number or an infinity: every copy is asked.
        if (instance % 10 == 7 && !copies.empty() && copies.back() && !copies.back()->empty())
            (*copies.back())[0] = Point2D(instance % 20 == 7 ? nan : std::numeric_limits<double>::infinity(), -50);
        std::vector<Point2D> points;
        for (int k = 0; k < 400; ++k)
            points.push_back(Point2D(uniform(90, 110 + columns * spacing), uniform(-60, -40 + rows * spacing)));
        for (boost::shared_ptr<Polygon2D> const& copy : copies) {
            if (!copy)
                continue;
            for (size_t v = 0; v < copy->size(); ++v) {
                Point2D const& a = (*copy)[v];
                Point2D const& b = (*copy)[(v + 1) % copy->size()];
                Point2D const middle((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
                for (Point2D const& p : {a, middle})
                    for (double off : {0.0, 1e-7, -1e-7, 2e-4, -2e-4}) {
                        points.push_back(Point2D(p.X() + off, p.Y()));
                        points.push_back(Point2D(p.X(), p.Y() + off));
                    }
            }
        }
        points.push_back(Point2D(nan, -50));
        points.push_back(Point2D(100, nan));
        PlacedCopies const placed(copies);
        ASSERT_EQ(placed.Copies().size(), copies.size());
        int insideCount = 0;
        for (Point2D const& p : points) {
            bool const expected = InsideAnyCopy(copies, p);
            insideCount += expected;
            ASSERT_EQ(placed.Inside(p), expected)
                << "instance " << instance << " at (" << p.X() << ", " << p.Y() << ")";
        }
        // The points reach the inside of the copies, not only around them.
        if (copies.size() >= 4) {
            EXPECT_GT(insideCount, 0) << instance;
        }
    }
}
