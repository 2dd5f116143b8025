#pragma once
// The NC configuration values of one NC generation rule, in the order of the machine's NC
// configuration types. IsModified is the list's own flag only. A copy shares the values;
// Clone clones every value, in order.
#include "basedata/QvData.h"
#include "expertlib/NCConfigVal.h"
#include "machinelib/NCConfigTypeList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class NCConfigValList : public std::vector<NCConfigValPtr>, public QvData {
public:
    // The warning code of a value that ReplaceNCConfigType cannot relink.
    static constexpr int UnmatchedTypeWarning = 47131;

    NCConfigValList() = default;
    NCConfigValList(const NCConfigValList& other) = default;
    NCConfigValList& operator=(const NCConfigValList& other) = default;
    ~NCConfigValList() override = default;

    // The last value with that id; empty when none.
    NCConfigValPtr GetNCConfigValByID(int64_t id) const;
    // The last value whose type has that unique id; empty when none.
    NCConfigValPtr GetNCConfigValByUniqueID(int64_t uniqueID) const;

    // After a machine's types were replaced by new ones (its copies, with other ids): links
    // every value to the type at the position of the new list that its type has in the old
    // list, keeping the value. A value whose type is not in the old list, or whose position is
    // past the end of the new one, keeps its type and is reported with DebugWarner (code
    // UnmatchedTypeWarning).
    void ReplaceNCConfigType(const NCConfigTypeListPtr& oldTypes, const NCConfigTypeListPtr& newTypes);

    IDataPtr Clone() const override;
};

using NCConfigValListPtr = boost::shared_ptr<NCConfigValList>;

} // namespace Quorvant
