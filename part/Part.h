#pragma once
// A part: a named stored object (business data type 200) that joins its geometry with its
// CAM data sets, one per parameter configuration it was prepared with, a preview image and
// its extended property values. The part overrides no data slot but its type: its modified
// flag and stamp are its own (they do not look into the children; PartItem does) and Clone
// is empty (PartBuilder::ClonePart makes deep copies). Copies keep the identity and share the
// four children; a copy's shared_from_this link stays empty. The setters never flag.
#include "basedata/BusinessData.h"
#include "basedata/ExtPropValList.h"
#include "basedata/ImgData.h"
#include "cutfeature/PartCamDataList.h"
#include "geometryfeature/PartCadData.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class Part : public BusinessData, public boost::enable_shared_from_this<Part> {
public:
    // Empty name and comment, no geometry, no CAM data list, no preview, a new empty
    // extended property list; a new id, times 0.
    Part();
    Part(const std::string& name, const std::string& comment);
    Part(const std::string& name, const std::string& comment, PartCadDataPtr cadData, PartCamDataListPtr camDataList);
    // As above under the given id.
    Part(int64_t id, const std::string& name, const std::string& comment, PartCadDataPtr cadData,
         PartCamDataListPtr camDataList);
    // A new CAM data list that holds the one set.
    Part(int64_t id, const std::string& name, const std::string& comment, PartCadDataPtr cadData,
         PartCamDataPtr camData);
    // boost's enable_shared_from_this copies no link: the copy starts without one.
    Part(const Part& other) = default;
    Part& operator=(const Part& other) = default;
    ~Part() override;

    BusinessDataType GetBusinessDataType() const override;

    PartCadDataPtr GetCadData() const { return m_cadData; }
    void SetCadData(PartCadDataPtr cadData) { m_cadData = std::move(cadData); }
    PartCamDataListPtr GetCamDataList() const { return m_camDataList; }
    void SetCamDataList(PartCamDataListPtr camDataList) { m_camDataList = std::move(camDataList); }
    ImgDataPtr GetPreviewData() const { return m_previewData; }
    void SetPreviewData(ImgDataPtr previewData) { m_previewData = std::move(previewData); }
    ExtPropValListPtr GetExtPropValList() const { return m_extPropValList; }
    void SetExtPropValList(ExtPropValListPtr extProps) { m_extPropValList = std::move(extProps); }

private:
    void CommonConstruct();

    PartCadDataPtr m_cadData;
    PartCamDataListPtr m_camDataList;
    ImgDataPtr m_previewData;
    ExtPropValListPtr m_extPropValList;
};

using PartPtr = boost::shared_ptr<Part>;

} // namespace Quorvant
