#pragma once
// The sheet sizes of one thickness, in stored order. A copy shares the sizes; Clone gives a
// new list of clones.
#include "materiallib/MatDataList.h"
#include "materiallib/IMaterialSize.h"

namespace Quorvant {

class MaterialSizeList : public MatDataList<MaterialSizeList, IMaterialSize> {};

using MaterialSizeListPtr = boost::shared_ptr<MaterialSizeList>;

} // namespace Quorvant
