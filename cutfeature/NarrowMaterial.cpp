#include "cutfeature/NarrowMaterial.h"

#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopTool.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/ILineArc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Rect2D.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "utility/CancelPoint.h"
#include "utility/NumberText.h"
#include "utility/TextOr.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <utility>

namespace Quorvant {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using NarrowPoint = bg::model::d2::point_xy<double>;
using NarrowSegment = bg::model::segment<NarrowPoint>;
using NarrowBox = bg::model::box<NarrowPoint>;

// How far a chord may stray from its arc, and the margin by which a gap must fall short of
// the kerf to be named.
constexpr double kChordError = 0.0005;
constexpr double kMargin = 0.001;
// Loops nearer than this touch or cross (the chords of two arcs that touch lie up to two chord
// errors apart).
constexpr double kTouch = 2 * kChordError + 1e-4;

// One closed loop of the part (one copy of an array loop) as a ring of points, and its kerf.
struct NarrowRing {
    std::vector<Point2D> points; // closed: the last is the first
    double kerf = 0;
};

// The contours of the loop, one ring each (an array loop's copies are contours of their own).
// The loop's cache keeps each pattern in its drawn direction and lists the patterns in no
// chained order, so the rings are chained from it first.
void AddRings(const IPatternLoop& loop, double kerf, std::vector<NarrowRing>& rings)
{
    const auto cache = loop.GetCacheData();
    const auto elements = cache ? cache->GetLoopLineArc2Ds() : nullptr;
    if (!elements || elements->empty())
        return;
    const auto contours = GeomLoopMgr::BuildGeomLoop(elements->Clone(), 0.0);
    if (!contours)
        return;
    for (const auto& contour : *contours) {
        NarrowRing ring{{}, kerf};
        for (const auto& element : *contour->GetLineArc2Ds()) {
            ring.points.push_back(element->GetStartPoint());
            if (const auto arc = boost::dynamic_pointer_cast<Arc2D>(element)) {
                const double r = std::max(arc->GetRadius(), 1e-9);
                const double step = std::min(std::numbers::pi / 36, 2 * std::sqrt(2 * kChordError / r));
                const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(arc->GetSweepAngle()) / step)), 1, 20000);
                for (int k = 1; k < n; ++k)
                    ring.points.push_back(arc->GetPointByPercent(static_cast<double>(k) / n));
            }
        }
        if (ring.points.empty())
            continue;
        ring.points.push_back(ring.points.front());
        rings.push_back(std::move(ring));
    }
}

NarrowPoint At(const Point2D& p)
{
    return NarrowPoint(p.X(), p.Y());
}

// The nearest points of two segments and their distance.
struct Nearest {
    Point2D a, b;
    double d = 0;
};

Point2D ClosestOnSegment(const Point2D& p, const Point2D& s, const Point2D& e)
{
    const double dx = e.X() - s.X(), dy = e.Y() - s.Y();
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.X() - s.X()) * dx + (p.Y() - s.Y()) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return Point2D(s.X() + t * dx, s.Y() + t * dy);
}

Nearest NearestOf(const Point2D& a0, const Point2D& a1, const Point2D& b0, const Point2D& b1)
{
    const NarrowSegment sa(At(a0), At(a1)), sb(At(b0), At(b1));
    if (bg::intersects(sa, sb)) {
        std::vector<NarrowPoint> at;
        bg::intersection(sa, sb, at);
        const Point2D p = at.empty() ? a0 : Point2D(at.front().x(), at.front().y());
        return {p, p, 0.0};
    }
    Nearest best{a0, ClosestOnSegment(a0, b0, b1), 0.0};
    best.d = best.a.DistanceTo(best.b);
    auto consider = [&](const Point2D& p, const Point2D& q) {
        const double d = p.DistanceTo(q);
        if (d < best.d)
            best = {p, q, d};
    };
    consider(a1, ClosestOnSegment(a1, b0, b1));
    consider(ClosestOnSegment(b0, a0, a1), b0);
    consider(ClosestOnSegment(b1, a0, a1), b1);
    return best;
}

std::string PointText(const Point2D& p)
{
    // Appended in one string: a literal before a returned text makes the optimiser see a
    // false overflow in the insert at its front.
    std::string text = "(";
    text += NumberText::Format("%.3f", p.X());
    text += ", ";
    text += NumberText::Format("%.3f", p.Y());
    text += ")";
    return text;
}

