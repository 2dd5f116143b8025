#pragma once
// The entities of a report page in drawing order.
#include "reportprinter/model/IRptEntity.h"

#include <vector>

namespace Quorvant {

class RptEntityList : public std::vector<IRptEntityPtr> {};

using RptEntityListPtr = boost::shared_ptr<RptEntityList>;

} // namespace Quorvant
