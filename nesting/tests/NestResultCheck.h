#pragma once
// Test-only: an independent check of a nesting result with Boost.Geometry - every copy placed
// once or reported, turns from the allowed set, every copy inside its sheet's usable region
// less the margins (outside its unusable regions), no two copies nearer than the part distance
// (nor overlapping), and no sheet size used more often than its stock.
#include "nesting/NestProblem.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant::Testing {

namespace bg = boost::geometry;
using NestCheckPoint = bg::model::d2::point_xy<double>;
using NestCheckPolygon = bg::model::polygon<NestCheckPoint, false, false>; // counter-clockwise, open
using NestCheckMulti = bg::model::multi_polygon<NestCheckPolygon>;

inline NestCheckPolygon NestCheckRing(const NestRing& ring, double angle, double dx, double dy)
{
    const double a = angle * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    NestCheckPolygon p;
    for (const NestPoint& q : ring)
        p.outer().emplace_back(q.x * c - q.y * s + dx, q.x * s + q.y * c + dy);
    bg::correct(p);
    return p;
}

// The copy as it lies on the sheet (holes cut out when parts may go into holes).
inline NestCheckPolygon NestCheckPlaced(const NestPart& part, const NestPlacement& p, bool withHoles)
{
    NestCheckPolygon poly = NestCheckRing(part.outer, p.angle, p.x, p.y);
    if (withHoles)
        for (const NestRing& h : part.holes) {
            NestCheckPolygon hole = NestCheckRing(h, p.angle, p.x, p.y);
            poly.inners().push_back(NestCheckPolygon::ring_type(hole.outer().rbegin(), hole.outer().rend()));
        }
    bg::correct(poly);
    return poly;
}

// The usable region of the sheet less the margins.
inline NestCheckMulti NestCheckRegion(const NestSheet& sheet, const NestSettings& s)
{
    NestCheckMulti region;
    if (sheet.outline.size() < 3) {
        NestCheckPolygon r = NestCheckRing({{s.marginLeft, s.marginBottom}, {sheet.width - s.marginRight, s.marginBottom},
                                            {sheet.width - s.marginRight, sheet.height - s.marginTop},
                                            {s.marginLeft, sheet.height - s.marginTop}},
                                           0, 0, 0);
        region.push_back(r);
    } else {
        NestCheckPolygon outline = NestCheckRing(sheet.outline, 0, 0, 0);
        if (s.marginPolygon > 0) {
            bg::strategy::buffer::distance_symmetric<double> d(-s.marginPolygon);
            bg::strategy::buffer::join_miter join;
            bg::strategy::buffer::end_flat end;
            bg::strategy::buffer::point_square point;
            bg::strategy::buffer::side_straight side;
            bg::buffer(outline, region, d, side, join, end, point);
        } else {
            region.push_back(outline);
        }
    }
    for (const NestRing& u : sheet.unusable) {
        NestCheckMulti less;
        bg::difference(region, NestCheckRing(u, 0, 0, 0), less);
        region = less;
    }
    return region;
}

// The copy pulled in by a hair (10^-6 of its extent).
inline NestCheckMulti NestCheckPulledIn(const NestCheckPolygon& a)
{
    bg::model::box<NestCheckPoint> box;
    bg::envelope(a, box);
    const double hair = 1e-6 * std::max(box.max_corner().x() - box.min_corner().x(), box.max_corner().y() - box.min_corner().y());
    bg::strategy::buffer::distance_symmetric<double> d(-hair);
    bg::strategy::buffer::join_miter join;
    bg::strategy::buffer::end_flat end;
    bg::strategy::buffer::point_square point;
    bg::strategy::buffer::side_straight side;
    NestCheckMulti out;
    bg::buffer(a, out, d, side, join, end, point);
    return out;
}

// The area two copies share. Copies that only touch can make the floating-point intersection
// report a whole copy; a share is only believed when the copies pulled in by a hair share too.
inline double NestCheckSharedArea(const NestCheckPolygon& a, const NestCheckPolygon& b)
{
    NestCheckMulti common;
    bg::intersection(a, b, common);
    const double shared = bg::area(common);
    const double tol = 1e-6 * std::min(bg::area(a), bg::area(b));
    if (shared <= tol)
        return shared;
    NestCheckMulti again;
    bg::intersection(NestCheckPulledIn(a), NestCheckPulledIn(b), again);
    return std::min(shared, bg::area(again));
}

// The area of the copy outside the region; as above, a copy that touches an unusable region
// at a vertex is pulled in by a hair before a whole region outside it is believed.
inline double NestCheckOutsideArea(const NestCheckPolygon& a, const NestCheckMulti& region)
{
    NestCheckMulti outside;
    bg::difference(a, region, outside);
    const double out = bg::area(outside);
    if (out <= 1e-6 * bg::area(a))
        return out;
    NestCheckMulti again;
    bg::difference(NestCheckPulledIn(a), region, again);
    return std::min(out, bg::area(again));
}

