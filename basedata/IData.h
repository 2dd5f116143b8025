#pragma once
// The interface of every data object of the system: identity, owner, modified state,
// modification stamp, property items for a property grid, and deep copy.
//
// IData is the virtual base of every data class and of every data interface, so that a class
// deriving QvData and implementing several data interfaces holds one IData and one identity.
// Data objects are held by boost shared pointers and cast between interfaces with
// boost::dynamic_pointer_cast. The parent id is a plain number; an object never reaches its
// parent through it.
//
// Rules every data class follows (callers rely on them):
//  1. The ordinary constructor gives a new identity: a new id, parent id -1, modified flag 1
//     and the time of construction as stamp (the QvData constructor does this).
//  2. Copy construction and assignment keep the identity: id, parent id, flag and stamp are
//     copied with the content. Sub-objects held by shared pointer are shared.
//  3. Clone makes a new object: it runs the ordinary constructor (new id, parent -1, flag 1,
//     new stamp) and then copies the content, cloning owned sub-objects the same way. The
//     result is a pointer to IData that the caller casts to the concrete type.
//  4. Loaders give an object its stored id with SetID after construction. A writer clears the
//     flag (SetModified(0)) of what it saved; an edit sets it again with SetModified(1), which
//     refreshes the stamp.
//  5. Composites (lists, a part's geometry, a sheet) return from GetLatestModifyTimeStamp the
//     largest stamp of themselves and their members.
//  6. GetProperty builds the items afresh on each call. UpdateProperty keys on the item's name
//     id (a string-table id), applies the value to the field the id stands for and ignores an
//     id it does not know; it leaves the modified flag to the caller (SetModified(1) after).
#include "basedata/DataProperty.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class IData;
using IDataPtr = boost::shared_ptr<IData>;

class IData {
public:
    virtual ~IData() = default;

    virtual int64_t GetID() const = 0;
    virtual void SetID(int64_t id) = 0;
    virtual void SetParentID(int64_t id) = 0;
    virtual int64_t GetParentID() const = 0;
    virtual int IsModified() const = 0;
    virtual void SetModified(int modified) = 0;
    // Milliseconds since 1970 of the last change.
    virtual int64_t GetLatestModifyTimeStamp() const = 0;
    // 1 when the object's id equals id, else 0.
    virtual int IDEqual(int64_t id) const = 0;
    virtual DataProperty GetProperty() const = 0;
    virtual void UpdateProperty(DataPropItem& item) = 0;
    virtual IDataPtr Clone() const = 0;

protected:
    IData() = default;
    IData(const IData&) = default;
    // The interface holds nothing to assign.
    IData& operator=(const IData&) { return *this; }
};

} // namespace Quorvant
