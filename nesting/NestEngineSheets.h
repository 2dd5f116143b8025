#pragma once
// Inside the nesting library only: the move that empties a layout's last sheet by laying some
// earlier sheets again. Part of the copies of those sheets (those in a window or drawn at
// random) are taken out and laid again, the largest first, together with every copy of the
// last sheet, each at its free place nearest the start corner on the earliest of those sheets
// where one is left; what finds no place there makes the new last sheet. Repeated with the
// layout that leaves the least area on the last sheet, this reaches layouts that moving single
// copies into the gaps of earlier sheets does not.
#include "nesting/NestEngineData.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Quorvant {

class NestEngine::Data::SheetRelayer {
public:
    SheetRelayer(const Data& d, std::uint64_t seed) : m_d(d), m_rng(seed) {}

    // One try from a layout of two or more sheets whose last sheet holds copies of `lastArea`:
    // `out` the layout with the copies left over on a new last sheet (none where it emptied)
    // and `left` their area. False at the limit, where more than `lastArea` would be left over
    // or where what is left over does not fit one sheet of the last sheet's size.
    bool Try(const std::vector<EngineSheetState>& sheets, double lastArea, std::vector<EngineSheetState>& out, double& left);

    // The last sheet's copies, the largest first, into the free room of every earlier sheet
    // (their turns side by side on the pool); the rest as in Try.
    bool Fill(const std::vector<EngineSheetState>& sheets, double lastArea, std::vector<EngineSheetState>& out, double& left);

    // The area a copy of the part occupies on a sheet (its outline less the holes other
    // copies may take), in real units.
    static double Occupied(const Data& d, int part);

private:
    // The last sheet's copies, and where `takeOut` part of those of the open sheets, laid again
    // on the open sheets (the earliest first), the rest on a new last sheet.
    bool Lay(const std::vector<EngineSheetState>& sheets, const std::vector<size_t>& open, bool takeOut, double lastArea,
             std::vector<EngineSheetState>& out, double& left, bool onPool);
    // The copies of the sheet taken out, their parts appended to `taken`.
    void TakeOut(EngineSheetState& sheet, std::vector<int>& taken);
    // The sheet's extent from its copies.
    void Measure(EngineSheetState& sheet) const;
    int Turn(int part);

    const Data& m_d;
    std::mt19937_64 m_rng;
};

} // namespace Quorvant
