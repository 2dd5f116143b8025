#pragma once
// The materials of the library, in the order they were loaded. It has no deep copy of its
// own: Clone is the data object's, an empty pointer.
#include "machinelib/DataObjectList.h"
#include "materiallib/Material.h"

namespace Quorvant {

class MaterialList : public DataObjectList<Material> {
public:
    MaterialList() = default;
    MaterialList(const MaterialList& other) = default;
    MaterialList& operator=(const MaterialList& other) = default;
    ~MaterialList() override = default;
};

using MaterialListPtr = boost::shared_ptr<MaterialList>;

} // namespace Quorvant
