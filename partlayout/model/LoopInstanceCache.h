#pragma once
// What a loop instance keeps of its loop: the pattern loop and the loop's cutting-feature
// objects in the CAM data set of the placement (the very objects once filled, so an edit
// through one copy of a placement shows on every copy), and the loop's box on the sheet at
// the last refresh. Copies share the five objects. Only LoopInstManager::UpdateCache fills it.
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopTool.h"
#include "geometrybase/Rect2D.h"
#include "geometryfeature/IPatternLoop.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class LoopInstanceCache {
public:
    // All five empty, the outer rect all zero.
    LoopInstanceCache() = default;
    LoopInstanceCache(const LoopInstanceCache&) = default;
    LoopInstanceCache& operator=(const LoopInstanceCache&) = default;

    void SetPatLoop(IPatternLoopPtr loop) { m_loop = std::move(loop); }
    IPatternLoopPtr GetPatternLoop() const { return m_loop; }
    void SetLoopTool(PatternLoopToolPtr tool) { m_tool = std::move(tool); }
    PatternLoopToolPtr GetLoopTool() const { return m_tool; }
    void SetLoopStartCutData(PatternLoopStartCutPtr startCut) { m_startCut = std::move(startCut); }
    PatternLoopStartCutPtr GetLoopStartCutData() const { return m_startCut; }
    void SetLoopMicroJoint(PatternLoopMicroJointPtr joints) { m_joints = std::move(joints); }
    PatternLoopMicroJointPtr GetLoopMicroJoint() const { return m_joints; }
    void SetLoopCorner(PatternLoopCornerPtr corners) { m_corners = std::move(corners); }
    PatternLoopCornerPtr GetLoopCorner() const { return m_corners; }
    void SetOuterRect(const Rect2D& rect) { m_outerRect = rect; }
    const Rect2D& GetOuterRect() const { return m_outerRect; }

private:
    IPatternLoopPtr m_loop;
    PatternLoopToolPtr m_tool;
    PatternLoopStartCutPtr m_startCut;
    PatternLoopMicroJointPtr m_joints;
    PatternLoopCornerPtr m_corners;
    Rect2D m_outerRect;
};

using LoopInstanceCachePtr = boost::shared_ptr<LoopInstanceCache>;

} // namespace Quorvant