using NarrowPolygon = bg::model::polygon<NarrowPoint>;
using NarrowPolygons = bg::model::multi_polygon<NarrowPolygon>;

NarrowPolygon PolygonOfRing(const NarrowRing& ring)
{
    NarrowPolygon polygon;
    for (const Point2D& p : ring.points)
        polygon.outer().push_back(At(p));
    bg::correct(polygon);
    return polygon;
}

// The region of the path grown (or shrunk, by a negative distance) with round joins.
NarrowPolygons GrownBy(const NarrowPolygon& region, double by)
{
    NarrowPolygons out;
    bg::buffer(region, out, bg::strategy::buffer::distance_symmetric<double>(by), bg::strategy::buffer::side_straight(),
               bg::strategy::buffer::join_round(72), bg::strategy::buffer::end_round(72),
               bg::strategy::buffer::point_circle(72));
    return out;
}

double LargestArea(const NarrowPolygons& pieces)
{
    double largest = 0;
    for (const NarrowPolygon& piece : pieces)
        largest = std::max(largest, std::fabs(bg::area(piece)));
    return largest;
}

// The largest piece once slack is taken off all round each (pieces thinner than twice the
// slack go: round-off along a curve, a corner's speck), up to where it passes `enough`. Taking
// the slack off only shrinks a piece, each on its own: the pieces are taken largest first, and
// none is worked on once it is no larger than the largest found.
double LargestThick(const NarrowPolygons& pieces, double slack,
                    double enough = std::numeric_limits<double>::infinity())
{
    if (!(slack > 0))
        return LargestArea(pieces);
    std::vector<std::pair<double, size_t>> order;
    order.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        order.emplace_back(std::fabs(bg::area(pieces[i])), i);
    std::sort(order.begin(), order.end(), std::greater<>());
    double largest = 0;
    for (const auto& [area, i] : order) {
        if (area <= largest || largest > enough)
            break;
        NarrowPolygons thick;
        bg::buffer(pieces[i], thick, bg::strategy::buffer::distance_symmetric<double>(-slack),
                   bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(),
                   bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_square());
        largest = std::max(largest, LargestArea(thick));
    }
    return largest;
}

// What a kerf on the path leaves standing beside the loop and cuts across it, before the
// slack. The kerf is the band between the path's region grown and shrunk by its half width;
// the shrunk region lies inside the path's region and the path's region inside the grown
// one, so inward the loop's region less the path's and the kerf's is the loop's region less
// the grown one, and outward the path's region less the loop's and the kerf's is the shrunk
// region less the loop's. Across: inward the kerf less the loop's region is the grown region
// less the loop's wherever the path keeps inside the loop, outward the kerf within the loop's
// region is the loop's region less the shrunk one wherever the loop keeps inside the path;
// a path that strays takes the band itself.
struct KerfRegions {
    NarrowPolygon region; // the loop's
    NarrowPolygon inside; // the path's
    bool inward = true;
    // The kerf a little wider than it is to find what it leaves, a little narrower to find
    // what it cuts across the loop: the chords of both loops' arcs lie up to a chord error
    // inside them.
    double wider = 0, narrower = 0;
};

std::optional<KerfRegions> KerfRegionsOf(const IPatternLoop& loop, const IPatternLoop& offset, bool inward,
                                         double distance)
{
    std::vector<NarrowRing> drawn, path;
    AddRings(loop, 0, drawn);
    AddRings(offset, 0, path);
    if (drawn.size() != 1 || path.size() != 1 || !(distance > 0))
        return std::nullopt;
    return KerfRegions{PolygonOfRing(drawn.front()), PolygonOfRing(path.front()), inward, distance + 4 * kChordError,
                       std::max(distance - 4 * kChordError, distance / 2)};
}

NarrowPolygons MissedPieces(const KerfRegions& k)
{
    NarrowPolygons missed;
    if (k.inward)
        bg::difference(k.region, GrownBy(k.inside, k.wider), missed);
    else
        bg::difference(GrownBy(k.inside, -k.wider), k.region, missed);
    return missed;
}

