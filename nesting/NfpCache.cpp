#include "nesting/NfpCache.h"

#include "geometrybase/PolygonProcessor.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>

namespace Quorvant::NestInternal {

namespace {

// The kernel's no-fit polygon of two convex outlines on the integer grid; empty when the
// trace gives none.
Paths KernelNfp(const Path& fixed, const Path& moving)
{
    Polygon2D a, b;
    for (const IntPoint& p : fixed)
        a.push_back(Point2D(double(p.X), double(p.Y)));
    for (const IntPoint& p : moving)
        b.push_back(Point2D(double(p.X), double(p.Y)));
    boost::shared_ptr<Polygon2D> out = boost::make_shared<Polygon2D>();
    PolygonProcessor::BuildNFP(&a, &b, out, 0);
    if (!out || out->size() < 3)
        return {};
    Path ring;
    for (const Point2D& p : *out)
        ring.emplace_back(static_cast<cInt>(std::llround(p.X())), static_cast<cInt>(std::llround(p.Y())));
    if (!ClipperLib::Orientation(ring))
        ClipperLib::ReversePath(ring);
    return Paths{ring};
}

std::uint64_t PairKey(int fixedId, int movingId)
{
    return (std::uint64_t(std::uint32_t(fixedId)) << 32) | std::uint32_t(movingId);
}

} // namespace

const NfpCache::Entry* NfpCache::Find(std::uint64_t key, const std::function<bool(Paths&)>& make) const
{
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second->ready)
            return &it->second->entry;
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    bool counted = false;
    for (;;) {
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            break;
        if (it->second->ready)
            return &it->second->entry;
        // Another thread computes it: wait for it, looking at the limit every few
        // milliseconds.
        if (m_atLimit && m_atLimit())
            return nullptr;
        if (!counted) {
            ++m_waits;
            counted = true;
        }
        m_done.wait_for(lock, std::chrono::milliseconds(5));
    }
    if (m_atLimit && m_atLimit())
        return nullptr;
    // This thread computes it, outside the lock; the slot's address stays put as others are
    // added. A computation that throws or is cut short at the limit leaves no slot: the next
    // thread to ask computes it again.
    Slot* slot = m_entries.emplace(key, std::make_unique<Slot>()).first->second.get();
    lock.unlock();
    auto drop = [&] {
        lock.lock();
        m_entries.erase(key);
        lock.unlock();
        m_done.notify_all();
    };
    Entry entry;
    try {
        if (!make(entry.paths)) {
            drop();
            return nullptr;
        }
        entry.box = BoxOf(entry.paths);
        for (const Path& ring : entry.paths)
            entry.rings.push_back(BoxOf(Paths{ring}));
    } catch (...) {
        drop();
        throw;
    }
    ++m_computed;
    lock.lock();
    slot->entry = std::move(entry);
    slot->ready = true;
    lock.unlock();
    m_done.notify_all();
    return &slot->entry;
}

const NfpCache::Entry* NfpCache::Get(int fixedId, const Paths& fixed, int movingId, const Paths& moving) const
{
    return Find(PairKey(fixedId, movingId), [&](Paths& out) {
        Paths exact;
        if (!NoFitPolygon(fixed, moving, m_atLimit, exact))
            return false;
        if (fixed.size() == 1 && moving.size() == 1 && IsConvex(fixed[0]) && IsConvex(moving[0]) && exact.size() == 1) {
            // Two convex outlines: the kernel's trace, where it agrees with the sum's area.
            // A trace with the sum's area but elsewhere (another reference point) would put
            // copies on each other: its box must be the sum's too.
            Paths traced = KernelNfp(fixed[0], moving[0]);
            const double a = AreaOf(exact);
            const IBox te = BoxOf(traced), ee = BoxOf(exact);
            const cInt slack = 2 + (ee.x1 - ee.x0 + ee.y1 - ee.y0) / 1000000;
            const bool sameBox = std::llabs(te.x0 - ee.x0) <= slack && std::llabs(te.y0 - ee.y0) <= slack &&
                                 std::llabs(te.x1 - ee.x1) <= slack && std::llabs(te.y1 - ee.y1) <= slack;
            if (!traced.empty() && a > 0 && sameBox && std::fabs(AreaOf(traced) - a) <= 1e-6 * a) {
                ++m_fromKernel;
                out = std::move(traced);
                return true;
            }
        }
        out = std::move(exact);
        return true;
    });
}

bool NfpCache::Has(int fixedId, int movingId) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_entries.count(PairKey(fixedId, movingId)) != 0;
}

const NfpCache::Entry* NfpCache::Obstacle(int sheetType, const Paths& obstacles, int movingId, const Paths& moving) const
{
    // Obstacle keys have the top bit set.
    const std::uint64_t key = (std::uint64_t(1) << 63) | (std::uint64_t(std::uint32_t(sheetType)) << 32) | std::uint32_t(movingId);
    return Find(key, [&](Paths& out) { return NoFitPolygon(obstacles, moving, m_atLimit, out); });
}

double NfpDepth(const NfpCache::Entry& nfp, cInt px, cInt py)
{
    const IBox& box = nfp.box;
    if (px <= box.x0 || px >= box.x1 || py <= box.y0 || py >= box.y1)
        return 0.0;
    bool inside = false;
    for (size_t r = 0; r < nfp.paths.size(); ++r) {
        const IBox& rb = nfp.rings[r];
        if (px <= rb.x0 || px >= rb.x1 || py <= rb.y0 || py >= rb.y1)
            continue;
        const Path& ring = nfp.paths[r];
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const IntPoint& a = ring[j];
            const IntPoint& b = ring[i];
            if ((a.Y > py) == (b.Y > py))
                continue;
            // Whether the edge passes on the right of the position at its height.
            const __int128 lhs = static_cast<__int128>(px - a.X) * (b.Y - a.Y);
            const __int128 rhs = static_cast<__int128>(py - a.Y) * (b.X - a.X);
            if (b.Y > a.Y ? lhs < rhs : lhs > rhs)
                inside = !inside;
        }
    }
    if (!inside)
        return 0.0;
    const double x = double(px), y = double(py);
    double best = std::numeric_limits<double>::infinity();
    for (size_t r = 0; r < nfp.paths.size(); ++r) {
        const IBox& rb = nfp.rings[r];
        const double bx = std::max({double(rb.x0) - x, 0.0, x - double(rb.x1)});
        const double by = std::max({double(rb.y0) - y, 0.0, y - double(rb.y1)});
        if (bx * bx + by * by >= best)
            continue;
        const Path& ring = nfp.paths[r];
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const IntPoint& a = ring[j];
            const IntPoint& b = ring[i];
            const double ax = double(a.X), ay = double(a.Y), dx = double(b.X) - ax, dy = double(b.Y) - ay;
            const double len = dx * dx + dy * dy;
            double t = len > 0 ? ((x - ax) * dx + (y - ay) * dy) / len : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = ax + t * dx - x, ey = ay + t * dy - y;
            best = std::min(best, ex * ex + ey * ey);
        }
    }
    if (best < 4.0) {
        // Within two units of the boundary: on it or not, exactly.
        const IntPoint pt(px, py);
        for (const Path& ring : nfp.paths)
            if (ClipperLib::PointInPolygon(pt, ring) < 0)
                return 0.0;
    }
    return std::max(1.0, std::sqrt(best));
}


} // namespace Quorvant::NestInternal
