#include "nesting/NfpCache.h"

#include "geometrybase/PolygonProcessor.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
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

} // namespace Quorvant::NestInternal
