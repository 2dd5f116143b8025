#pragma once
// An ordered list of data objects held by shared pointer that is itself a data object: the
// vector's own operations (size, at, push_back, iteration) and the lookups by data-object id
// that the type lists share. Lookups scan in list order; the first match wins. A copy shares
// the items and copies the data-object part.
#include "basedata/QvData.h"
#include "machinelib/ClonePart.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

template <class T>
class DataObjectList : public QvData, public std::vector<boost::shared_ptr<T>> {
public:
    using ItemPtr = boost::shared_ptr<T>;

    DataObjectList() = default;
    DataObjectList(const DataObjectList& other) = default;
    DataObjectList& operator=(const DataObjectList& other) = default;
    ~DataObjectList() override = default;

    // The first item with the id; empty when none.
    ItemPtr GetItemByID(int64_t id) const
    {
        for (const ItemPtr& item : *this) {
            if (item && item->GetID() == id)
                return item;
        }
        return ItemPtr();
    }

    // The position of the first item with the item's id; -1 when none (or no item given).
    int IndexOf(const ItemPtr& item) const
    {
        if (!item)
            return -1;
        for (size_t i = 0; i < this->size(); ++i) {
            if ((*this)[i] && (*this)[i]->GetID() == item->GetID())
                return static_cast<int>(i);
        }
        return -1;
    }

    // Removes the first item with the id, keeping the order of the rest. The list's modified
    // flag is left to the caller.
    void DeleteItemByID(int64_t id)
    {
        for (auto it = this->begin(); it != this->end(); ++it) {
            if (*it && (*it)->GetID() == id) {
                this->erase(it);
                return;
            }
        }
    }

protected:
    // Appends a clone of every item, in order, to the target.
    void CloneItemsInto(DataObjectList& target) const
    {
        for (const ItemPtr& item : *this)
            target.push_back(ClonePart(item));
    }
};

} // namespace Quorvant
