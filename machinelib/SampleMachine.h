#pragma once
// The machines a fresh machine library starts with: the reserved machine (the template of
// every new machine) and one visible sample machine cloned from it, both with the given driver
// package.
#include "machinelib/DriverData.h"
#include "machinelib/MachineItem.h"

namespace Quorvant {

class SampleMachine {
public:
    // A 3000 x 1500 table, over-travel (-10, -10) to (3010, 1510), no clamp, NC postfix "nc", NC files in UTF-8,
    // one condition type per category and the NC configuration types 1800 to 1805; reserved.
    static MachineItemPtr MakeReserved(const DriverDataPtr& driver);
    // A clone of the reserved machine, named "Sample Machine", visible and not reserved.
    static MachineItemPtr MakeSample(const MachineItemPtr& reserved);
};

} // namespace Quorvant
