#pragma once
// Reads the material library database: whole materials with their thicknesses and sheet
// sizes, single sheet sizes, the property rows of the editor pages and the sheet, the id of
// the default sheet size and the library tree. Static functions; nothing is kept between
// calls, every query is read to its end, and every data object returned has its modified
// flag cleared.
//
// A missing row is never an error: single loads give an empty pointer, id lookups -1,
// property lookups 0 or an empty vector. A row that the loader cannot use (too few columns,
// or a number column holding NULL, text or a value that is not finite) is skipped with an
// event-log warning under LogTaskName, never read as 0. A failing statement raises the
// database layer's exception.
//
// The whole library and the tree cost a fixed number of queries (five and three) whatever
// the library's size: each table is read once and the rows are joined in memory.
#include "basedata/DataProperty.h"
#include "dbwrapper/DBConnect.h"
#include "materiallib/IMaterialLibNode.h"
#include "materiallib/IMaterialSize.h"
#include "materiallib/MaterialList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class MatLibLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Material library loader";

    // Every material (only the visible ones when visibleOnly is non-zero), in the order of the
    // material table, with its thicknesses and sizes in their tables' order. A size of a type
    // other than 1 or 2 is left out; rows of materials not loaded are dropped.
    static MaterialListPtr LoadAllMat(const DBConnectPtr& conn, int visibleOnly);
    // The size of the id: type 1 a RectMaterial, any other a PolygonMaterial with its outer
    // loop (empty when it has no rows) and its regions in ascending region index.
    static IMaterialSizePtr LoadMatSize(const DBConnectPtr& conn, int64_t id);

    // Append to prop: id, name, gravity, comment, create time, modify time. 1 when found.
    static int GetMatProp(const DBConnectPtr& conn, int64_t materialId, DataProperty& prop);
    // Append to prop: id, material id, name, thickness, comment. 1 when found.
    static int GetMatThickProp(const DBConnectPtr& conn, int64_t thicknessId, DataProperty& prop);
    // One property per thickness of the material, items as above.
    static std::vector<DataProperty> GetMatThickProp(const DBConnectPtr& conn, int64_t materialId);
    // Append to prop: material name, thickness, width, height, material id, thickness id,
    // size name, available count. 1 when the size, its thickness and its material exist.
    static int GetMatSizeProp(const DBConnectPtr& conn, int64_t sizeId, DataProperty& prop);
    // One property per size of the thickness: id, type, remnant flag, width, height, total
    // count, available count, comment, name.
    static std::vector<DataProperty> GetMatSizeProp(const DBConnectPtr& conn, int64_t thicknessId);

    // The material of a thickness, the thickness of a size, the default sheet size; -1 when
    // there is none.
    static int64_t GetMatID(const DBConnectPtr& conn, int64_t thicknessId);
    static int64_t GetMatThickID(const DBConnectPtr& conn, int64_t sizeId);
    static int64_t GetDflMatSize(const DBConnectPtr& conn);

    // The root ("Material Library", type 10) with a node per material (20), thickness (21)
    // and size (22); a node without children keeps an empty sub-node pointer.
    static IMaterialLibNodePtr LoadMatLibTree(const DBConnectPtr& conn, int visibleOnly);
    // The node of one visible material with its thickness and size nodes; empty when no
    // visible material has the id.
    static IMaterialLibNodePtr LoadMatTreeNode(const DBConnectPtr& conn, int64_t materialId);
};

} // namespace Quorvant
