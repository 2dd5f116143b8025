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
    // The sheet's extent from its copies.
    static void Measure(const Data& d, EngineSheetState& sheet);

private:
    // The last sheet's copies, and where `takeOut` part of those of the open sheets, laid again
    // on the open sheets (the earliest first), the rest on a new last sheet.
    bool Lay(const std::vector<EngineSheetState>& sheets, const std::vector<size_t>& open, bool takeOut, double lastArea,
             std::vector<EngineSheetState>& out, double& left, bool onPool);
    // The copies of the sheet taken out, their parts appended to `taken`.
    void TakeOut(EngineSheetState& sheet, std::vector<int>& taken);
    int Turn(int part);

    const Data& m_d;
    std::mt19937_64 m_rng;
};

// The sheets of a layout side by side as one sheet type of their own, so that one compactor
// separates the copies of all of them at once and moves a copy from one sheet to another: the
// sheets' regions one after the other across the nesting direction, apart by more than any
// copy's size, the room between them and every sheet's obstacles (in its place) the joined
// type's obstacles. Each join is a type of the engine's from then on (its obstacles' no-fit
// polygons kept by the cache under it); the layouts never take it for a sheet.
class NestEngine::Data::SheetJoin {
public:
    // The sheets of these types joined: a type added to `d` (no compactor may hold a type of
    // `d` meanwhile), or the one an earlier join of the same types added.
    SheetJoin(Data& d, const std::vector<int>& sheetTypes);

    // The joined region's size across the nesting direction (grid units): a join stays within
    // kMostAcross, so that its coordinates keep to the grid's range with room for sums of
    // shapes.
    static cInt Across(const Data& d, const std::vector<int>& sheetTypes);
    static constexpr cInt kMostAcross = cInt(1) << 29;

    int Type() const { return m_type; }
    const std::vector<int>& SheetTypes() const { return m_sheetTypes; }
    // The sheets' copies as one sheet of the joined type (the sheets of the join's types, in
    // that order).
    EngineSheetState Joined(const std::vector<EngineSheetState>& sheets) const;
    // A sheet of the joined type back as the sheets: each copy on the sheet whose region holds
    // its box; false where one lies in none.
    bool Split(const EngineSheetState& joined, std::vector<EngineSheetState>& sheets) const;

private:
    static cInt Gap(const Data& d);

    const Data& m_d;
    std::vector<int> m_sheetTypes;
    std::vector<cInt> m_shift; // each sheet's offset across the nesting direction
    int m_type = -1;
};

} // namespace Quorvant
