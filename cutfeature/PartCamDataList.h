#pragma once
// The CAM data sets of a part. The list keeps the plain data-object flag and stamp: a change
// inside one of its sets does not make the list report modified. Copies share the sets;
// Clone is a new list (new id) of clones of every set, in order.
#include "cutfeature/PartCamData.h"
#include "machinelib/DataObjectList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PartCamDataList : public DataObjectList<PartCamData> {
public:
    PartCamDataList() = default;
    PartCamDataList(const PartCamDataList& other) = default;
    PartCamDataList& operator=(const PartCamDataList& other) = default;
    ~PartCamDataList() override = default;

    IDataPtr Clone() const override;

    // The first set with the id; a debug warning "78478" and empty when none.
    PartCamDataPtr GetPartCamDataByID(int64_t id) const;
    // The position of the first set with the given set's id; a debug warning "39015" and -1
    // when none (or no set given).
    int GetPartCamDataIndex(const PartCamData* camData) const;
};

using PartCamDataListPtr = boost::shared_ptr<PartCamDataList>;

} // namespace Quorvant
