#include "nesting/NestShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Quorvant::NestInternal {

namespace {

// Rings narrower than this many grid units are slivers (the grid is far finer than any
// tolerance of the parts: a part's extent is 10^8 units).
constexpr double kSliverWidth = 4.0;

Paths Clipped(ClipperLib::ClipType type, const Paths& subject, const Paths& clip)
{
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    Paths out;
    c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

} // namespace

IBox BoxOf(const Paths& paths)
{
    IBox b;
    bool first = true;
    for (const Path& p : paths)
        for (const IntPoint& q : p) {
            if (first) {
                b = {q.X, q.Y, q.X, q.Y};
                first = false;
                continue;
            }
            b.x0 = std::min(b.x0, q.X);
            b.y0 = std::min(b.y0, q.Y);
            b.x1 = std::max(b.x1, q.X);
            b.y1 = std::max(b.y1, q.Y);
        }
    return b;
}

Paths Translated(const Paths& paths, cInt dx, cInt dy)
{
    Paths out(paths);
    for (Path& p : out)
        for (IntPoint& q : p) {
            q.X += dx;
            q.Y += dy;
        }
    return out;
}

Paths Offset(const Paths& paths, double delta)
{
    if (delta == 0.0)
        return UnionOf(paths);
    ClipperLib::ClipperOffset offset(2.0);
    offset.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    Paths out;
    offset.Execute(out, delta);
    return out;
}

Paths UnionOf(const Paths& paths)
{
    ClipperLib::Clipper c;
    c.AddPaths(paths, ClipperLib::ptSubject, true);
    Paths out;
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

Paths Difference(const Paths& subject, const Paths& clip)
{
    return Clipped(ClipperLib::ctDifference, subject, clip);
}

Paths Intersection(const Paths& subject, const Paths& clip)
{
    return Clipped(ClipperLib::ctIntersection, subject, clip);
}

double AreaOf(const Paths& paths)
{
    double a = 0.0;
    for (const Path& p : paths)
        a += ClipperLib::Area(p);
    return a;
}

Path RectPath(cInt x0, cInt y0, cInt x1, cInt y1)
{
    return Path{IntPoint(x0, y0), IntPoint(x1, y0), IntPoint(x1, y1), IntPoint(x0, y1)};
}

namespace {

// The ring without repeated vertices, from its lowest vertex (least y, then least x) on.
Path FromLowest(const Path& ring)
{
    Path p;
    for (const IntPoint& q : ring)
        if (p.empty() || !(q == p.back()))
            p.push_back(q);
    while (p.size() > 1 && p.front() == p.back())
        p.pop_back();
    const auto low = std::min_element(p.begin(), p.end(), [](const IntPoint& u, const IntPoint& v) {
        return u.Y < v.Y || (u.Y == v.Y && u.X < v.X);
    });
    std::rotate(p.begin(), low, p.end());
    return p;
}

} // namespace

Path ConvexSum(const Path& a, const Path& b)
{
    // The edges of both in the order of their directions, from the sum of the lowest vertices.
    const Path p = FromLowest(a), q = FromLowest(b);
    const size_t n = p.size(), m = q.size();
    Path out;
    if (n == 0 || m == 0)
        return out;
    out.reserve(n + m);
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        out.emplace_back(p[i % n].X + q[j % m].X, p[i % n].Y + q[j % m].Y);
        const double ex = double(p[(i + 1) % n].X - p[i % n].X), ey = double(p[(i + 1) % n].Y - p[i % n].Y);
        const double fx = double(q[(j + 1) % m].X - q[j % m].X), fy = double(q[(j + 1) % m].Y - q[j % m].Y);
        const double cross = ex * fy - ey * fx;
        if (j >= m || (i < n && cross > 0))
            ++i;
        else if (i >= n || cross < 0)
            ++j;
        else {
            ++i;
            ++j;
        }
    }
    return out;
}

namespace {

// Pieces of a sum united at a time: a union of all of a sum's pieces at once meets every
// crossing of their edges inside the sum and takes seconds for parts of a few dozen vertices
// (and cannot be cut short); unions of a few pieces, then of those unions pairwise, only
// meet the crossings near the boundary of each, and the limit is looked at between them.
constexpr size_t kSumPiecesAtOnce = 128;

// The sweep of the closed ring `pattern` along the closed ring `path`: one quadrilateral for
// every edge of the one and vertex of the other, each counter-clockwise.
void SweepPieces(const Path& pattern, const Path& path, Paths& out)
{
    const size_t n = path.size(), m = pattern.size();
    std::vector<Path> moved(n, Path(m));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < m; ++j)
            moved[i][j] = IntPoint(path[i].X + pattern[j].X, path[i].Y + pattern[j].Y);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < m; ++j) {
            Path quad{moved[i][j], moved[(i + 1) % n][j], moved[(i + 1) % n][(j + 1) % m], moved[i][(j + 1) % m]};
            if (!ClipperLib::Orientation(quad))
                ClipperLib::ReversePath(quad);
            out.push_back(std::move(quad));
        }
}

} // namespace

