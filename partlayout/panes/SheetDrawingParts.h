#pragma once
// The parts of a drawing to be placed on the sheet: the drawing read (DXF; a file the reader
// refuses gives its error text and no part), split into its parts as the part recognition
// does (every candidate, parts of the same shape merged), each part with the CAM data set of
// the sheet's configuration, and the matrices of the merged copies by part id.
#include "geometrybase/Matrix2D.h"
#include "part/Loop2PartPresenter.h"
#include "part/PartItemList.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quorvant {

struct SheetDrawingParts {
    PartItemListPtr items;
    std::map<int64_t, std::vector<Matrix2D>> matrices;
    // The reader's message when it refused the file; empty otherwise.
    std::string error;

    static SheetDrawingParts FromDrawing(const std::string& path, int64_t paramConfigId);
    // The same from the drawing's candidate parts (Loop2PartPresenter::BuildCandidates on its
    // geometry, built without recognition), found elsewhere (on the worker of a read task).
    static SheetDrawingParts FromCandidates(Loop2PartPresenter parts, int64_t paramConfigId);
    // The same from the candidates' parts built already (Loop2PartPresenter::BuildParts of
    // every candidate, merged).
    static SheetDrawingParts FromBuilt(const PartsFromAsmDxfPtr& built);
};

} // namespace Quorvant
