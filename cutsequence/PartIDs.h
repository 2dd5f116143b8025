#pragma once
// The ids of the parts that a list of part instances places (instance, placement, part), each
// once, in the order of first appearance. Instances without a placement or part are passed over.
#include "partlayout/model/PartInstanceList.h"
#include "utility/IntegerList.h"

namespace Quorvant {

class PartIDs {
public:
    static IntegerListPtr Of(const PartInstanceList& instances);
};

} // namespace Quorvant
