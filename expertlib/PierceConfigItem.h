#pragma once
// The pierce rule of a parameter configuration (rule kind 14): one pierce location per loop
// shape, the cut directions of inside and outside loops (the kernel's tagDirection) and
// whether positions are judged on the loop as placed on the sheet. A new item has no
// locations, both directions clockwise and the flag 0. IsModified is the item's own flag.
// Copies keep the identity and share the locations; Clone gives a new id (parent id -1) with
// clones of the locations.
#include "basedata/QvData.h"
#include "expertlib/ParamConfigItem.h"
#include "expertlib/PierceLocationInfo.h"
#include "geometrybase/GeomLoop.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class PierceConfigItem : public QvData, public ParamConfigItem {
public:
    using LocationList = std::vector<PierceLocationInfoPtr>;

    PierceConfigItem() = default;
    PierceConfigItem(const PierceConfigItem& other) = default;
    PierceConfigItem& operator=(const PierceConfigItem& other) = default;
    ~PierceConfigItem() override = default;

    ParamConfigItemType GetParamConfigItemType() const override { return PARAMCONFIG_ITEM_PIERCE; }

    // The item's own vector.
    LocationList* GetPierceLocInfoList() { return &m_locations; }
    const LocationList* GetPierceLocInfoList() const { return &m_locations; }
    void SetPierceLocInfoList(const LocationList& locations) { m_locations = locations; }
    // The first location of the shape; without one the last location (empty for no
    // locations).
    PierceLocationInfoPtr GetPierceLocInfo(tagPIERCE_SHAPETYPE shape) const;

    tagDirection GetInsideDir() const { return m_insideDir; }
    void SetInsideDir(tagDirection dir) { m_insideDir = dir; }
    tagDirection GetOutSideDir() const { return m_outsideDir; }
    void SetOutSideDir(tagDirection dir) { m_outsideDir = dir; }
    int GetIs_SetPiercePosBasedOnSheet() const { return m_basedOnSheet; }
    void SetIs_SetPiercePosBasedOnSheet(int flag) { m_basedOnSheet = flag; }

    IDataPtr Clone() const override;

private:
    LocationList m_locations;
    tagDirection m_insideDir = DIRECTION_CW;
    tagDirection m_outsideDir = DIRECTION_CW;
    int m_basedOnSheet = 0;
};

using PierceConfigItemPtr = boost::shared_ptr<PierceConfigItem>;

} // namespace Quorvant
