// Material narrower than the kerf, on parts made from drawing patterns with the test
// configuration (kerf 0.2 on the outline and the holes): rings, webs and gaps narrower than
// the kerf and a slot narrower than it are named, with the narrowest gap and the kerf; parts
// whose loops keep a kerf apart are not. Seeded random plates of round holes are judged
// against the gaps of their circles worked out by hand.
#include "PartTestInstallation.h"

#include "cutfeature/NarrowMaterial.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/PartBuilder.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using NarrowMaterialParts = PartTestInstallation;

struct Circle {
    Point2D centre;
    double radius;
};

PatternListPtr Drawing(std::vector<std::vector<Point2D>> const& polygons, std::vector<Circle> const& circles)
{
    auto patterns = boost::make_shared<PatternList>();
    for (auto const& polygon : polygons)
        for (IPatternPtr const& p : ChainOfPoints(polygon, true))
            patterns->push_back(p);
    for (Circle const& c : circles)
        patterns->push_back(boost::make_shared<CirclePattern>(c.centre, c.radius));
    patterns->UpdateCache();
    return patterns;
}

std::vector<Point2D> Rect(double x0, double y0, double x1, double y1)
{
    return {Point2D(x0, y0), Point2D(x1, y0), Point2D(x1, y1), Point2D(x0, y1)};
}

std::shared_ptr<HeadlessMessageSink> NarrowQuietSink()
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    return sink;
}

// The narrow places of the part built from the drawing's patterns, its messages and those of
// the search going to sink.
void NarrowPlacesOf(std::string const& name, PatternListPtr const& patterns, int64_t configId,
                    std::shared_ptr<HeadlessMessageSink> const& sink, std::vector<NarrowMaterial::Place>& places)
{
    ScopedMessageSink const scoped(sink);
    PartPtr const part = PartBuilder::BuildExtPart(name, patterns, boost::make_shared<PatternList>(), configId);
    ASSERT_TRUE(part);
    ASSERT_FALSE(part->GetCamDataList()->empty());
    places = NarrowMaterial::Find(*part->GetCamDataList()->front());
}

} // namespace

TEST_F(NarrowMaterialParts, RingsWebsAndGapsNarrowerThanTheKerfAreNamed)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Point2D>> polygons;
        std::vector<Circle> circles;
        double narrowest; // -1: nothing named
    };
    const std::vector<Case> cases = {
        {"a flange", {Rect(0, 0, 40, 40)}, {{Point2D(20, 20), 10}}, -1},
        {"concentric rings 0.05 apart", {}, {{Point2D(20, 20), 10}, {Point2D(20, 20), 9.95}, {Point2D(20, 20), 9.9}}, 0.05},
        {"a ring of 0.15", {}, {{Point2D(20, 20), 10}, {Point2D(20, 20), 9.85}}, 0.15},
        {"a ring of 0.3", {}, {{Point2D(20, 20), 10}, {Point2D(20, 20), 9.7}}, -1},
        {"a web of 0.1 between two holes", {Rect(0, 0, 40, 40)}, {{Point2D(15, 20), 4.95}, {Point2D(25, 20), 4.95}}, 0.1},
        {"a web of 0.21 between two holes", {Rect(0, 0, 40, 40)}, {{Point2D(15, 20), 4.895}, {Point2D(25, 20), 4.895}}, -1},
        {"a hole 0.15 from the outline", {Rect(0, 0, 40, 40)}, {{Point2D(20, 5.15), 5}}, 0.15},
        {"holes that cross (no plain region, left to the loop checks)", {Rect(0, 0, 40, 40)}, {{Point2D(15, 20), 5}, {Point2D(22, 20), 5}}, -1},
        {"holes that touch", {Rect(0, 0, 40, 40)}, {{Point2D(15, 20), 5}, {Point2D(25, 20), 5}}, -1},
        {"a slot of 0.15", {Rect(0, 0, 40, 40), Rect(10, 20, 30, 20.15)}, {}, 0.15},
        {"a slot of 0.25", {Rect(0, 0, 40, 40), Rect(10, 20, 30, 20.25)}, {}, -1},
        {"an island 0.1 inside its hole", {Rect(0, 0, 40, 40), Rect(10, 10, 30, 30), Rect(10.1, 10.1, 29.9, 29.9)}, {}, 0.1},
    };
    for (int recognise : {0, 1}) {
        Options().GetImpExpConfig()->SetRecognizeSwitch(recognise);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (recognise ? ", shapes recognised" : ""));
            auto const sink = NarrowQuietSink();
            std::vector<NarrowMaterial::Place> places;
            ASSERT_NO_FATAL_FAILURE(NarrowPlacesOf(c.name, Drawing(c.polygons, c.circles), ConfigID(), sink, places));
            if (c.narrowest < 0) {
                EXPECT_TRUE(places.empty()) << NarrowMaterial::Listing(places);
                // Holes that cross or touch get the loop checks' own warning; no box names
                // narrow material.
                for (const auto& message : sink->Messages())
                    EXPECT_EQ(message.text.find(" mm < "), std::string::npos) << message.text;
                continue;
            }
            ASSERT_FALSE(places.empty());
            EXPECT_NEAR(places.front().width, c.narrowest, 0.002);
            EXPECT_DOUBLE_EQ(places.front().kerf, 0.2);
            EXPECT_NEAR(places.front().from.DistanceTo(places.front().to), places.front().width, 1e-9);
            for (size_t k = 1; k < places.size(); ++k)
                EXPECT_LE(places[k - 1].width, places[k].width) << "narrowest first";
            // The part is made, and one warning box names it, the narrowest gap and the kerf.
            ASSERT_EQ(sink->Messages().size(), 1u);
            EXPECT_EQ(sink->Messages().front().icon, MessageIcon::Warning);
            const std::string text = sink->LastText();
            EXPECT_NE(text.find(std::string("\"") + c.name + "\""), std::string::npos) << text;
            char gap[64];
            std::snprintf(gap, sizeof gap, "%.3f mm < 0.200 mm", places.front().width);
            EXPECT_NE(text.find(gap), std::string::npos) << text;
        }
    }
}

