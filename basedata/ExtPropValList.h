#pragma once
// The extended property values of one part, in order. Copies keep the identity and share
// the values; Clone copies them deeply.
#include "basedata/ExtPropVal.h"

#include <vector>

namespace Quorvant {

class ExtPropValList : public QvData, public std::vector<ExtPropValPtr> {
public:
    ExtPropValList() = default;
    ExtPropValList(const ExtPropValList& other) = default;
    ExtPropValList& operator=(const ExtPropValList& other) = default;
    ~ExtPropValList() override = default;

    // The first value whose type has the name (letter case counts), or an empty pointer.
    ExtPropValPtr GetItemByName(const std::string& name) const;

    // A new list (new id) of new values (new ids) with new types equal in name and data
    // type, and the same values.
    IDataPtr Clone() const override;
};

using ExtPropValListPtr = boost::shared_ptr<ExtPropValList>;

} // namespace Quorvant
