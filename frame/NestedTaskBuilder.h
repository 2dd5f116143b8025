#pragma once
// The task of an automatic nesting: one sheet per laid sheet, on the library size it was cut
// from and under the configuration whose nesting rule was applied, holding the layout's
// placements (grid placements where the layout made grids and the rule asks for part grids)
// and their instances. Each sheet counts once; its first save takes it from the size's stock,
// as for any new sheet. Sheets are named after their size and their number in the task.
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
};

} // namespace Quorvant
