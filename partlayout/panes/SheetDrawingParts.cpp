/*
 * Turns a drawing file into the items a sheet can place, in three stages that each hand their
 * result to the next: reading the file, building every candidate part, and collecting the built
 * parts with their matrices. A caller that already holds the result of an earlier stage enters at
 * the later one. A refused file ends the chain at once, with the reader's message and an empty
 * item list.
 */
#include "partlayout/panes/SheetDrawingParts.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "dxfdwg/DxfReadError.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "part/Loop2PartPresenter.h"
#include "part/PartItem.h"
#include "utility/PathHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>

namespace Quorvant {

SheetDrawingParts SheetDrawingParts::FromDrawing(const std::string& path, int64_t paramConfigId)
{
    SheetDrawingParts result;
    result.items = boost::make_shared<PartItemList>();
    std::string ext = PathHelper::GetFileExt(path);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // The extension is compared in lower case, and everything other than dwg, even no extension,
    // is read as DXF.
    const int kind = ext == "dwg" ? DxfDwgConvertor::KindDwg : DxfDwgConvertor::KindDxf;
    DxfReadError error;
    const DxfDataPtr drawing = DxfDwgConvertor::ExtractPatList(path, kind, error);
    if (!drawing) {
        result.error = error.Message();
        return result;
    }
    Loop2PartPresenter parts;
    parts.Init(PatternLoopBuilder::BuildPartCadData(drawing->GetPatterns(), drawing->GetPolylines(), 0, 0), path,
               paramConfigId);
    parts.BuildCandidates();
    return FromCandidates(std::move(parts), paramConfigId);
}

SheetDrawingParts SheetDrawingParts::FromCandidates(Loop2PartPresenter parts, int64_t paramConfigId)
{
    parts.SetConfigID(paramConfigId);
    std::vector<int64_t> ids;
    for (const Loop2PartPresenter::Candidate& candidate : parts.GetCandidates())
        ids.push_back(candidate.loops->GetID());
    return FromBuilt(parts.BuildParts(ids, true));
}

SheetDrawingParts SheetDrawingParts::FromBuilt(const PartsFromAsmDxfPtr& built)
{
    SheetDrawingParts result;
    result.items = boost::make_shared<PartItemList>();
    if (!built || !built->GetPartList())
        return result;
    for (const PartPtr& part : *built->GetPartList()) {
        const PartCamDataListPtr cams = part ? part->GetCamDataList() : PartCamDataListPtr();
        // A part without a CAM data set gives no item, though its matrices stay in the map; of
        // several sets the first is taken.
        if (cams && !cams->empty())
            result.items->push_back(boost::make_shared<PartItem>(part, cams->front()));
    }
    result.matrices = built->GetMatrixsOfSameShapePart();
    return result;
}

} // namespace Quorvant
