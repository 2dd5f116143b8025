#pragma once
// The 1,000-instance sheet of the sequencing benchmarks: on 3000 x 1500, a 40 x 25 grid of a
// 60 x 40 plate with four round holes (5,000 loops), cut without leads (every loop's first and
// last cut point is its pierce point).
#include "cutsequence/tests/support/SequenceSheet.h"

namespace Quorvant::Bench {

inline Testing::CutSetup NoLeads()
{
    Testing::CutSetup setup;
    setup.leadIn = setup.leadOut = false;
    return setup;
}

// The plate, with the given cut setup (no leads by default).
inline PartPtr GridHolePlate(const Testing::CutSetup& setup = NoLeads())
{
    Testing::HoleGrid holes;
    holes.width = 8;
    holes.rows = 2;
    holes.columns = 2;
    holes.spacing = 20;
    return Testing::SheetFixture::HolePlatePart(60, 40, holes, setup);
}

// The grid placed on the sheet (its instances not yet rebuilt).
inline void PlaceGridHolePlates(Testing::SequenceSheet& sheet, const PartPtr& plate)
{
    sheet.Layout().PlaceGrid(plate, Point2D(7.5, 10), 25, 40, 75, 60);
}

} // namespace Quorvant::Bench