Paths NoFitPolygon(const Paths& fixed, const Paths& moving)
{
    Paths out;
    NoFitPolygon(fixed, moving, {}, out);
    return out;
}

bool NoFitPolygon(const Paths& fixed, const Paths& moving, const std::function<bool()>& atLimit, Paths& out)
{
    out.clear();
    Paths negated(moving);
    for (Path& p : negated)
        for (IntPoint& q : p) {
            q.X = -q.X;
            q.Y = -q.Y;
        }
    // Two convex outlines: their sum is convex, its edges theirs in the order of direction.
    if (fixed.size() == 1 && negated.size() == 1 && IsConvex(fixed[0]) && IsConvex(negated[0]) &&
        ClipperLib::Orientation(fixed[0]) && ClipperLib::Orientation(negated[0])) {
        out = WithoutSlivers(Paths{ConvexSum(fixed[0], negated[0])});
        return true;
    }
    // The sweeps of every ring of one along every ring of the other cover the boundary of the
    // sum; one copy of each shape moved by a vertex of every ring of the other fills the rest.
    // Two holes are never swept along each other: a hole's side touches a hole's side only
    // where the material round each lies in the other's hole, which cannot be without overlap,
    // and where the two sides cross, an outer ring of one crosses the other or lies in its
    // material, which the other pieces cover. (Plates with arrays of holes would otherwise sweep
    // every hole along every hole.)
    Paths pieces;
    for (const Path& ring : negated) {
        if (ring.empty())
            continue;
        const bool hole = !ClipperLib::Orientation(ring);
        for (const Path& f : fixed)
            if (!f.empty() && !(hole && !ClipperLib::Orientation(f)))
                SweepPieces(ring, f, pieces);
        const Paths t = Translated(fixed, ring.front().X, ring.front().Y);
        pieces.insert(pieces.end(), t.begin(), t.end());
    }
    for (const Path& f : fixed) {
        if (f.empty())
            continue;
        const Paths t = Translated(negated, f.front().X, f.front().Y);
        pieces.insert(pieces.end(), t.begin(), t.end());
    }
    auto limited = [&] { return atLimit && atLimit(); };
    std::vector<Paths> united;
    for (size_t i = 0; i < pieces.size(); i += kSumPiecesAtOnce) {
        if (limited())
            return false;
        const size_t end = std::min(pieces.size(), i + kSumPiecesAtOnce);
        united.push_back(UnionOf(Paths(pieces.begin() + static_cast<long>(i), pieces.begin() + static_cast<long>(end))));
    }
    while (united.size() > 1) {
        std::vector<Paths> next;
        for (size_t i = 0; i < united.size(); i += 2) {
            if (i + 1 == united.size()) {
                next.push_back(std::move(united[i]));
                continue;
            }
            if (limited())
                return false;
            Paths both = std::move(united[i]);
            both.insert(both.end(), united[i + 1].begin(), united[i + 1].end());
            next.push_back(UnionOf(both));
        }
        united.swap(next);
    }
    if (!united.empty())
        out = WithoutSlivers(united.front());
    return true;
}

Paths WithoutSlivers(const Paths& paths)
{
    // The union of the sweeps can leave rings a grid unit or so across: needles and slivers
    // with next to no area, outer or hole. They are no positions at all, and a ring of zero
    // area has no orientation to tell outer from hole (Clipper calls it outer), so kept it
    // opens a sliver of free positions inside the polygon where a copy would sit inside its
    // neighbour. A ring counts when it is wider than a few units (twice its area over its
    // perimeter); the rest are dropped.
    Paths kept;
    bool dropped = false;
    for (const Path& p : paths) {
        double perimeter = 0.0;
        for (size_t i = 0; i < p.size(); ++i) {
            const IntPoint& a = p[i];
            const IntPoint& b = p[(i + 1) % p.size()];
            perimeter += std::hypot(double(b.X - a.X), double(b.Y - a.Y));
        }
        if (p.size() < 3 || perimeter <= 0.0 || 2.0 * std::fabs(ClipperLib::Area(p)) / perimeter < kSliverWidth) {
            dropped = true;
            continue;
        }
        kept.push_back(p);
    }
    // Clipper's rings of real width keep their orientation (holes clockwise), so a non-zero
    // union of what is left closes the dropped holes and leaves islands inside holes alone.
    return dropped ? UnionOf(kept) : kept;
}

bool IsConvex(const Path& ring)
{
    const size_t n = ring.size();
    if (n < 3)
        return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const IntPoint& a = ring[i];
        const IntPoint& b = ring[(i + 1) % n];
        const IntPoint& c = ring[(i + 2) % n];
        const double cross = double(b.X - a.X) * double(c.Y - b.Y) - double(b.Y - a.Y) * double(c.X - b.X);
        if (cross == 0.0)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

} // namespace Quorvant::NestInternal
