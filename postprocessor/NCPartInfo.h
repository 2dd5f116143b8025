#pragma once
// The part information a sheet's NC generation hands the machine's driver script.
#include "partlayout/model/PartPlacementList.h"
#include "postprocessor/driparam/DriParamTypes.h"

#include <memory>

namespace Quorvant {

struct NCPartInfo {
    // One entry per part id of the placements (their GetPartIDList order): the id, the name and
    // the untransformed box of the first placement's part, the copies of every placement (a
    // grid's rows times columns). Texts go to the driver whole, as UTF-8. A placement list
    // without parts gives an empty list.
    static std::shared_ptr<PartInfoList> Build(const PartPlacementList& placements);
};

} // namespace Quorvant
