#pragma once
// The 34 functions of one list type ("StrVector", "IntVector", "DoubleVector"), in table order.
// They behave as the sequence protocol and as std::vector of the same names. Every value is
// converted before the list is touched, since a conversion can run script code that changes
// the list.
#include "postprocessor/driparam/FunctionTable.h"

namespace Quorvant::DriParam {

template <class T>
struct VectorFunctions {
    static void AddFunctions(FunctionTable& table);
};

} // namespace Quorvant::DriParam