// The faults of one laid sheet, each told in words: a copy that leaves the sheet's usable
// region, two copies that overlap or lie nearer than the part distance. Free of the test
// framework, so that the benchmarks check their layouts with it as well.
inline std::vector<std::string> NestSheetFaults(const std::vector<NestPart>& parts, const NestSheet& sheet,
                                                const NestSettings& settings, const NestSheetLayout& layout)
{
    std::vector<std::string> faults;
    const NestCheckMulti region = NestCheckRegion(sheet, settings);
    const double regionArea = bg::area(region);
    std::vector<NestCheckPolygon> polys;
    for (const NestPlacement& p : layout.placements) {
        if (p.part < 0 || p.part >= static_cast<int>(parts.size())) {
            faults.push_back("a copy of no part (" + std::to_string(p.part) + ")");
            return faults;
        }
        const NestPart& part = parts[static_cast<size_t>(p.part)];
        polys.push_back(NestCheckPlaced(part, p, settings.partsInHoles));
        if (NestCheckOutsideArea(polys.back(), region) > 1e-6 * regionArea) {
            std::ostringstream out;
            out << part.name << " at " << p.x << ", " << p.y << " leaves the sheet: " << bg::wkt(polys.back());
            faults.push_back(out.str());
        }
    }
    // Pairs whose boxes, grown by the part distance, meet (an R-tree of the boxes).
    using Box = bg::model::box<NestCheckPoint>;
    std::vector<std::pair<Box, size_t>> boxes;
    for (size_t i = 0; i < polys.size(); ++i) {
        Box b;
        bg::envelope(polys[i], b);
        const double d = settings.CopyDistance();
        boxes.emplace_back(Box(NestCheckPoint(b.min_corner().x() - d, b.min_corner().y() - d),
                               NestCheckPoint(b.max_corner().x() + d, b.max_corner().y() + d)),
                           i);
    }
    bg::index::rtree<std::pair<Box, size_t>, bg::index::rstar<16>> tree(boxes.begin(), boxes.end());
    for (size_t i = 0; i < polys.size(); ++i) {
        std::vector<std::pair<Box, size_t>> near;
        tree.query(bg::index::intersects(boxes[i].first), std::back_inserter(near));
        for (const auto& hit : near) {
            const size_t j = hit.second;
            if (j <= i)
                continue;
            const double tol = 1e-6 * std::min(bg::area(polys[i]), bg::area(polys[j]));
            if (NestCheckSharedArea(polys[i], polys[j]) > tol) {
                std::ostringstream out;
                out << "copies " << i << " and " << j << " overlap: " << bg::wkt(polys[i]) << " " << bg::wkt(polys[j]);
                faults.push_back(out.str());
            }
            if (settings.CopyDistance() > 0 && bg::distance(polys[i], polys[j]) < settings.CopyDistance() * (1 - 1e-4))
                faults.push_back("copies " + std::to_string(i) + " and " + std::to_string(j) + " too near");
        }
    }
    return faults;
}

// Whether the turn is one the part's or the settings' allows, told from the settings here: a
// multiple of the step below 360 degrees, or with step 0 any turn within the tilt angle either
// way.
inline bool NestCheckTurnAllowed(const NestPart& part, const NestSettings& s, double angle)
{
    if (!part.rotations.empty()) {
        for (double a : part.rotations)
            if (std::fabs(a - angle) < 1e-9)
                return true;
        return false;
    }
    if (!(angle >= 0 && angle < 360))
        return false;
    if (s.rotationStep > 1e-9) {
        const double steps = angle / s.rotationStep;
        return std::fabs(steps - std::round(steps)) < 1e-9;
    }
    const double tilt = std::min(180.0, std::fabs(s.tiltAngle));
    return angle <= tilt + 1e-9 || 360 - angle <= tilt + 1e-9;
}

inline void ExpectValidNest(const std::vector<NestPart>& parts, const std::vector<NestSheet>& sheets,
                            const NestSettings& settings, const NestResult& result, const std::string& what = {})
{
    SCOPED_TRACE(what);
    ASSERT_EQ(result.unplaced.size(), parts.size());
    std::vector<int> placed(parts.size(), 0);
    std::vector<int> used(sheets.size(), 0);
    for (const NestSheetLayout& layout : result.sheets) {
        ASSERT_GE(layout.sheet, 0);
        ASSERT_LT(layout.sheet, static_cast<int>(sheets.size()));
        ++used[static_cast<size_t>(layout.sheet)];
        for (const NestPlacement& p : layout.placements) {
            ASSERT_GE(p.part, 0);
            ASSERT_LT(p.part, static_cast<int>(parts.size()));
            const NestPart& part = parts[static_cast<size_t>(p.part)];
            ++placed[static_cast<size_t>(p.part)];
            EXPECT_TRUE(NestCheckTurnAllowed(part, settings, p.angle)) << part.name << " turned by " << p.angle;
        }
        for (const std::string& fault : NestSheetFaults(parts, sheets[static_cast<size_t>(layout.sheet)], settings, layout))
            ADD_FAILURE() << fault;
    }
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(placed[i] + result.unplaced[i], parts[i].quantity) << parts[i].name;
    for (size_t t = 0; t < sheets.size(); ++t)
        EXPECT_LE(used[t], sheets[t].stock) << sheets[t].name;
}

} // namespace Quorvant::Testing
