#pragma once
// The micro-joints of one loop: the loop and its joint list. A joint's point is its position
// on its pattern in the loop's own coordinates; its cutting direction is the loop's tangent
// there, negated when the loop is cut against its own direction (sameDirection 0). Joints
// whose pattern is not in the loop add nothing to points and lines.
//
// IsModified: the set's own flag, its list's own flag (set when joints are removed) or any
// joint's flag; the stamp is the largest of these. Copies keep the identity and share loop
// and list; Clone gives a new id on the same loop with clones of the joints re-parented to it.
#include "cutfeature/MicroJointList.h"
#include "geometryfeature/IPatternLoop.h"

#include <utility>
#include <vector>

namespace Quorvant {

class PatternLoopMicroJoint : public QvData, public SubjectBase {
public:
    using JointPtPair = std::pair<MicroJointPtr, Point2D>;

    explicit PatternLoopMicroJoint(IPatternLoopPtr loop);
    PatternLoopMicroJoint(const PatternLoopMicroJoint& other) = default;
    PatternLoopMicroJoint& operator=(const PatternLoopMicroJoint& other) = default;
    ~PatternLoopMicroJoint() override = default;

    int IsModified() const override;
    int64_t GetLatestModifyTimeStamp() const override;
    IDataPtr Clone() const override;

    IPatternLoopPtr GetPatternLoop() const { return m_loop; }
    void SetPatLoop(IPatternLoopPtr loop) { m_loop = std::move(loop); }
    MicroJointListPtr GetMicroJointList() const { return m_joints; }
    void SetMicroJointList(MicroJointListPtr joints) { m_joints = std::move(joints); }

    // A then B of the joint (empty when its pattern is not in the loop).
    boost::shared_ptr<Point2DList> GetTwoLeadPtsOfMicroJoint(MicroJointPtr const& joint, int sameDirection) const;
    LineArc2DListPtr GetMJLineArcs(MicroJointPtr const& joint, int sameDirection, tagLoopCutSide side, double h,
                                   int marks) const;
    LineArc2DListPtr GetMJLineArcs(int sameDirection, tagLoopCutSide side, double h, int marks) const;
    boost::shared_ptr<Point2DList> GetAllMJPt() const;
    std::vector<JointPtPair> GetAllMJPtPair() const;
    // The first joint whose point lies within 0.0001 of pt (sum of the absolute differences).
    MicroJointPtr GetMJAtLoc(Point2D const& pt) const;

private:
    struct Place {
        Point2D point;
        boost::shared_ptr<ILineArc2D> element;
        Vector2D direction;
    };
    // False when the joint's pattern is not in the loop.
    bool PlaceOf(MicroJoint const& joint, int sameDirection, Place& place) const;

    IPatternLoopPtr m_loop;
    MicroJointListPtr m_joints;
};

using PatternLoopMicroJointPtr = boost::shared_ptr<PatternLoopMicroJoint>;

} // namespace Quorvant
