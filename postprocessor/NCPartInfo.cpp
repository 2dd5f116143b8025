/*
 * Sums up a sheet's placements as one entry per part id, spread over parallel lists in which one
 * index names one part.
 */
#include "postprocessor/NCPartInfo.h"

#include "part/Part.h"
#include "partlayout/model/PartPlacement.h"

#include <cinttypes>
#include <cstdio>

namespace Quorvant {

std::shared_ptr<PartInfoList> NCPartInfo::Build(const PartPlacementList& placements)
{
    auto info = std::make_shared<PartInfoList>();
    const IntegerListPtr partIDs = placements.GetPartIDList();
    if (!partIDs)
        return info;
    for (int64_t partID : *partIDs) {
        const PartPlacementListPtr own = placements.GetPartPlacementByPartID(partID);
        // Leaving before the first push keeps the lists equally long; an id whose first placement
        // has no part gets no entry.
        if (!own || own->empty() || !own->front()->GetPart())
            continue;
        const PartPtr& part = own->front()->GetPart();
        const Rect2D box = part->GetCadData()->GetPatternLoopList()->GetRectBox();
        int count = 0;
        // One single placement and a 2 by 3 grid of the same part give 1 + 6 = 7.
        for (const PartPlacementPtr& p : *own)
            count += p->IsGrid() ? p->GetRowCount() * p->GetColCount() : 1;
        char id[32];
        std::snprintf(id, sizeof id, "%" PRId64, partID);
        info->strPartIDList.emplace_back(id);
        info->strPartNameList.push_back(part->GetName());
        info->dPartHeightList.push_back(box.GetYMax() - box.GetYMin());
        info->dPartWidthList.push_back(box.GetXMax() - box.GetXMin());
        info->iPartCountList.push_back(count);
    }
    return info;
}

} // namespace Quorvant
