#pragma once
// The base of the library's data lists: a data-object list whose Clone is a new list (new id)
// holding a clone of every item, in order. Self is the concrete list.
#include "machinelib/ClonePart.h"
#include "machinelib/DataObjectList.h"

#include <boost/make_shared.hpp>

#include <cstdint>

namespace Quorvant {

template <class Self, class T>
class MatDataList : public DataObjectList<T> {
public:
    IDataPtr Clone() const override
    {
        auto copy = boost::make_shared<Self>();
        this->CloneItemsInto(*copy);
        return copy;
    }
};

// A clone of an owner's list whose items all belong to the new owner; an empty list when
// there is none to clone.
template <class List>
boost::shared_ptr<List> CloneOwnedList(const boost::shared_ptr<List>& list, int64_t ownerId)
{
    boost::shared_ptr<List> copy = list ? ClonePart(list) : boost::make_shared<List>();
    for (const auto& item : *copy) {
        if (item)
            item->SetParentID(ownerId);
    }
    return copy;
}

} // namespace Quorvant