// Whether the path keeps farther than the narrower half kerf from the loop all along and lies
// on its side (inside the loop inward, round it outward): then the band of that half width
// round the path reaches no point across the loop, and the buffers, whose round joins lie
// within the true band, cut nothing across it either.
bool KeepsClear(const KerfRegions& k)
{
    const auto& loop = k.region.outer();
    const auto& path = k.inside.outer();
    if (loop.size() < 4 || path.size() < 4)
        return false;
    using SideEntry = std::pair<NarrowBox, size_t>;
    std::vector<SideEntry> sides;
    sides.reserve(loop.size() - 1);
    for (size_t i = 0; i + 1 < loop.size(); ++i) {
        NarrowBox box;
        bg::envelope(NarrowSegment(loop[i], loop[i + 1]), box);
        sides.emplace_back(box, i);
    }
    const bgi::rtree<SideEntry, bgi::quadratic<16>> tree(sides.begin(), sides.end());
    const double reach = k.narrower;
    for (size_t j = 0; j + 1 < path.size(); ++j) {
        const NarrowSegment step(path[j], path[j + 1]);
        NarrowBox box;
        bg::envelope(step, box);
        const NarrowBox around(NarrowPoint(box.min_corner().x() - reach, box.min_corner().y() - reach),
                               NarrowPoint(box.max_corner().x() + reach, box.max_corner().y() + reach));
        for (auto it = tree.qbegin(bgi::intersects(around)); it != tree.qend(); ++it)
            if (!(bg::distance(step, NarrowSegment(loop[it->second], loop[it->second + 1])) > reach))
                return false;
    }
    // The rings neither cross nor touch: one point tells the side.
    return k.inward ? bg::within(path.front(), k.region) : bg::within(loop.front(), k.inside);
}

NarrowPolygons AcrossPieces(const KerfRegions& k)
{
    NarrowPolygons across;
    if (KeepsClear(k))
        return across;
    if (k.inward) {
        bg::difference(GrownBy(k.inside, k.narrower), k.region, across);
        if (!bg::covered_by(k.inside, k.region)) {
            NarrowPolygons band;
            bg::difference(across, GrownBy(k.inside, -k.narrower), band);
            across = std::move(band);
        }
    } else {
        const NarrowPolygons shrunk = GrownBy(k.inside, -k.narrower);
        if (bg::covered_by(k.region, k.inside))
            bg::difference(k.region, shrunk, across);
        else {
            NarrowPolygons within;
            bg::intersection(GrownBy(k.inside, k.narrower), k.region, within);
            bg::difference(within, shrunk, across);
        }
    }
    return across;
}

} // namespace

NarrowMaterial::Misfit NarrowMaterial::OffsetMisfit(const IPatternLoop& loop, const IPatternLoop& offset, bool inward,
                                                    double distance, double slack)
{
    try {
        const std::optional<KerfRegions> regions = KerfRegionsOf(loop, offset, inward, distance);
        if (!regions)
            return Misfit();
        return Misfit{LargestThick(MissedPieces(*regions), slack), LargestThick(AcrossPieces(*regions), slack)};
    } catch (const std::exception&) {
        return Misfit();
    }
}

std::vector<std::vector<Point2D>> NarrowMaterial::Outline(const IPatternLoop& loop)
{
    std::vector<NarrowRing> rings;
    AddRings(loop, 0, rings);
    std::vector<std::vector<Point2D>> outline;
    for (NarrowRing& ring : rings)
        outline.push_back(std::move(ring.points));
    return outline;
}

bool NarrowMaterial::OffsetFits(const IPatternLoop& loop, const IPatternLoop& offset, bool inward, double distance,
                                double slack, const Misfit& bound)
{
    try {
        const std::optional<KerfRegions> regions = KerfRegionsOf(loop, offset, inward, distance);
        if (!regions)
            return true;
        // Taking the slack off only shrinks each piece: pieces within their bound as they are
        // stay within it. What is cut across is not looked at once what is left is too much.
        auto within = [slack](const NarrowPolygons& p, double most) {
            return LargestArea(p) <= most || LargestThick(p, slack, most) <= most;
        };
        return within(MissedPieces(*regions), bound.missed) && within(AcrossPieces(*regions), bound.across);
    } catch (const std::exception&) {
        return true;
    }
}

