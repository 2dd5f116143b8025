#pragma once
// What the grid bar and the property pane compute from their controls, without a window:
// the gap of a common cut and the grid built from typed counts. A count is truncated; 0, both
// below 2, or a product above kMaxGridCopies is refused with "Please input the row/column
// number of the grid." (14602, information icon) and builds nothing.
#include "partlayout/model/PartPlacement.h"
#include "uilib/EditorData.h"

namespace Quorvant {

struct PartGridBuild {
    static constexpr int BadCountText = 14602;

    // The tool width of the boundary loop's feature; for a part without a boundary loop, that
    // of the first loop feature with a tool; 0 without any.
    static double CommonCutGap(const PartPlacement& partPmt);
    // Whether rows x columns (truncated) make a grid the bar may build.
    static bool CountsFit(double rows, double columns);
    // The grid of the placement with the gap (the common-cut gap when commonCut), or null
    // after telling the user of bad counts.
    static PartPlacementPtr Build(const PartPlacement* source, double rows, double columns, bool commonCut,
                                  double gap, int direction);
    // The grid's spacing for the gap (the common-cut gap when commonCut) nested as closely as
    // its part allows, set in one "Modify Grid Spacing" command, run and filed; false (and
    // nothing filed) for anything but a grid.
    static bool Respace(const EditorData& editorData, const PartPlacementPtr& grid, bool commonCut, double gap);
};

} // namespace Quorvant
