#pragma once
// What the sheet's NC task hands the NC generator, made from a layout of the sequencing
// fixture over the installation's libraries: the configuration and its machine (with the
// driver package), the sheet sequenced automatically, its path as the simulation runs it
// from the rule's start corner, and the part and sheet information.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "expertlib/ParamConfig.h"
#include "machinelib/MachineItem.h"
#include "postprocessor/driparam/DriParamTypes.h"

#include <memory>
#include <string>

namespace Quorvant::Testing {

struct SheetNCInput {
    ParamConfigPtr config;
    MachineItemPtr machine;
    CutNodeListPtr path;
    std::shared_ptr<PartInfoList> parts;
    std::shared_ptr<SheetInfo> sheet;
    // Loops that no sequence cuts; empty when all is well.
    std::string fault;

    // The configuration of the id and the machine of its library item; avoidance paths off.
    static SheetNCInput Make(SeqSheetFixture& layout, int64_t configID);
};

} // namespace Quorvant::Testing
