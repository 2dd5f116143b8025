#pragma once
// One part with the one CAM data set chosen for it: what a sheet places, the part document
// edits and the part drawer draws. It shares both with their other holders. IsModified and the
// stamp cover the item, the part's own state, the part's geometry and the chosen set; a
// missing part, geometry or set counts as unmodified and adds no stamp. Copies keep the
// identity and share both; Clone is empty.
#include "basedata/QvData.h"
#include "cutfeature/PartCamData.h"
#include "part/Part.h"

namespace Quorvant {

class PartItem : public QvData {
public:
    PartItem() = default;
    PartItem(PartPtr part, PartCamDataPtr camData);
    PartItem(const PartItem& other) = default;
    PartItem& operator=(const PartItem& other) = default;
    ~PartItem() override;

    PartPtr GetPart() const { return m_part; }
    void SetPart(PartPtr part) { m_part = std::move(part); }
    PartCamDataPtr GetCamData() const { return m_camData; }
    void SetCamData(PartCamDataPtr camData) { m_camData = std::move(camData); }

    // The item's own flag, the part's own flag, the part's geometry, the set, in that order.
    int IsModified() const override;
    // The largest of the four stamps, compared as signed values.
    int64_t GetLatestModifyTimeStamp() const override;

private:
    PartPtr m_part;
    PartCamDataPtr m_camData;
};

using PartItemPtr = boost::shared_ptr<PartItem>;

} // namespace Quorvant