// Outlines with arcs, each arc drawn one way or the other: the loop keeps every pattern in
// its drawn direction, and the rings must follow the contour all the same. A plate of small
// round holes fills the inside, every hole well over a kerf from the others and from the
// outline: nothing is named; a hole 0.1 from an arc names that gap.
TEST_F(NarrowMaterialParts, OutlinesWithArcsDrawnEitherWayFollowTheirContour)
{
    struct Case {
        const char* name;
        bool rightUp, topLeft; // the bulge on the right drawn upwards, the bite on top leftwards
        bool nearArc;          // one more hole 0.1 inside the bulge
    };
    const Case cases[] = {
        {"bulge drawn up, bite drawn left", true, true, false},
        {"bulge drawn down, bite drawn left", false, true, false},
        {"bulge drawn up, bite drawn right", true, false, false},
        {"bulge drawn down, bite drawn right", false, false, false},
        {"bulge drawn down, a hole 0.1 inside it", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0..40 square, its right side bowed out to x = 45, a bite into its top down to y = 37.
        auto patterns = boost::make_shared<PatternList>();
        for (IPatternPtr const p : {Line(Point2D(0, 0), Point2D(40, 0)), Line(Point2D(40, 40), Point2D(28, 40)),
                                     Line(Point2D(12, 40), Point2D(0, 40)), Line(Point2D(0, 40), Point2D(0, 0))})
            patterns->push_back(p);
        double const bulge = 4 * std::atan(5.0 / 20); // sagitta 5 over the 40 long side
        patterns->push_back(c.rightUp ? ArcOnChord(Point2D(40, 0), Point2D(40, 40), bulge)
                                      : ArcOnChord(Point2D(40, 40), Point2D(40, 0), -bulge));
        double const bite = 4 * std::atan(3.0 / 8); // sagitta 3 over the 16 wide mouth
        patterns->push_back(c.topLeft ? ArcOnChord(Point2D(28, 40), Point2D(12, 40), -bite)
                                      : ArcOnChord(Point2D(12, 40), Point2D(28, 40), bite));
        for (double x = 5; x < 35.1; x += 2.5)
            for (double y = 6; y < 33.1; y += 2.5)
                patterns->push_back(boost::make_shared<CirclePattern>(Point2D(x, y), 0.6));
        // The bulge reaches x = 45 at y = 20 (radius 42.5 about (2.5, 20)).
        if (c.nearArc)
            patterns->push_back(boost::make_shared<CirclePattern>(Point2D(45 - 0.1 - 1, 20), 1));
        patterns->UpdateCache();
        std::vector<NarrowMaterial::Place> places;
        ASSERT_NO_FATAL_FAILURE(NarrowPlacesOf(c.name, patterns, ConfigID(), NarrowQuietSink(), places));
        if (!c.nearArc) {
            EXPECT_TRUE(places.empty()) << NarrowMaterial::Listing(places);
            continue;
        }
        ASSERT_EQ(places.size(), 1u) << NarrowMaterial::Listing(places);
        EXPECT_NEAR(places.front().width, 0.1, 0.002);
    }
}

// Seeded plates of round holes, each placed beside one before it at a gap between a crossing
// and 7.5 kerfs: a part is named exactly when the narrowest gap of its circles (to one
// another and to the plate's sides, by hand; circles that cross left out) is short of the kerf.
TEST_F(NarrowMaterialParts, SeededPlatesOfHolesAgainstTheirGapsByHand)
{
    Options().GetImpExpConfig()->SetRecognizeSwitch(0);
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> radius(1, 6), gap(-0.05, 1.5), angle(0, 2 * 3.141592653589793);
    int named = 0, clear = 0;
    for (int plate = 0; plate < 40; ++plate) {
        const double side = 60;
        std::vector<Circle> circles{{Point2D(30, 30), radius(random)}};
        while (circles.size() < 4) {
            const Circle& beside = circles[std::uniform_int_distribution<size_t>(0, circles.size() - 1)(random)];
            const double r = radius(random), a = angle(random), d = beside.radius + r + gap(random);
            const Circle c{Point2D(beside.centre.X() + d * std::cos(a), beside.centre.Y() + d * std::sin(a)), r};
            if (c.centre.X() - r > 1 && c.centre.Y() - r > 1 && c.centre.X() + r < side - 1 && c.centre.Y() + r < side - 1)
                circles.push_back(c);
        }
        double narrowest = 1e9;
        for (size_t i = 0; i < circles.size(); ++i) {
            const Circle& a = circles[i];
            narrowest = std::min({narrowest, a.centre.X() - a.radius, a.centre.Y() - a.radius, side - a.centre.X() - a.radius,
                                  side - a.centre.Y() - a.radius});
            for (size_t j = i + 1; j < circles.size(); ++j) {
                const Circle& b = circles[j];
                const double d = a.centre.DistanceTo(b.centre);
                // Circles that cross are no plain region: the check leaves the pair alone.
                if (d >= a.radius + b.radius)
                    narrowest = std::min(narrowest, d - a.radius - b.radius);
                else if (d <= std::fabs(a.radius - b.radius))
                    narrowest = std::min(narrowest, std::fabs(a.radius - b.radius) - d);
            }
        }
        if (std::fabs(narrowest - 0.2) < 0.005)
            continue; // too near the kerf to judge by the chords of the arcs
        SCOPED_TRACE("plate " + std::to_string(plate));
        auto const sink = NarrowQuietSink();
        ScopedMessageSink const scoped(sink);
        PartPtr const part =
            PartBuilder::BuildExtPart("plate", Drawing({Rect(0, 0, side, side)}, circles), boost::make_shared<PatternList>(), ConfigID());
        const std::vector<NarrowMaterial::Place> places = NarrowMaterial::Find(*part->GetCamDataList()->front());
        if (narrowest < 0.2) {
            ++named;
            ASSERT_FALSE(places.empty()) << "the narrowest gap is " << narrowest;
            EXPECT_NEAR(places.front().width, narrowest, 0.002);
        } else {
            ++clear;
            EXPECT_TRUE(places.empty()) << NarrowMaterial::Listing(places) << "; the narrowest gap is " << narrowest;
        }
    }
    EXPECT_GT(named, 5);
    EXPECT_GT(clear, 5);
}

// A drawing of several plates as one part: the loops are looked at in groups of those within
// a kerf's reach of one another, so plates far apart each give their own places, and a row of
// plates each 0.1 from the next (joined only through the ones between) names every gap in it
// and none between plates that lie apart.
TEST_F(NarrowMaterialParts, PlatesApartAndInARowEachGiveTheirOwnPlaces)
{
    Options().GetImpExpConfig()->SetRecognizeSwitch(0);
    struct Case {
        const char* name;
        std::vector<std::vector<Point2D>> polygons;
        std::vector<Circle> circles;
        std::vector<double> widths; // narrowest first
    };
    const std::vector<Case> cases = {
        {"three plates apart",
         {Rect(0, 0, 40, 40), Rect(100, 0, 140, 40), Rect(200, 0, 240, 40)},
         {{Point2D(20, 5.15), 5}, {Point2D(120, 20), 5}, {Point2D(215, 20), 4.95}, {Point2D(225, 20), 4.95}},
         {0.1, 0.15}},
        {"a row of plates 0.1 apart, one apart",
         {Rect(0, 0, 10, 10), Rect(10.1, 0, 20, 10), Rect(20.1, 0, 30, 10), Rect(30.1, 0, 40, 10), Rect(100, 0, 110, 10)},
         {},
         {0.1, 0.1, 0.1}},
        {"plates apart, none narrow", {Rect(0, 0, 40, 40), Rect(100, 0, 140, 40)}, {{Point2D(20, 20), 5}, {Point2D(120, 20), 5}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NarrowMaterial::Place> places;
        ASSERT_NO_FATAL_FAILURE(NarrowPlacesOf(c.name, Drawing(c.polygons, c.circles), ConfigID(), NarrowQuietSink(), places));
        ASSERT_EQ(places.size(), c.widths.size()) << NarrowMaterial::Listing(places);
        for (size_t k = 0; k < places.size(); ++k) {
            EXPECT_NEAR(places[k].width, c.widths[k], 0.002) << NarrowMaterial::Listing(places);
            EXPECT_NEAR(places[k].from.DistanceTo(places[k].to), places[k].width, 1e-9);
        }
    }
}
