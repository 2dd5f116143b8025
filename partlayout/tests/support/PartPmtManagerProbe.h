#pragma once
// Test access to the private steps of PartPmtManager (one definition for every test).
#include "partlayout/calc/PartPmtManager.h"

namespace Quorvant {

struct PartPmtManagerProbe {
    static std::pair<double, double> CalcGridData(const Part* part, const Matrix2D& matrix, double gap)
    {
        return PartPmtManager::CalcGridData(part, matrix, gap);
    }
    static tagPartGridDirType GetGridPartDir(const PartPlacementPtr& placement)
    {
        return PartPmtManager::GetGridPartDir(placement);
    }
};

} // namespace Quorvant
