#pragma once
// Test-only: a fixture drawing of tests/fixtures/dxf read into the geometry of one part, as
// the import does before the part recognition opens.
#include "dxfdwg/DxfDwgConvertor.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "testsupport/TestPaths.h"

#include <string>

namespace Quorvant::Testing {

inline PartCadDataPtr ReadAssemblyDrawing(std::string const& name)
{
    DxfDataPtr const drawing = DxfDwgConvertor::ExtractPatList(FixturePath("dxf/" + name).string(), DxfDwgConvertor::KindDxf);
    if (!drawing)
        return {};
    return PatternLoopBuilder::BuildPartCadData(drawing->GetPatterns(), drawing->GetPolylines(), 0, 0);
}

} // namespace Quorvant::Testing
