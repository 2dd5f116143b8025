#pragma once
// The cutting features of one loop of a part: its tool, its start and end cut, its
// micro-joints and its corners, all on the same loop as the set. The loop is shared with the
// part's geometry.
//
// IsModified: the set's own flag, else the tool, the start cut, the micro-joints and the
// corners, asked in that order; the stamp is the largest of the five. A feature that is empty
// (the loader leaves a start cut that can no longer be used empty until repair) counts as not
// modified, adds no stamp and clones as empty. The setters only replace a feature; they never
// set a flag. Copies keep the identity and share loop and features; Clone is deep (new ids)
// on the same loop object.
#include "basedata/QvData.h"
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopTool.h"
#include "geometryfeature/IPatternLoop.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PatternLoopCutFeature : public QvData {
public:
    // New, unassigned tool, start cut, micro-joints and corners on the loop, made in that order.
    explicit PatternLoopCutFeature(IPatternLoopPtr loop);
    PatternLoopCutFeature(const PatternLoopCutFeature& other) = default;
    PatternLoopCutFeature& operator=(const PatternLoopCutFeature& other) = default;
    ~PatternLoopCutFeature() override = default;

    int IsModified() const override;
    int64_t GetLatestModifyTimeStamp() const override;
    IDataPtr Clone() const override;

    IPatternLoopPtr GetPatternLoop() const { return m_loop; }
    void SetPatLoop(IPatternLoopPtr loop) { m_loop = std::move(loop); }
    PatternLoopToolPtr GetLoopTool() const { return m_tool; }
    void SetLoopTool(PatternLoopToolPtr tool) { m_tool = std::move(tool); }
    PatternLoopStartCutPtr GetLoopStartCutData() const { return m_startCut; }
    void SetLoopStartCutData(PatternLoopStartCutPtr startCut) { m_startCut = std::move(startCut); }
    PatternLoopMicroJointPtr GetLoopMicroJoint() const { return m_microJoints; }
    void SetLoopMicroJoint(PatternLoopMicroJointPtr microJoints) { m_microJoints = std::move(microJoints); }
    PatternLoopCornerPtr GetLoopCorner() const { return m_corners; }
    void SetLoopCorner(PatternLoopCornerPtr corners) { m_corners = std::move(corners); }

private:
    IPatternLoopPtr m_loop;
    PatternLoopToolPtr m_tool;
    PatternLoopStartCutPtr m_startCut;
    PatternLoopMicroJointPtr m_microJoints;
    PatternLoopCornerPtr m_corners;
};

using PatternLoopCutFeaturePtr = boost::shared_ptr<PatternLoopCutFeature>;

} // namespace Quorvant
