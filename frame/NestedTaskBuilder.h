#pragma once
// The task of an automatic nesting: one sheet per laid sheet, on the library size it was cut
// from and under the configuration whose nesting rule was applied, holding the layout's
// placements (grid placements where the layout made grids and the rule asks for part grids)
// and their instances. Each sheet counts once; its first save takes it from the size's stock,
// as for any new sheet. Sheets are named after their size and their number in the task.
//
// The utilization of a laid sheet is the sheet's own (Sheet::CalcMatUtil over the size laid on),
// so that the nesting dialog shows the figure the sheet, the task and the reports show.
#include "frame/Task.h"
#include "nesting/NestJob.h"

#include <string>
#include <vector>

namespace Quorvant {

class NestedTaskBuilder {
public:
    NestedTaskBuilder() = delete;

    static TaskPtr Build(const std::string& taskName, const NestResult& result, const std::vector<NestJobPart>& parts,
                         const std::vector<NestJobSheet>& sheets, int64_t paramConfigID, bool grids);
    // The utilization of each laid sheet of the result, in the result's order (0 for a layout
    // on no known sheet).
    static std::vector<double> Utilizations(const NestResult& result, const std::vector<NestJobPart>& parts,
                                            const std::vector<NestJobSheet>& sheets);
};

} // namespace Quorvant
