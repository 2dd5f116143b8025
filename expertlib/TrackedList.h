#pragma once
// A data-object list that reports modified when its own flag or any of its items' flags is
// set: the tool list and the size-rule lists of the tool rule.
#include "machinelib/DataObjectList.h"

namespace Quorvant {

template <class T>
class TrackedList : public DataObjectList<T> {
public:
    TrackedList() = default;
    TrackedList(const TrackedList& other) = default;
    TrackedList& operator=(const TrackedList& other) = default;
    ~TrackedList() override = default;

    int IsModified() const override
    {
        if (QvData::IsModified())
            return 1;
        for (const auto& item : *this)
            if (item && item->IsModified())
                return 1;
        return 0;
    }
};

} // namespace Quorvant