std::vector<NarrowMaterial::Place> NarrowMaterial::Find(const PartCamData& camData)
{
    std::vector<NarrowRing> rings;
    if (const auto features = camData.GetLoopFeatureList())
        for (const PatternLoopCutFeaturePtr& feature : *features) {
            CancelPoint::Check();
            const PatternLoopToolPtr tool = feature ? feature->GetLoopTool() : PatternLoopToolPtr();
            const IPatternLoopPtr loop = feature ? feature->GetPatternLoop() : IPatternLoopPtr();
            if (!tool || !loop || tool->GetIsToolDiabled() || !(tool->GetToolWidth() > kMargin) ||
                loop->IsOpenPath(1e-4))
                continue;
            AddRings(*loop, tool->GetToolWidth(), rings);
        }

    std::vector<Place> places;
    // A loop narrower than its kerf across its whole box: no path of the kerf's width fits
    // in it or round it without cutting it away.
    std::vector<NarrowBox> boxes;
    boxes.reserve(rings.size());
    for (const NarrowRing& ring : rings) {
        NarrowBox box;
        bg::assign_inverse(box);
        for (const Point2D& p : ring.points)
            bg::expand(box, At(p));
        boxes.push_back(box);
        if (ring.points.size() < 3)
            continue;
        const double w = box.max_corner().x() - box.min_corner().x();
        const double h = box.max_corner().y() - box.min_corner().y();
        if (std::min(w, h) < ring.kerf - kMargin) {
            const double mx = (box.min_corner().x() + box.max_corner().x()) / 2;
            const double my = (box.min_corner().y() + box.max_corner().y()) / 2;
            places.push_back(w < h ? Place{Point2D(box.min_corner().x(), my), Point2D(box.max_corner().x(), my), w, ring.kerf}
                                   : Place{Point2D(mx, box.min_corner().y()), Point2D(mx, box.max_corner().y()), h, ring.kerf});
        }
    }

    // Two loops closer than the wider kerf of the two: the segments of the rings in a tree,
    // each looked up within the widest kerf of all. Rings whose boxes lie farther apart than
    // that never meet: the rings fall into groups of boxes that reach one another, and each
    // group gets a tree of its own segments, so that a drawing of thousands of plates holds
    // one plate's segments in a tree at a time and not every chord of the drawing.
    double widest = 0;
    for (const NarrowRing& ring : rings)
        widest = std::max(widest, ring.kerf);
    const double reach = widest;
    const auto grown = [reach](const NarrowBox& b) {
        return NarrowBox(NarrowPoint(b.min_corner().x() - reach, b.min_corner().y() - reach),
                         NarrowPoint(b.max_corner().x() + reach, b.max_corner().y() + reach));
    };
    std::vector<size_t> group(rings.size());
    for (size_t r = 0; r < rings.size(); ++r)
        group[r] = r;
    const auto root = [&group](size_t r) {
        while (group[r] != r)
            r = group[r] = group[group[r]];
        return r;
    };
    {
        using BoxEntry = std::pair<NarrowBox, size_t>;
        std::vector<BoxEntry> ringBoxes;
        ringBoxes.reserve(rings.size());
        for (size_t r = 0; r < rings.size(); ++r)
            ringBoxes.emplace_back(boxes[r], r);
        const bgi::rtree<BoxEntry, bgi::quadratic<16>> ringTree(ringBoxes.begin(), ringBoxes.end());
        for (size_t r = 0; r < rings.size(); ++r)
            for (auto it = ringTree.qbegin(bgi::intersects(grown(boxes[r]))); it != ringTree.qend(); ++it) {
                const size_t a = root(r), b = root(it->second);
                if (a != b)
                    group[std::max(a, b)] = std::min(a, b);
            }
    }
    std::vector<std::vector<size_t>> members(rings.size());
    for (size_t r = 0; r < rings.size(); ++r)
        members[root(r)].push_back(r);

    using Entry = std::pair<NarrowBox, std::pair<size_t, size_t>>; // ring, first point
    std::map<std::pair<size_t, size_t>, Place> pairs;
    std::set<std::pair<size_t, size_t>> touching;
    for (const std::vector<size_t>& together : members) {
        if (together.size() < 2)
            continue;
        CancelPoint::Check();
        std::vector<Entry> entries;
        size_t count = 0;
        for (size_t r : together)
            count += rings[r].points.size() - 1;
        entries.reserve(count);
        for (size_t r : together)
            for (size_t k = 0; k + 1 < rings[r].points.size(); ++k) {
                NarrowBox box;
                bg::envelope(NarrowSegment(At(rings[r].points[k]), At(rings[r].points[k + 1])), box);
                entries.push_back({box, {r, k}});
            }
        const bgi::rtree<Entry, bgi::quadratic<16>> tree(entries.begin(), entries.end());
        for (const Entry& entry : entries) {
            const auto [r, k] = entry.second;
            const Point2D& a0 = rings[r].points[k];
            const Point2D& a1 = rings[r].points[k + 1];
            for (auto it = tree.qbegin(bgi::intersects(grown(entry.first))); it != tree.qend(); ++it) {
                const auto [s, j] = it->second;
                if (s <= r)
                    continue; // each pair once, and a loop never with itself
                if (!bg::intersects(boxes[r], grown(boxes[s])))
                    continue;
                const double kerf = std::max(rings[r].kerf, rings[s].kerf);
                const Nearest n = NearestOf(a0, a1, rings[s].points[j], rings[s].points[j + 1]);
                if (!(n.d < kerf - kMargin))
                    continue;
                if (n.d < kTouch)
                    touching.insert({r, s});
                auto [at, added] = pairs.emplace(std::make_pair(r, s), Place{n.a, n.b, n.d, kerf});
                if (!added && n.d < at->second.width)
                    at->second = Place{n.a, n.b, n.d, kerf};
            }
        }
    }
    for (const auto& [key, place] : pairs)
        if (!touching.count(key))
            places.push_back(place);
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.width < b.width; });
    return places;
}

