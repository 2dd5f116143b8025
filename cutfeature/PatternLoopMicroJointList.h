#pragma once
// Micro-joint sets of several loops, gathered for editing and selection; the sets are shared
// with the loops' feature sets, so an edit through the list changes the part. Copies share
// the sets; Clone gives a new list of clones of every set.
#include "cutfeature/PatternLoopMicroJoint.h"
#include "machinelib/DataObjectList.h"

namespace Quorvant {

class PatternLoopMicroJointList : public DataObjectList<PatternLoopMicroJoint> {
public:
    PatternLoopMicroJointList() = default;
    PatternLoopMicroJointList(const PatternLoopMicroJointList& other) = default;
    PatternLoopMicroJointList& operator=(const PatternLoopMicroJointList& other) = default;
    ~PatternLoopMicroJointList() override = default;

    IDataPtr Clone() const override;

    // GetItemByID comes from the base.
    PatternLoopMicroJointPtr GetLoopMJByLoop(int64_t loopID) const;
    // The first set with a joint point within 0.0001 of pt (Point2DList::IsExist).
    PatternLoopMicroJointPtr GetLoopMJByMJPt(Point2D const& pt) const;
    IPatternLoopPtr GetLoopByBMJPt(Point2D const& pt) const;
    boost::shared_ptr<Point2DList> GetAllMJPt() const;
    std::vector<PatternLoopMicroJoint::JointPtPair> GetAllMJPtPair() const;
};

using PatternLoopMicroJointListPtr = boost::shared_ptr<PatternLoopMicroJointList>;

} // namespace Quorvant
