/*
 * Tests the copies laid on one sheet by the real material of their parts, in double precision with
 * Boost.Geometry, and marks in `rejected` those that fail. Each part used is first turned into
 * polygons with holes in its own coordinates, then turned and shifted once per copy. Copies are
 * tested against the sheet first, and the ones that pass are tested against each other in pairs
 * picked by their boxes. The parallel passes only record findings; rejections and log text are
 * settled afterwards in plain loops, so the outcome does not depend on the order in which the work
 * ran.
 */
#include "nesting/NestMaterialCheck.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

namespace Quorvant::NestInternal {

namespace {

namespace bg = boost::geometry;
using MatPoint = bg::model::d2::point_xy<double>;
using MatPolygon = bg::model::polygon<MatPoint, false, false>; // counter-clockwise, open
using MatMulti = bg::model::multi_polygon<MatPolygon>;
using MatBox = bg::model::box<MatPoint>;

constexpr double kMatPi = 3.14159265358979323846;

MatPolygon MatRing(const NestRing& ring)
{
    MatPolygon p;
    for (const NestPoint& q : ring)
        p.outer().emplace_back(q.x, q.y);
    // Loops may run either way round; this turns them counter-clockwise, so areas come out
    // positive and the reversed copy used for a hole is clockwise.
    bg::correct(p);
    return p;
}

// Whether the ring a lies inside the ring b: loops of a part do not cross, so the first vertex
// of a off b's outline decides.
bool MatInside(const MatPolygon& a, const MatPolygon& b)
{
    for (const MatPoint& p : a.outer()) {
        if (bg::within(p, b))
            return true;
        // A vertex exactly on b's outline is neither within nor outside and decides nothing, so
        // the next one is asked. Two identical loops run through to the end and count as not
        // nested.
        if (!bg::covered_by(p, b))
            return false;
    }
    return false;
}

// The part's material in its own coordinates, from its loops as drawn: each loop inside an
// even number of the others is an outline, the loops one level deeper inside it its holes; the
// outer loops alone, filled, when parts do not go into holes.
MatMulti MatPartMaterial(const NestPart& part, bool holesOpen)
{
    std::vector<MatPolygon> rings;
    // The order in which rings are collected carries no meaning: which is an outline and which a
    // hole follows from the nesting depth alone, also for the fallback to outer ring, pieces and
    // holes.
    if (!part.loops.empty()) {
        for (const NestRing& r : part.loops)
            if (r.size() >= 3)
                rings.push_back(MatRing(r));
    } else {
        rings.push_back(MatRing(part.outer));
        for (const NestRing& r : part.pieces)
            rings.push_back(MatRing(r));
        for (const NestRing& r : part.holes)
            rings.push_back(MatRing(r));
    }
    std::vector<size_t> depth(rings.size(), 0);
    std::vector<std::vector<size_t>> inside(rings.size()); // the rings each ring lies in
    for (size_t i = 0; i < rings.size(); ++i)
        for (size_t j = 0; j < rings.size(); ++j)
            if (i != j && MatInside(rings[i], rings[j])) {
                ++depth[i];
                inside[i].push_back(j);
            }
    MatMulti material;
    for (size_t i = 0; i < rings.size(); ++i) {
        // With a plate (depth 0), a window in it (1) and a loose piece in the window (2), the
        // plate and the piece become polygons and the window is skipped here, to be added to the
        // plate as its hole. With holes closed only the plate remains, filled, so a copy lying in
        // its window counts as lying on material.
        if (depth[i] % 2 != 0 || (!holesOpen && depth[i] != 0))
            continue;
        MatPolygon poly = rings[i];
        // Depth alone is not enough: another outline's window also has depth 1, so the ring must
        // lie in this outline too. Its points go in reversed because inner rings run against the
        // outer one.
        if (holesOpen)
            for (size_t j = 0; j < rings.size(); ++j)
                if (depth[j] == depth[i] + 1 && std::find(inside[j].begin(), inside[j].end(), i) != inside[j].end())
                    poly.inners().emplace_back(rings[j].outer().rbegin(), rings[j].outer().rend());
        bg::correct(poly);
        material.push_back(std::move(poly));
    }
    return material;
}

MatMulti MatPlaced(const MatMulti& material, const NestPlacement& p)
{
    // Turns counter-clockwise about the part's origin first, then shifts. At 90 degrees and a
    // placement of (100, 50), the point (10, 0) goes to (0, 10) and ends at (100, 60). A turn
    // never mirrors, so the ring directions stay valid without another correction.
    const double a = p.angle * kMatPi / 180.0, c = std::cos(a), s = std::sin(a);
    auto move = [&](const MatPoint& q) { return MatPoint(q.x() * c - q.y() * s + p.x, q.x() * s + q.y() * c + p.y); };
    MatMulti placed;
    for (const MatPolygon& poly : material) {
        MatPolygon out;
        for (const MatPoint& q : poly.outer())
            out.outer().push_back(move(q));
        for (const auto& inner : poly.inners()) {
            out.inners().emplace_back();
            for (const MatPoint& q : inner)
                out.inners().back().push_back(move(q));
        }
        placed.push_back(std::move(out));
    }
    return placed;
}

// The material pulled in by `by` all round (for a second look where floating point reports
// an area shared by shapes that only touch).
MatMulti MatPulledIn(const MatMulti& m, double by)
{
    // A negative distance shrinks the material: outlines move in and holes grow. Whatever is
    // narrower than twice `by` disappears.
    bg::strategy::buffer::distance_symmetric<double> d(-by);
    bg::strategy::buffer::join_miter join;
    bg::strategy::buffer::end_flat end;
    bg::strategy::buffer::point_square point;
    bg::strategy::buffer::side_straight side;
    MatMulti out;
    bg::buffer(m, out, d, side, join, end, point);
    return out;
}

double MatSharedArea(const MatMulti& a, const MatMulti& b, double hair)
{
    MatMulti common;
    bg::intersection(a, b, common);
    // Most of the cost is in the shrinking, so it is done only for shapes that share some area at
    // first look. Both are pulled in, so an overlap strip thinner than about two hairs gives zero.
    if (bg::area(common) <= 0)
        return 0;
    MatMulti again;
    bg::intersection(MatPulledIn(a, hair), MatPulledIn(b, hair), again);
    return bg::area(again);
}

double MatOutsideArea(const MatMulti& a, const MatMulti& region, double hair)
{
    if (bg::covered_by(a, region))
        return 0;
    MatMulti outside;
    // Only the material is pulled in, not the region, so an overrun of up to one hair counts as
    // inside.
    bg::difference(MatPulledIn(a, hair), region, outside);
    return bg::area(outside);
}

} // namespace

// `rejected` is read and written: it needs one entry per placement, and copies already marked are
// left out of every test. `forEach` must have finished all indices when it returns, as the loops
// after it read the results. Each call writes only to its own index, which is why the flags are
// vectors of char and not of bool, whose elements share bytes.
void CheckMaterial(const std::vector<NestPart>& parts, const NestSheet& sheet, const NestSettings& settings,
                   const std::vector<NestPlacement>& placements, std::vector<char>& rejected, std::ostream& log,
                   const std::string& where, const std::function<void(size_t, const std::function<void(size_t)>&)>& forEach)
{
    const size_t n = placements.size();
    if (n == 0)
        return;
    const bool polygon = sheet.outline.size() >= 3;
    // Lengths within a millionth of the sheet's size count as equal (the engine's grid and the
    // hair by which it pulls shapes in are finer).
    double extent = std::max({1.0, std::fabs(sheet.width), std::fabs(sheet.height)});
    for (const NestPoint& q : sheet.outline)
        extent = std::max({extent, std::fabs(q.x), std::fabs(q.y)});
    // For a sheet of 3000 by 1500 the hair is 0.003.
    const double hair = 1e-6 * extent;
    const double distance = settings.CopyDistance();
    const double margin = std::max(0.0, settings.marginPolygon);

    std::vector<MatMulti> material(parts.size());
    std::vector<char> built(parts.size(), 0);
    for (const NestPlacement& p : placements)
        if (p.part >= 0 && static_cast<size_t>(p.part) < parts.size() && !built[static_cast<size_t>(p.part)]) {
            // Material is built once per part, before the parallel pass, so that the pass only
            // reads it however many copies share a part.
            built[static_cast<size_t>(p.part)] = 1;
            material[static_cast<size_t>(p.part)] = MatPartMaterial(parts[static_cast<size_t>(p.part)], settings.partsInHoles);
        }
    // The usable region: the rectangle less the margins, or the outline (its margin kept by
    // distance); the unusable regions apart.
    const MatBox usableBox(MatPoint(settings.marginLeft, settings.marginBottom),
                           MatPoint(sheet.width - settings.marginRight, sheet.height - settings.marginTop));
    MatMulti outline;
    if (polygon)
        outline.push_back(MatRing(sheet.outline));
    std::vector<MatMulti> unusable;
    for (const NestRing& u : sheet.unusable)
        if (u.size() >= 3)
            unusable.push_back(MatMulti{MatRing(u)});

    // Filled by the sheet pass and read again by the pair pass. An entry left empty belongs to a
    // copy that was skipped and keeps it out of the pairs.
    std::vector<MatMulti> placed(n);
    std::vector<MatBox> boxes(n);
    std::vector<char> outside(n, 0);
    auto checkOne = [&](size_t i) {
        const NestPlacement& p = placements[i];
        if (rejected[i] || p.part < 0 || static_cast<size_t>(p.part) >= parts.size())
            return;
        const MatMulti& own = material[static_cast<size_t>(p.part)];
        if (own.empty())
            return;
        placed[i] = MatPlaced(own, p);
        bg::envelope(placed[i], boxes[i]);
        const MatBox& b = boxes[i];
        bool out = false;
        if (!polygon) {
            // The box is enough here: a shape lies in an upright rectangle exactly when its
            // bounding box does.
            out = b.min_corner().x() < usableBox.min_corner().x() - hair || b.min_corner().y() < usableBox.min_corner().y() - hair ||
                  b.max_corner().x() > usableBox.max_corner().x() + hair || b.max_corner().y() > usableBox.max_corner().y() + hair;
        } else {
            const double area = bg::area(placed[i]);
            out = MatOutsideArea(placed[i], outline, hair) > 1e-6 * area;
            if (!out && margin > 0) {
                // The margin is measured to the outline as a line, since the distance to the
                // filled polygon is zero for a copy inside it. The ring is stored open, so its
                // first point is added again to include the last edge.
                bg::model::linestring<MatPoint> edge(outline.front().outer().begin(), outline.front().outer().end());
                edge.push_back(outline.front().outer().front());
                // The slack keeps copies laid exactly at the margin: with a margin of 10 and a
                // hair of 0.003, the limit is 9.999 - 0.012 = 9.987.
                out = bg::distance(placed[i], edge) < margin * (1 - 1e-4) - 4 * hair;
            }
        }
        for (const MatMulti& u : unusable) {
            if (out)
                break;
            MatBox ub;
            bg::envelope(u, ub);
            const double reach = polygon ? margin : 0.0;
            if (ub.min_corner().x() > b.max_corner().x() + reach || ub.max_corner().x() < b.min_corner().x() - reach ||
                ub.min_corner().y() > b.max_corner().y() + reach || ub.max_corner().y() < b.min_corner().y() - reach)
                continue;
            // An overlap has distance zero, so the distance test catches it as well. Without a
            // margin touching is allowed, and only shared area above a millionth of the copy's own
            // counts.
            out = polygon && margin > 0 ? bg::distance(placed[i], u) < margin * (1 - 1e-4) - 4 * hair
                                        : MatSharedArea(placed[i], u, hair) > 1e-6 * bg::area(placed[i]);
        }
        outside[i] = out ? 1 : 0;
    };
    // Geometry the polygon library cannot take (a loop that crosses itself) leaves the copy or
    // the pair to the check of the engine's rings, which ran before; it is logged.
    std::vector<char> unchecked(n, 0);
    // Exceptions are caught inside the call because it may run on another thread. `outside` then
    // stays 0, so the copy is kept, and if its material was already placed it still takes part in
    // the pair test.
    forEach(n, [&](size_t i) {
        try {
            checkOne(i);
        } catch (const std::exception&) {
            unchecked[i] = 1;
        }
    });
    for (size_t i = 0; i < n; ++i)
        if (unchecked[i])
            log << where << parts[static_cast<size_t>(placements[i].part)].name
                << "'s material could not be checked against the sheet;";
    for (size_t i = 0; i < n; ++i)
        if (outside[i]) {
            // Set only now, since the pass above reads `rejected` while it runs.
            rejected[i] = 1;
            log << where << parts[static_cast<size_t>(placements[i].part)].name
                << "'s material leaves the usable region;";
        }

    // Pairs whose boxes, grown by the part distance, meet, by a sweep along x.
    std::vector<size_t> order;
    for (size_t i = 0; i < n; ++i)
        if (!rejected[i] && !placed[i].empty())
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].min_corner().x() < boxes[b].min_corner().x(); });
    const double reach = distance + hair;
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t a = 0; a < order.size(); ++a) {
        const MatBox& ba = boxes[order[a]];
        // Sorted by left edge, the scan can stop at the first box that starts too far right: for a
        // box ending at x = 100 and a distance of 5, none starting beyond 105 and a hair can
        // matter.
        for (size_t b = a + 1; b < order.size() && boxes[order[b]].min_corner().x() <= ba.max_corner().x() + reach; ++b) {
            const MatBox& bb = boxes[order[b]];
            if (bb.min_corner().y() <= ba.max_corner().y() + reach && ba.min_corner().y() <= bb.max_corner().y() + reach)
                pairs.emplace_back(std::min(order[a], order[b]), std::max(order[a], order[b]));
        }
    }
    std::vector<char> fault(pairs.size(), 0), pairUnchecked(pairs.size(), 0);
    forEach(pairs.size(), [&](size_t k) {
        const MatMulti& a = placed[pairs[k].first];
        const MatMulti& b = placed[pairs[k].second];
        try {
            // Material is measured, not outlines, so a copy in another's open hole is judged by
            // its gap to the hole's edge.
            if (distance > 0)
                fault[k] = bg::distance(a, b) < distance * (1 - 1e-4) - 4 * hair ? 1 : 0;
            else
                fault[k] = MatSharedArea(a, b, hair) > 1e-6 * std::min(bg::area(a), bg::area(b)) ? 1 : 0;
        } catch (const std::exception&) {
            pairUnchecked[k] = 1;
        }
    });
    for (size_t k = 0; k < pairs.size(); ++k)
        if (pairUnchecked[k])
            log << where << "the material of " << parts[static_cast<size_t>(placements[pairs[k].first].part)].name << " and "
                << parts[static_cast<size_t>(placements[pairs[k].second].part)].name << " could not be checked;";
    // The later copy of a faulty pair goes, unless one of the two went already.
    std::vector<size_t> byPair(pairs.size());
    // Pairs were found in order of x; sorting them by index makes the result depend on placement
    // order only. If 0-1 and 1-2 are both faulty, copy 1 goes first and 2 stays, as its only
    // conflict is gone.
    std::iota(byPair.begin(), byPair.end(), size_t(0));
    std::sort(byPair.begin(), byPair.end(), [&](size_t x, size_t y) { return pairs[x] < pairs[y]; });
    for (size_t k : byPair) {
        if (!fault[k])
            continue;
        const size_t i = pairs[k].first, j = pairs[k].second;
        if (rejected[i] || rejected[j])
            continue;
        rejected[j] = 1;
        log << where << parts[static_cast<size_t>(placements[j].part)].name
            << (distance > 0 ? " comes nearer than the part distance to the material of " : " lies on the material of ")
            << parts[static_cast<size_t>(placements[i].part)].name << ";";
    }
}

} // namespace Quorvant::NestInternal
