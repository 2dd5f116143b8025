#pragma once
// The thicknesses of one material, in stored order. A copy shares the thicknesses; Clone
// gives a new list of clones.
#include "materiallib/MatDataList.h"
#include "materiallib/MaterialThickness.h"

namespace Quorvant {

class MaterialThicknessList : public MatDataList<MaterialThicknessList, MaterialThickness> {};

using MaterialThicknessListPtr = boost::shared_ptr<MaterialThicknessList>;

} // namespace Quorvant
