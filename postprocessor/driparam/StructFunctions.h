#pragma once
// The functions of the thirteen structures, generated from the field table: per structure in
// declaration order "<S>_<field>_set" and "<S>_<field>_get" for every field, then "new_<S>",
// "delete_<S>" and "<S>_swigregister".
#include "postprocessor/driparam/FunctionTable.h"

namespace Quorvant::DriParam {

struct StructFunctions {
    static void AddFunctions(FunctionTable& table);
};

} // namespace Quorvant::DriParam