bool NarrowMaterial::PierceRoom(const PartCamData& camData, const IPatternLoop& loop, double kerf)
{
    if (loop.GetContainmentDepth() == 0 || loop.IsOpenPath(1e-4) || !(kerf > 0))
        return true;
    try {
        std::vector<NarrowRing> own;
        AddRings(loop, kerf, own);
        if (own.empty() || own.front().points.size() < 4)
            return true;
        // The contours of the part's other closed loops that can bound the scrap, each with
        // whether it bounds scrap inside (a hole). The scrap lies in the loop's own box for a
        // hole, in the box of a hole around it for an island: only loops whose boxes lie in
        // that box, and for an island the holes whose boxes hold its own, are made into
        // polygons (a plate of a few hundred holes made every other hole's for each).
        std::vector<IPatternLoopPtr> near;
        const auto boxOf = [](const IPatternLoop& l) {
            return l.GetCacheData() ? std::optional<Rect2D>(l.GetCacheData()->GetLoopRect()) : std::nullopt;
        };
        const std::optional<Rect2D> ownBox = boxOf(loop);
        if (const auto features = camData.GetLoopFeatureList()) {
            std::vector<IPatternLoopPtr> closed;
            for (const PatternLoopCutFeaturePtr& feature : *features) {
                const IPatternLoopPtr other = feature ? feature->GetPatternLoop() : IPatternLoopPtr();
                if (other && other.get() != &loop && other->GetID() != loop.GetID() && !other->IsOpenPath(1e-4))
                    closed.push_back(other);
            }
            // The box the scrap lies in: the loop's own for a hole, for an island the union of
            // the boxes of the holes that may hold it (the smallest of them is taken below).
            std::optional<Rect2D> scope = loop.IsMaterialInside() ? std::nullopt : ownBox;
            if (loop.IsMaterialInside() && ownBox)
                for (const IPatternLoopPtr& other : closed)
                    if (const std::optional<Rect2D> box = boxOf(*other);
                        !other->IsMaterialInside() && box && box->IncludeRect(*ownBox)) {
                        if (scope)
                            scope->Unite(*box);
                        else
                            scope = box;
                    }
            for (const IPatternLoopPtr& other : closed) {
                const std::optional<Rect2D> box = boxOf(*other);
                if (!scope || !box || scope->IncludeRect(*box))
                    near.push_back(other);
            }
        }
        // A hole with nothing in its box (most of a plate's holes): room where the middle of
        // its box lies in it more than half a kerf off its contour, without the regions.
        if (!loop.IsMaterialInside() && near.empty() && ownBox && loop.GetLoopType() != LOOP_ARRAY)
            if (const auto contour = loop.GetCacheData()->GetLoopLineArc2Ds()) {
                const Point2D middle = ownBox->GetCenterPt();
                if (GeomLoop::GetPointPos(*contour, middle, 1e-4) == PT_POLYGON_INSIDE &&
                    contour->GetClosestDis(middle) > kerf / 2 + PierceMargin)
                    return true;
            }
        std::vector<std::pair<NarrowPolygon, bool>> others;
        for (const IPatternLoopPtr& other : near) {
            std::vector<NarrowRing> rings;
            AddRings(*other, 0, rings);
            for (const NarrowRing& ring : rings)
                if (ring.points.size() >= 4)
                    others.emplace_back(PolygonOfRing(ring), !other->IsMaterialInside());
        }
        const NarrowPolygon self = PolygonOfRing(own.front());
        // The hole whose scrap the loop's kerf lies in: itself, or for an island the smallest
        // hole around it.
        const NarrowPolygon* hole = &self;
        if (loop.IsMaterialInside()) {
            hole = nullptr;
            const NarrowPoint on = At(own.front().points.front());
            double smallest = std::numeric_limits<double>::infinity();
            for (const auto& [polygon, isHole] : others)
                if (isHole && bg::within(on, polygon) && bg::area(polygon) < smallest) {
                    smallest = bg::area(polygon);
                    hole = &polygon;
                }
            if (!hole)
                return true;
        }
        // The hole less every loop inside it (the loop itself when it is an island in it).
        NarrowPolygons scrap{*hole};
        for (const auto& [polygon, isHole] : others)
            if (&polygon != hole && bg::within(polygon.outer().front(), *hole)) {
                NarrowPolygons less;
                bg::difference(scrap, polygon, less);
                scrap = std::move(less);
            }
        if (hole != &self) {
            NarrowPolygons less;
            bg::difference(scrap, self, less);
            scrap = std::move(less);
        }
        // Less the band within half a kerf of each contour bounding it: a buffer of the
        // contour's line (the negative buffer of a region that vanishes is no safe answer), taken
        // off one contour at a time.
        std::vector<bg::model::linestring<NarrowPoint>> contours;
        for (const NarrowPolygon& piece : scrap) {
            contours.emplace_back(piece.outer().begin(), piece.outer().end());
            for (const auto& inner : piece.inners())
                contours.emplace_back(inner.begin(), inner.end());
        }
        NarrowPolygons kept = scrap;
        for (const auto& contour : contours) {
            NarrowPolygons band, less;
            bg::buffer(contour, band, bg::strategy::buffer::distance_symmetric<double>(kerf / 2 + PierceMargin),
                       bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_round(72),
                       bg::strategy::buffer::end_round(72), bg::strategy::buffer::point_circle(72));
            bg::difference(kept, band, less);
            kept = std::move(less);
            if (kept.empty())
                break;
        }
        return bg::area(kept) > 0;
    } catch (const std::exception&) {
        return true;
    }
}

std::string NarrowMaterial::Listing(const std::vector<Place>& places)
{
    std::string text;
    for (size_t k = 0; k < places.size() && k < ListedPlaces; ++k) {
        const Place& p = places[k];
        text += (text.empty() ? "" : "; ") + PointText(p.from) + "-" + PointText(p.to) + ": " +
                NumberText::Format("%.3f", p.width) + " mm < " + NumberText::Format("%.3f", p.kerf) + " mm";
    }
    if (places.size() > ListedPlaces)
        text += "; +" + std::to_string(places.size() - ListedPlaces);
    return text;
}

std::optional<MessageRequest> NarrowMaterial::Notice(const std::string& part, const PartCamData& camData)
{
    const std::vector<Place> places = Find(camData);
    if (places.empty())
        return std::nullopt;
    MessageRequest box;
    box.text = FillIn(TextOr(NarrowPartText, NarrowPartEnglish), {"\"" + part + "\"", Listing(places)});
    box.icon = MessageIcon::Warning;
    return box;
}

} // namespace Quorvant
