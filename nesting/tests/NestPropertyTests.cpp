// Seeded random instances through the engine, every layout checked by the Boost.Geometry check
// of NestResultCheck.h: concave parts with and without holes, random demands and turns, parts
// inside holes on and off, part distances, margins, unusable regions and polygon sheets. The
// run of the suite takes QV_NEST_PROPERTY_RUNS instances (a longer run for a night) or a short
// default (QV_NEST_PROPERTY_SEED reruns one); the engine's own final check must have had
// nothing to take out.
#include "nesting/NestEngine.h"
#include "nesting/tests/NestResultCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A star-shaped ring about the origin: n vertices at growing angles, radii between rMin and
// rMax (simple, concave where the radii jump), counter-clockwise.
NestRing PropertyStar(std::mt19937_64& rng, int n, double rMin, double rMax)
{
    std::uniform_real_distribution<double> radius(rMin, rMax), jitter(0.15, 0.85);
    NestRing ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * (k + jitter(rng)) / n;
        const double r = radius(rng);
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return ring;
}

NestRing PropertyCircle(double r, int n, double cx = 0, double cy = 0)
{
    NestRing ring;
    for (int k = 0; k < n; ++k)
        ring.push_back({cx + r * std::cos(2 * kPi * k / n), cy + r * std::sin(2 * kPi * k / n)});
    return ring;
}

NestRing PropertyReversed(NestRing ring)
{
    return NestRing(ring.rbegin(), ring.rend());
}

struct PropertyInstance {
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    NestSettings settings;
    std::string what;
};

PropertyInstance PropertyRandom(std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    PropertyInstance inst;
    std::ostringstream what;
    what << "seed " << seed << ":";
    NestSettings& s = inst.settings;
    s.timeLimitSeconds = 30;
    s.maxGenerations = 1;
    s.populationSize = 2;
    s.threads = 2;
    s.seed = seed;
    s.partsInHoles = pick(2) == 0;
    const double distances[] = {0.0, 0.0, 0.5, 2.0, 5.0};
    s.partDistance = distances[pick(5)];
    s.commonEdge = pick(6) == 0;
    switch (pick(6)) {
    case 0: case 1: s.rotationStep = 90; break;
    case 2: s.rotationStep = 0; s.tiltAngle = pick(2) ? 0.0 : uniform(0.5, 3.5); break;
    case 3: case 4: s.rotationStep = 180; break;
    default: s.rotationStep = 45; break;
    }
    s.startCorner = static_cast<NestCorner>(1 + pick(4));
    s.direction = pick(2) ? NestAxis::X : NestAxis::Y;
    if (pick(2)) {
        s.marginLeft = uniform(0, 6);
        s.marginRight = uniform(0, 6);
        s.marginTop = uniform(0, 6);
        s.marginBottom = uniform(0, 6);
        s.marginPolygon = uniform(0, 6);
    }
    what << " holes " << s.partsInHoles << " distance " << s.partDistance << " common edge " << s.commonEdge << " step " << s.rotationStep << " tilt "
         << s.tiltAngle;

    const int kinds = 1 + pick(3);
    for (int k = 0; k < kinds; ++k) {
        NestPart p;
        p.name = "part" + std::to_string(k);
        const double size = uniform(8, 45);
        switch (pick(4)) {
        case 0: // a plain concave star
            p.outer = PropertyStar(rng, 5 + pick(8), size * 0.4, size);
            break;
        case 1: { // a frame: a star with a star hole well inside its smallest radius
            p.outer = PropertyStar(rng, 6 + pick(6), size * 0.8, size);
            p.holes = {PropertyReversed(PropertyStar(rng, 4 + pick(5), size * 0.3, size * 0.65))};
            break;
        }
        case 2: // a ring disk
            p.outer = PropertyCircle(size, 12 + pick(20));
            if (pick(2))
                p.holes = {PropertyReversed(PropertyCircle(size * uniform(0.4, 0.8), 12))};
            break;
        default: { // an L with a square hole in its foot
            const double w = size, h = size * uniform(0.5, 1.5), t = size * uniform(0.35, 0.6);
            p.outer = {{0, 0}, {w, 0}, {w, t}, {t, t}, {t, h}, {0, h}};
            p.holes = {{{t * 0.2, t * 0.2}, {t * 0.2, t * 0.8}, {t * 0.8, t * 0.8}, {t * 0.8, t * 0.2}}};
            break;
        }
        }
        if (pick(5) == 0) { // a vertex twice, as imported outlines can have it
            const size_t at = static_cast<size_t>(pick(static_cast<int>(p.outer.size())));
            p.outer.insert(p.outer.begin() + static_cast<long>(at), p.outer[at]);
        }
        p.quantity = 1 + pick(7);
        if (pick(5) == 0)
            p.rotations = {0.0, uniform(1, 359)};
        what << " " << p.name << " x" << p.quantity << (p.holes.empty() ? "" : " with hole");
        inst.parts.push_back(p);
    }

    NestSheet sheet;
    sheet.name = "sheet";
    sheet.width = uniform(90, 260);
    sheet.height = uniform(70, 200);
    sheet.stock = 1 + pick(3);
    switch (pick(4)) {
    case 0: // a bad spot
        sheet.unusable = {PropertyCircle(uniform(5, 20), 16, uniform(20, sheet.width - 20), uniform(20, sheet.height - 20))};
        break;
    case 1: { // an L-shaped remnant
        const double w = sheet.width, h = sheet.height, cx = w * uniform(0.4, 0.7), cy = h * uniform(0.4, 0.7);
        sheet.outline = {{0, 0}, {w, 0}, {w, cy}, {cx, cy}, {cx, h}, {0, h}};
        break;
    }
    default: break;
    }
    what << " sheet " << sheet.width << " x " << sheet.height << (sheet.outline.empty() ? "" : " L")
         << (sheet.unusable.empty() ? "" : " bad spot");
    inst.sheets.push_back(sheet);
    if (pick(3) == 0) {
        NestSheet small = sheet;
        small.name = "small";
        small.outline.clear();
        small.unusable.clear();
        small.width *= 0.6;
        small.height *= 0.7;
        small.stock = 2;
        inst.sheets.push_back(small);
    }
    inst.what = what.str();
    return inst;
}

