/*
 * Answers repeated point-location and nearness queries against one polygon without walking all its
 * edges each time. The constructor slices the polygon's height into as many equal bands as it has
 * vertices and lists for each band the edges that reach it, while a separate grid holds the
 * widened edge boxes. A point query reads the bands around the point's height, first for an edge
 * that holds the point, then for the parity of ray crossings. Edges that fit no short run of bands
 * are kept apart and tested in both steps.
 */
#include "geometrybase/PolygonEdgeIndex.h"

#include "geometrybase/PointPosStep.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Bounds the table: an edge is listed in at most 32 bands, so the entries stay within 32 per edge
// even where many edges are tall.
constexpr int64_t kMaxBandsAnEdge = 32;

} // namespace

// Box i belongs to the edge that ends at vertex i, so the numbers the grid reports are edge
// numbers.
std::vector<Rect2D> PolygonEdgeIndex::WidenedBoxes(Polygon2D const& polygon, double reach)
{
    size_t const n = polygon.size();
    std::vector<Rect2D> boxes;
    boxes.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Point2D const& a = polygon[i == 0 ? n - 1 : i - 1];
        Point2D const& b = polygon[i];
        boxes.emplace_back(std::min(a.X(), b.X()) - reach, std::max(a.X(), b.X()) + reach,
                           std::min(a.Y(), b.Y()) - reach, std::max(a.Y(), b.Y()) + reach);
    }
    return boxes;
}

PolygonEdgeIndex::PolygonEdgeIndex(Polygon2D const& polygon, double reach)
    : m_polygon(polygon), m_grid(WidenedBoxes(polygon, reach))
{
    size_t const n = polygon.size();
    if (n == 0)
        return;
    double minY = 0, maxY = 0;
    bool first = true;
    for (Point2D const& v : polygon) {
        if (!std::isfinite(v.Y()))
            continue;
        minY = first ? v.Y() : std::min(minY, v.Y());
        maxY = first ? v.Y() : std::max(maxY, v.Y());
        first = false;
    }
    m_minY = minY;
    m_bands = static_cast<int64_t>(n);
    m_bandHeight = (maxY - minY) / static_cast<double>(m_bands);
    // A flat polygon has height 0 and gets no bands; the negated test catches a height that is not
    // a number as well.
    if (!(m_bandHeight > 0) || !std::isfinite(m_bandHeight))
        m_bands = 0;
    // Two passes over the edges: count each band's edges, then place them.
    std::vector<std::pair<int64_t, int64_t>> spans(n, {0, -1});
    m_bandStarts.assign(static_cast<size_t>(m_bands) + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        double const y0 = polygon[i == 0 ? n - 1 : i - 1].Y(), y1 = polygon[i].Y();
        int64_t b0 = 0, b1 = 0;
        if (m_bands == 0 || !std::isfinite(y0) || !std::isfinite(y1)) {
            m_everyBand.push_back(static_cast<uint32_t>(i));
            continue;
        }
        Band(std::min(y0, y1), b0);
        Band(std::max(y0, y1), b1);
        if (b1 - b0 >= kMaxBandsAnEdge) {
            m_everyBand.push_back(static_cast<uint32_t>(i));
            continue;
        }
        spans[i] = {b0, b1};
        // Counting one place ahead lets the running sum give the starts: counts 2, 1, 3 are stored
        // as 0, 2, 1, 3 and become 0, 2, 3, 6.
        for (int64_t b = b0; b <= b1; ++b)
            ++m_bandStarts[static_cast<size_t>(b) + 1];
    }
    for (size_t b = 1; b < m_bandStarts.size(); ++b)
        m_bandStarts[b] += m_bandStarts[b - 1];
    m_bandEdges.resize(m_bandStarts.back());
    // Write positions are a copy, so the starts stay intact. Edges set aside keep the empty span 0
    // to -1 and are not placed.
    std::vector<uint32_t> fill(m_bandStarts.begin(), m_bandStarts.end() - 1);
    for (size_t i = 0; i < n; ++i)
        for (int64_t b = spans[i].first; b <= spans[i].second; ++b)
            m_bandEdges[fill[static_cast<size_t>(b)]++] = static_cast<uint32_t>(i);
}

void PolygonEdgeIndex::Band(double y, int64_t& band) const
{
    // Monotone in y: an edge over [y0, y1] is in every band a height within it falls in.
    double const at = std::floor((y - m_minY) / m_bandHeight);
    // Needs at least one band. Clamping before the cast puts the topmost vertex, whose quotient is
    // the band count itself, into the last band.
    band = static_cast<int64_t>(std::clamp(at, 0.0, static_cast<double>(m_bands - 1)));
}

PtPolygonPos PolygonEdgeIndex::PointPos(Point2D const& p) const
{
    size_t const n = m_polygon.size();
    if (n == 0)
        return PT_POLYGON_OUTSIDE;
    if (!std::isfinite(p.X()) || !std::isfinite(p.Y()) || m_bands == 0)
        return m_polygon.GetPointPos(p);
    // Only an edge whose height range meets [py - 1e-4, py + 1e-4] can hold p on it or cross
    // its ray; the bands of that range name every such edge (some twice).
    int64_t b0 = 0, b1 = 0;
    Band(p.Y() - 2e-4, b0);
    Band(p.Y() + 2e-4, b1);
    bool onEdge = false;
    auto test = [&](uint32_t i) {
        Point2D const& prev = m_polygon[i == 0 ? n - 1 : i - 1];
        Point2D const& cur = m_polygon[i];
        if (PointPosStep::OnEdge(p, prev, cur))
            onEdge = true;
    };
    // An edge met twice does no harm here, as the flag is only ever set.
    for (uint32_t i : m_everyBand)
        test(i);
    for (int64_t b = b0; b <= b1 && !onEdge; ++b)
        for (uint32_t k = m_bandStarts[static_cast<size_t>(b)]; k < m_bandStarts[static_cast<size_t>(b) + 1]; ++k)
            test(m_bandEdges[k]);
    if (onEdge)
        return PT_POLYGON_ON_BOUNDARY;
    // The parity: each edge that crosses the ray counts once, from the band of py itself.
    int64_t band = 0;
    // A single band is read because a repeated edge would flip the parity back; no edge is both in
    // a band and in m_everyBand.
    Band(p.Y(), band);
    bool odd = false;
    auto parity = [&](uint32_t i) {
        if (PointPosStep::CrossesRay(p, m_polygon[i == 0 ? n - 1 : i - 1], m_polygon[i]))
            odd = !odd;
    };
    for (uint32_t i : m_everyBand)
        parity(i);
    for (uint32_t k = m_bandStarts[static_cast<size_t>(band)]; k < m_bandStarts[static_cast<size_t>(band) + 1]; ++k)
        parity(m_bandEdges[k]);
    return odd ? PT_POLYGON_INSIDE : PT_POLYGON_OUTSIDE;
}

void PolygonEdgeIndex::EdgesNear(Rect2D const& r, std::vector<size_t>& out) const
{
    // The boxes were widened when the grid was built, so r goes in as it is.
    m_grid.Meeting(r, out);
}

} // namespace Quorvant
