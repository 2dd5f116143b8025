#pragma once
// The corners of one loop, or a selection of corners, in order. IsModified is the list's own
// flag; RemoveCorner sets it when it removes a corner. Copies share the corners; Clone gives
// a new list of clones.
#include "cutfeature/ICorner.h"
#include "machinelib/DataObjectList.h"

namespace Quorvant {

class CornerList : public DataObjectList<ICorner> {
public:
    CornerList() = default;
    CornerList(const CornerList& other) = default;
    CornerList& operator=(const CornerList& other) = default;
    ~CornerList() override = default;

    IDataPtr Clone() const override;

    // Removes the first corner with the given corner's id, keeping the order of the rest.
    void RemoveCorner(ICornerPtr const& corner);
    ICornerPtr GetCornerByID(int64_t id) const { return GetItemByID(id); }
    // 1 when all corners are of one kind (also for none or one corner), else 0.
    int SameCornerType() const;
};

using CornerListPtr = boost::shared_ptr<CornerList>;

} // namespace Quorvant
