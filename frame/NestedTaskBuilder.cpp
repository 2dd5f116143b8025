/*
 * Turns the layouts of a nesting result into the sheets of a new task, and works out the
 * utilization of each layout. Both methods use a layout's sheet number as an index into the given
 * sheets to find its material size, and take the placements from NestJob.
 */
#include "frame/NestedTaskBuilder.h"

#include "partlayout/calc/PartPmtManager.h"
#include "sheet/SheetManager.h"

namespace Quorvant {

TaskPtr NestedTaskBuilder::Build(const std::string& taskName, const NestResult& result, const std::vector<NestJobPart>& parts,
                                 const std::vector<NestJobSheet>& sheets, int64_t paramConfigID, bool grids)
{
    auto task = boost::make_shared<Task>(taskName);
    int number = 0;
    for (const NestSheetLayout& layout : result.sheets) {
        // A layout without a usable size is skipped before the number is raised, so names stay
        // consecutive: if the second of three is skipped, the others get 1 and 2.
        if (layout.sheet < 0 || static_cast<size_t>(layout.sheet) >= sheets.size() || !sheets[static_cast<size_t>(layout.sheet)].size)
            continue;
        const IMaterialSizePtr& size = sheets[static_cast<size_t>(layout.sheet)].size;
        const SheetPtr sheet =
            SheetManager::CreateSheet(size->GetName() + " " + std::to_string(++number), size->GetID(), paramConfigID);
        const PartPlacementListPtr placements = NestJob::PlacementsOf(layout, parts, grids);
        sheet->SetPartPmts(placements);
        sheet->SetPartInsts(PartPmtManager::BuildPartInsts(placements));
        sheet->SetSheetCount(1);
        sheet->SetModified(1);
        task->GetSheetList()->push_back(sheet);
    }
    task->SetModified(1);
    return task;
}

std::vector<double> NestedTaskBuilder::Utilizations(const NestResult& result, const std::vector<NestJobPart>& parts,
                                                    const std::vector<NestJobSheet>& sheets)
{
    std::vector<double> shares;
    for (const NestSheetLayout& layout : result.sheets) {
        const IMaterialSizePtr size = layout.sheet >= 0 && static_cast<size_t>(layout.sheet) < sheets.size()
                                          ? sheets[static_cast<size_t>(layout.sheet)].size
                                          : IMaterialSizePtr();
        // A temporary sheet that only carries the placements for CalcMatUtil; it joins no task.
        Sheet sheet;
        sheet.SetPartPmts(NestJob::PlacementsOf(layout, parts, false));
        // Pushed even without a size, so that index i still belongs to layout i, whereas Build
        // leaves such a layout out.
        shares.push_back(size ? sheet.CalcMatUtil(*size) : 0.0);
    }
    return shares;
}

} // namespace Quorvant