int PropertyRuns()
{
    const char* s = std::getenv("QV_NEST_PROPERTY_RUNS");
    return s && std::atoi(s) > 0 ? std::atoi(s) : 200;
}

} // namespace

TEST(NestProperty, RandomInstancesGiveValidLayouts)
{
    // QV_NEST_PROPERTY_SEED reruns the one instance a failure names.
    const char* one = std::getenv("QV_NEST_PROPERTY_SEED");
    const std::uint64_t first = one ? std::strtoull(one, nullptr, 10) : 1000;
    const int runs = one ? 1 : PropertyRuns();
    int placed = 0, copies = 0;
    for (int i = 0; i < runs; ++i) {
        const PropertyInstance inst = PropertyRandom(first + static_cast<std::uint64_t>(i));
        const NestResult r = NestEngine(inst.parts, inst.sheets, inst.settings).Run();
        ExpectValidNest(inst.parts, inst.sheets, inst.settings, r, inst.what);
        EXPECT_EQ(r.rejected, 0) << inst.what;
        EXPECT_FALSE(r.cutShort) << inst.what;
        int demand = 0;
        for (const NestPart& p : inst.parts)
            demand += p.quantity;
        copies += demand;
        placed += demand - r.UnplacedCount();
        if (HasFailure())
            break;
    }
    // Most copies find a place: a check that passes on empty layouts proves nothing.
    EXPECT_GT(placed, copies / 2);
}

// Two disks and three smaller circles on a strip, at part distances 0 and more: no circle may
// go inside a disk (the disks have no holes). The rings also come as imported outlines can
// bring them: the closing vertex repeated, or every vertex twice (zero-length edges).
TEST(NestProperty, CirclesStayOutOfDisks)
{
    struct Row {
        double distance;
        double height;
        int vertices;
        int repeat; // 0 none, 1 the first vertex again at the end, 2 every vertex twice
    };
    const Row rows[] = {{0, 1000, 72, 0}, {5, 1000, 72, 0}, {0, 1500, 128, 0}, {5, 1500, 128, 0}, {0, 760, 48, 0},
                        {2, 900, 90, 0},  {0, 1000, 48, 1}, {5, 1500, 48, 1},  {0, 1000, 40, 2},  {5, 1500, 40, 2}};
    auto ring = [](double r, int n, int repeat) {
        NestRing out;
        for (const NestPoint& p : PropertyCircle(r, n)) {
            out.push_back(p);
            if (repeat == 2)
                out.push_back(p);
        }
        if (repeat == 1)
            out.push_back(out.front());
        return out;
    };
    for (const Row& row : rows) {
        NestPart disk;
        disk.name = "disk";
        disk.outer = ring(350, row.vertices, row.repeat);
        disk.quantity = 2;
        NestPart circle;
        circle.name = "circle";
        circle.outer = ring(100, row.vertices / 2, row.repeat);
        circle.quantity = 3;
        NestSheet strip;
        strip.name = "strip";
        strip.width = 3000;
        strip.height = row.height;
        NestSettings s;
        s.partDistance = row.distance;
        s.maxGenerations = 3;
        s.populationSize = 6;
        s.threads = 2;
        s.timeLimitSeconds = 30;
        const std::vector<NestPart> parts{disk, circle};
        const NestResult r = NestEngine(parts, {strip}, s).Run();
        const std::string what = "distance " + std::to_string(row.distance) + " height " + std::to_string(row.height) +
                                 " vertices " + std::to_string(row.vertices) + " repeat " + std::to_string(row.repeat);
        ExpectValidNest(parts, {strip}, s, r, what);
        EXPECT_EQ(r.UnplacedCount(), 0) << what;
        EXPECT_EQ(r.rejected, 0) << what;
    }
}
