/*
 * Ties a micro-joint to its loop instance and a point. All three are set at construction and have
 * no setters, and the list type holds shared pointers, so a copied list refers to the same
 * records.
 */
#pragma once
// One micro-joint of an outer loop of a common-cut group, with its point in sheet coordinates.
#include "cutfeature/MicroJoint.h"
#include "geometrybase/Point2D.h"
#include "partlayout/model/LoopInstance.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class MicroJointDataOfComCutGroup {
public:
    // Neither pointer is checked here, so a null one is simply kept.
    MicroJointDataOfComCutGroup(const Point2D& pt, MicroJointPtr microJoint, LoopInstancePtr loopInst)
        : m_microJoint(std::move(microJoint)), m_loopInst(std::move(loopInst)), m_pt(pt)
    {
    }

    MicroJointPtr GetMicroJoint() const { return m_microJoint; }
    LoopInstancePtr GetLoopInst() const { return m_loopInst; }
    // The reference is good only while this record lives.
    const Point2D& GetPt() const { return m_pt; }

private:
    MicroJointPtr m_microJoint;
    LoopInstancePtr m_loopInst;
    Point2D m_pt;
};

using MicroJointDataOfComCutGroupPtr = boost::shared_ptr<MicroJointDataOfComCutGroup>;

class MicroJointDatasOfComCutGroup : public std::vector<MicroJointDataOfComCutGroupPtr> {
public:
    using std::vector<MicroJointDataOfComCutGroupPtr>::vector;
};

using MicroJointDatasOfComCutGroupPtr = boost::shared_ptr<MicroJointDatasOfComCutGroup>;

} // namespace Quorvant
