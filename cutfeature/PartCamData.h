#pragma once
// The cutting half of a part for one parameter configuration: the configuration's id and the
// feature sets of every loop. IsModified: the own flag, else the feature list's; the stamp is
// the larger of the two. Copies keep the identity and share the feature list; Clone is a new
// set (new id) with a clone of the list and the same configuration id.
#include "basedata/QvData.h"
#include "cutfeature/PatternLoopCutFeatureList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class PartCamData : public QvData {
public:
    // An empty feature list; no configuration (-1) until a creator sets it.
    PartCamData();
    PartCamData(const PartCamData& other) = default;
    PartCamData& operator=(const PartCamData& other) = default;
    ~PartCamData() override = default;

    int IsModified() const override;
    int64_t GetLatestModifyTimeStamp() const override;
    IDataPtr Clone() const override;

    PatternLoopCutFeatureListPtr GetLoopFeatureList() const { return m_features; }
    void SetLoopFeatureList(PatternLoopCutFeatureListPtr features) { m_features = std::move(features); }
    int64_t GetParamConfigID() const { return m_paramConfigID; }
    void SetParamConfigID(int64_t id) { m_paramConfigID = id; }

    // The gathered lists of the feature list (see PatternLoopCutFeatureList).
    PatternLoopStartCutListPtr GetLoopStartCutDataList() const;
    PatternLoopMicroJointListPtr GetLoopMicroJointList() const;
    PatternLoopCornerListPtr GetLoopCornerList() const;
    PatternLoopCutFeaturePtr GetBoundaryLoopFeature() const;

private:
    PatternLoopCutFeatureListPtr m_features;
    int64_t m_paramConfigID = -1;
};

using PartCamDataPtr = boost::shared_ptr<PartCamData>;

} // namespace Quorvant
