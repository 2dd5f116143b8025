#pragma once
// Stores the material library model in the library database. Static functions; each takes
// the connection first. The storing functions take after the object up to three flags:
//  - new: non-zero when the object has no row yet (insert only). Zero rewrites an existing
//    row: without children the row is updated in place (inserted when it is missing), so its
//    thicknesses, sizes and geometry stay; with children the row is deleted (its dependent
//    rows go with it) and written again with all its children;
//  - with children: a material stores its thicknesses and a thickness its sizes, recursively,
//    with the same new flag;
//  - transaction: everything the function sends runs in one transaction of its own.
// A size is always rewritten with its geometry rows (delete and insert when not new); the
// default size's row does not depend on it and stays.
//
// Every function returns true when all its statements ran. On the first failure its
// transaction (when it began one) is rolled back, an event-log warning is written under
// LogTaskName and false is returned; the connection stays usable. Texts are quoted by the
// database layer's helper and reals written in the "C" locale; a real that is not finite is
// refused. A storing function clears the modified flags of what it wrote, after success only.
#include "dbwrapper/DBConnect.h"
#include "materiallib/IMaterialSize.h"
#include "materiallib/Material.h"
#include "utility/IntegerList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class MatLibWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Material library writer";

    static bool SaveMat(const DBConnectPtr& conn, const MaterialPtr& material, int isNew, int withChildren,
                        int transaction);
    // Name, gravity, comment and modify time of one material row (mind the argument order).
    static bool UpdateMat(const DBConnectPtr& conn, int64_t id, const std::string& name, const std::string& comment,
                          double gravity, int64_t modifyTime, int transaction);
    static bool UpdateMatModData(const DBConnectPtr& conn, int64_t id, int64_t modifyTime, int transaction);
    static bool DeleteMat(const DBConnectPtr& conn, int64_t materialId, int transaction);
    // Makes exactly these materials visible (an empty or missing list hides all), in one
    // transaction.
    static bool SetVisibleMat(const DBConnectPtr& conn, const IntegerListPtr& materialIds);

    static bool SaveMatThick(const DBConnectPtr& conn, const MaterialThicknessPtr& thickness, int isNew,
                             int withChildren, int transaction);
    static bool UpdateMatThick(const DBConnectPtr& conn, int64_t id, const std::string& name, double thickness,
                               const std::string& comment, int transaction);
    static bool DeleteMatName(const DBConnectPtr& conn, int64_t thicknessId, int transaction);

    static bool SaveMatSize(const DBConnectPtr& conn, const IMaterialSizePtr& size, int isNew, int transaction);
    static bool DeleteMatSize(const DBConnectPtr& conn, int64_t sizeId, int transaction);
    // Makes the size the default sheet size (the table keeps one row), in one transaction.
    static bool SaveDflMatSize(const DBConnectPtr& conn, int64_t sizeId);
    // Stores the size's available count as the object's available count plus count; the
    // object is left as it is (callers reload the size right before).
    static bool ReturnMatSize(const DBConnectPtr& conn, const IMaterialSizePtr& size, int count, int transaction);
};

} // namespace Quorvant
