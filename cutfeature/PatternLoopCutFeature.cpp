/*
 * Holds the four cutting features of a loop together and folds their modified flags and stamps
 * into one answer. The two helper templates let a null feature pass as unmodified and without a
 * stamp, so callers of the setters may leave any feature out. Nothing is cached: each query asks
 * the features again.
 */
#include "cutfeature/PatternLoopCutFeature.h"

#include "machinelib/ClonePart.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

PatternLoopCutFeature::PatternLoopCutFeature(IPatternLoopPtr loop) : m_loop(std::move(loop))
{
    // The parameter has been moved from by now, so the features must take the loop from the
    // member.
    m_tool = boost::make_shared<PatternLoopTool>(m_loop);
    m_startCut = boost::make_shared<PatternLoopStartCut>(m_loop);
    m_microJoints = boost::make_shared<PatternLoopMicroJoint>(m_loop);
    m_corners = boost::make_shared<PatternLoopCorner>(m_loop);
}

namespace {

template <class T>
bool Modified(const boost::shared_ptr<T>& feature)
{
    return feature && feature->IsModified();
}

template <class T>
int64_t StampOf(const boost::shared_ptr<T>& feature, int64_t stamp)
{
    return feature ? std::max(stamp, feature->GetLatestModifyTimeStamp()) : stamp;
}

} // namespace

int PatternLoopCutFeature::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    return Modified(m_tool) || Modified(m_startCut) || Modified(m_microJoints) || Modified(m_corners) ? 1 : 0;
}

int64_t PatternLoopCutFeature::GetLatestModifyTimeStamp() const
{
    int64_t stamp = QvData::GetLatestModifyTimeStamp();
    stamp = StampOf(m_tool, stamp);
    stamp = StampOf(m_startCut, stamp);
    stamp = StampOf(m_microJoints, stamp);
    return StampOf(m_corners, stamp);
}

IDataPtr PatternLoopCutFeature::Clone() const
{
    auto copy = boost::make_shared<PatternLoopCutFeature>(m_loop);
    // All four features made by the constructor are replaced, also by null, so a feature missing
    // here stays missing in the clone.
    copy->m_tool = ClonePart(m_tool);
    copy->m_startCut = ClonePart(m_startCut);
    copy->m_microJoints = ClonePart(m_microJoints);
    copy->m_corners = ClonePart(m_corners);
    return copy;
}

} // namespace Quorvant
