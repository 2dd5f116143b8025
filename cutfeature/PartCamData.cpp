/*
 * Answers for one configuration's cutting data mostly by forwarding to its feature list.
 * SetLoopFeatureList can leave that list null, so the queries test it first. The three
 * gathered-list getters then return a new empty list, which a caller can walk without a null test,
 * but GetBoundaryLoopFeature returns an empty pointer.
 */
#include "cutfeature/PartCamData.h"

#include "machinelib/ClonePart.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

PartCamData::PartCamData() : m_features(boost::make_shared<PatternLoopCutFeatureList>()) {}

int PartCamData::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    return m_features && m_features->IsModified() ? 1 : 0;
}

int64_t PartCamData::GetLatestModifyTimeStamp() const
{
    int64_t const own = QvData::GetLatestModifyTimeStamp();
    return m_features ? std::max(own, m_features->GetLatestModifyTimeStamp()) : own;
}

IDataPtr PartCamData::Clone() const
{
    auto copy = boost::make_shared<PartCamData>();
    // The constructor has already given the copy an empty list, so a set with a null list clones
    // into one with an empty list, not a null one.
    if (m_features)
        copy->m_features = ClonePart(m_features);
    copy->m_paramConfigID = m_paramConfigID;
    return copy;
}

PatternLoopStartCutListPtr PartCamData::GetLoopStartCutDataList() const
{
    return m_features ? m_features->GetLoopStartCutDataList() : boost::make_shared<PatternLoopStartCutList>();
}

PatternLoopMicroJointListPtr PartCamData::GetLoopMicroJointList() const
{
    return m_features ? m_features->GetLoopMicroJointList() : boost::make_shared<PatternLoopMicroJointList>();
}

PatternLoopCornerListPtr PartCamData::GetLoopCornerList() const
{
    return m_features ? m_features->GetLoopCornerList() : boost::make_shared<PatternLoopCornerList>();
}

PatternLoopCutFeaturePtr PartCamData::GetBoundaryLoopFeature() const
{
    return m_features ? m_features->GetBoundaryLoopFeature() : PatternLoopCutFeaturePtr();
}

} // namespace Quorvant
