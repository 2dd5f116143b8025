#pragma once
// Bounds of the sheet layout that every reader and editor of placements shares.
#include <cstdint>

namespace Quorvant {

// The most copies (rows x columns) one grid placement may stand for. The loader, the property
// pane and the grid bar refuse larger grids; the instance builder makes no instance for one.
inline constexpr int64_t kMaxGridCopies = 100000;

// The distance the layout reports when there is nothing to measure.
inline constexpr double kNoDistance = 4294967295.0;

} // namespace Quorvant
