#pragma once
// The distances that carried placements keep: with common cut the gap between two parts is
// governed by the tools' cut widths, else it is the part distance; the sheet margin is the
// gap to the sheet border.
namespace Quorvant {

struct PartAttachConfig {
    bool bComCut = false;
    double dPartDistance = 0.0;
    double dSheetMargin = 0.0;
};

} // namespace Quorvant
