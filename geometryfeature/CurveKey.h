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

inline std::uint64_t KeyWord(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof x);
    return bits;
}

inline void AppendToKey(CurveKey& key, double x)
{
    key.push_back(KeyWord(x));
}

// The words of a list's key one after another, to emit(word): its count, then each element's
// kind and ends, and an arc's centre and sweep.
template <typename Emit>
void ForEachCurveWord(ILineArc2D const* e, Emit&& emit)
{
    if (!e) {
        emit(~std::uint64_t{0});
        return;
    }
    emit(static_cast<std::uint64_t>(e->GetType()));
    for (double x : {e->GetStartPoint().X(), e->GetStartPoint().Y(), e->GetEndPoint().X(), e->GetEndPoint().Y()})
        emit(KeyWord(x));
    if (e->GetType() == ARC_2D) {
        if (Arc2D const* arc = dynamic_cast<Arc2D const*>(e)) {
            emit(KeyWord(arc->GetCenterPoint().X()));
            emit(KeyWord(arc->GetCenterPoint().Y()));
            emit(KeyWord(arc->GetSweepAngle()));
        }
    }
}

template <typename Emit>
void ForEachCurveWord(LineArc2DList const& curves, Emit&& emit)
{
    emit(static_cast<std::uint64_t>(curves.size()));
    for (auto const& e : curves)
        ForEachCurveWord(e.get(), emit);
}

// The first words of that key: the count and the first element's words.
template <typename Emit>
void ForEachCurveWordOfTheStart(LineArc2DList const& curves, Emit&& emit)
{
    emit(static_cast<std::uint64_t>(curves.size()));
    if (!curves.empty())
        ForEachCurveWord(curves.front().get(), emit);
}

inline void AppendCurvesToKey(CurveKey& key, LineArc2DList const& curves)
{
    ForEachCurveWord(curves, [&key](std::uint64_t w) { key.push_back(w); });
}

} // namespace Quorvant
