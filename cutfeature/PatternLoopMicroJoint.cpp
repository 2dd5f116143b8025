/*
 * Holds the micro-joints of one loop and works out where they lie on it. A joint stores only a
 * pattern id and a position on that pattern, so points, elements and directions are looked up from
 * the loop on each call and follow its current geometry. PlaceOf does this lookup for the lead
 * points and drawn lines, while GetAllMJPtPair does it for the point queries. Joints whose pattern
 * the loop does not hold contribute nothing to either.
 */
#include "cutfeature/PatternLoopMicroJoint.h"

#include "geometryfeature/PatternCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

PatternLoopMicroJoint::PatternLoopMicroJoint(IPatternLoopPtr loop)
    : m_loop(std::move(loop)), m_joints(boost::make_shared<MicroJointList>())
{
}

int PatternLoopMicroJoint::IsModified() const
{
    // The qualified call reads the list's own flag only; the joints are asked one by one below.
    if (QvData::IsModified() || (m_joints && m_joints->QvData::IsModified()))
        return 1;
    if (m_joints)
        for (auto const& joint : *m_joints)
            if (joint->IsModified())
                return 1;
    return 0;
}

int64_t PatternLoopMicroJoint::GetLatestModifyTimeStamp() const
{
    int64_t stamp = QvData::GetLatestModifyTimeStamp();
    if (m_joints) {
        stamp = std::max(stamp, m_joints->GetLatestModifyTimeStamp());
        for (auto const& joint : *m_joints)
            stamp = std::max(stamp, joint->GetLatestModifyTimeStamp());
    }
    return stamp;
}

// The copy refers to the same loop but owns cloned joints, which are given the copy's id as parent
// so that they do not point at the original set.
IDataPtr PatternLoopMicroJoint::Clone() const
{
    auto copy = boost::make_shared<PatternLoopMicroJoint>(m_loop);
    if (m_joints) {
        copy->m_joints = boost::dynamic_pointer_cast<MicroJointList>(m_joints->Clone());
        for (auto const& joint : *copy->m_joints)
            joint->SetParentID(copy->GetID());
    }
    return copy;
}

// Fails only when the loop or the pattern is missing. Without cached elements, or with an index
// outside them, it still succeeds and leaves the element empty.
bool PatternLoopMicroJoint::PlaceOf(MicroJoint const& joint, int sameDirection, Place& place) const
{
    IPatternPtr const pattern = m_loop ? m_loop->GetPatByPatID(joint.GetPatternID()) : IPatternPtr();
    if (!pattern)
        return false;
    place.point = pattern->GetPointByPatPos(joint.GetPatternPosition());
    place.element.reset();
    if (PatternCachePtr const cache = pattern->GetCacheData())
        if (auto const elements = cache->GetLineArc2DList()) {
            int const index = joint.GetPatternPosition().GetIndex();
            if (index >= 0 && index < static_cast<int>(elements->size()))
                place.element = (*elements)[static_cast<size_t>(index)];
        }
    place.direction = m_loop->GetDirectionOnPt(joint.GetPatternID(), joint.GetPatternPosition());
    // Directions are taken along the loop; against it, (1, 0) becomes (-1, 0).
    if (!sameDirection)
        place.direction = -place.direction;
    return true;
}

boost::shared_ptr<Point2DList> PatternLoopMicroJoint::GetTwoLeadPtsOfMicroJoint(MicroJointPtr const& joint,
                                                                                int sameDirection) const
{
    Place place;
    if (!PlaceOf(*joint, sameDirection, place))
        return boost::make_shared<Point2DList>();
    return joint->GetTwoLeadPtsOfMicroJoint(place.element, place.point, place.direction);
}

LineArc2DListPtr PatternLoopMicroJoint::GetMJLineArcs(MicroJointPtr const& joint, int sameDirection,
                                                      tagLoopCutSide side, double h, int marks) const
{
    Place place;
    // An empty list rather than an empty pointer, since the overload for all joints iterates over
    // the result unchecked.
    if (!PlaceOf(*joint, sameDirection, place))
        return boost::make_shared<LineArc2DList>();
    return joint->GetLineArcs(place.element, place.point, place.direction, side, h, marks);
}

LineArc2DListPtr PatternLoopMicroJoint::GetMJLineArcs(int sameDirection, tagLoopCutSide side, double h,
                                                      int marks) const
{
    auto all = boost::make_shared<LineArc2DList>();
    if (m_joints)
        for (auto const& joint : *m_joints) {
            auto const lines = GetMJLineArcs(joint, sameDirection, side, h, marks);
            all->insert(all->end(), lines->begin(), lines->end());
        }
    return all;
}

// The result can be shorter than the joint list, so a pair's index is not the joint's index; use
// the joint in the pair.
std::vector<PatternLoopMicroJoint::JointPtPair> PatternLoopMicroJoint::GetAllMJPtPair() const
{
    std::vector<JointPtPair> pairs;
    if (!m_joints || !m_loop)
        return pairs;
    for (auto const& joint : *m_joints)
        if (IPatternPtr const pattern = m_loop->GetPatByPatID(joint->GetPatternID()))
            pairs.emplace_back(joint, pattern->GetPointByPatPos(joint->GetPatternPosition()));
    return pairs;
}

boost::shared_ptr<Point2DList> PatternLoopMicroJoint::GetAllMJPt() const
{
    auto pts = boost::make_shared<Point2DList>();
    for (auto const& pair : GetAllMJPtPair())
        pts->push_back(pair.second);
    return pts;
}

MicroJointPtr PatternLoopMicroJoint::GetMJAtLoc(Point2D const& pt) const
{
    // The X and Y distances are added, and the first joint in list order wins. Offsets of 0.00004
    // in both give 0.00008 and match; 0.00006 in both give 0.00012 and do not.
    for (auto const& pair : GetAllMJPtPair())
        if (std::fabs(pair.second.X() - pt.X()) + std::fabs(pair.second.Y() - pt.Y()) < 0.0001)
            return pair.first;
    return {};
}

} // namespace Quorvant
