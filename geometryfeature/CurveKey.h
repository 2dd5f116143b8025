#pragma once
// The content of a list of lines and arcs as numbers, bit for bit: two lists with equal keys
// are copies of each other. Used to test copies once where a drawing holds thousands of them
// (LaterOnesMatched, XRangeSweep.h).
#include "geometrybase/Arc2D.h"
#include "geometrybase/LineArc2DList.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace Quorvant {

using CurveKey = std::vector<std::uint64_t>;

// The keys of many lists in one array: key k is words[ends[k - 1]] .. words[ends[k] - 1]
// (from 0 for the first).
struct CurveKeys {
    CurveKey words;
    std::vector<std::size_t> ends;

    std::size_t size() const { return ends.size(); }
    std::span<std::uint64_t const> operator[](std::size_t k) const
    {
        std::size_t const from = k ? ends[k - 1] : 0;
        return {words.data() + from, ends[k] - from};
    }
};

inline void AppendToKey(CurveKey& key, double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof x);
    key.push_back(bits);
}

inline void AppendCurvesToKey(CurveKey& key, LineArc2DList const& curves)
{
    key.push_back(curves.size());
    for (auto const& e : curves) {
        if (!e) {
            key.push_back(~std::uint64_t{0});
            continue;
        }
        key.push_back(static_cast<std::uint64_t>(e->GetType()));
        for (double x : {e->GetStartPoint().X(), e->GetStartPoint().Y(), e->GetEndPoint().X(), e->GetEndPoint().Y()})
            AppendToKey(key, x);
        if (e->GetType() == ARC_2D) {
            if (Arc2D const* arc = dynamic_cast<Arc2D const*>(e.get())) {
                AppendToKey(key, arc->GetCenterPoint().X());
                AppendToKey(key, arc->GetCenterPoint().Y());
                AppendToKey(key, arc->GetSweepAngle());
            }
        }
    }
}

} // namespace Quorvant
