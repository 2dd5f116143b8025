#pragma once
// The no-fit polygons of the engine, computed once per pair of turned parts (and per sheet
// size and turned part for the sheet's obstacles) and shared by every search thread. The
// geometry kernel's trace gives the polygon of two convex outlines; every other pair (and a
// kernel trace that does not agree with the Minkowski sum) takes the exact sum.
#include "nesting/NestShapes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <unordered_map>

namespace Quorvant::NestInternal {

class NfpCache {
public:
    struct Entry {
        Paths paths;
        IBox box;
    };

    // The positions of the moving shape (by id) that overlap the fixed one placed at the
    // origin.
    const Entry& Get(int fixedId, const Paths& fixed, int movingId, const Paths& moving) const;
    // Whether the polygon of the pair is computed already.
    bool Has(int fixedId, int movingId) const;
    // The positions of the moving shape that overlap the sheet size's obstacles.
    const Entry& Obstacle(int sheetType, const Paths& obstacles, int movingId, const Paths& moving) const;

    long Computed() const { return m_computed.load(); }
    long FromKernel() const { return m_fromKernel.load(); }

private:
    const Entry& Find(std::uint64_t key, const std::function<Paths()>& make) const;

    mutable std::shared_mutex m_mutex;
    mutable std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> m_entries;
    mutable std::atomic<long> m_computed{0};
    mutable std::atomic<long> m_fromKernel{0};
};

} // namespace Quorvant::NestInternal
