#pragma once
// One loop-size rule of the tool rule: loops of its kind (inner or outer) whose bounding box
// is at most as wide and as high as the limits get its tool (within 0.0001, see
// MapsOfPatternLoopAndTool::GetToolAssignRule_byLoopSize). The tool is a member of the rule's
// tool list. Copies keep the identity and share the tool; Clone is the base's (an empty
// pointer): the owning ToolAssignmentRule rebuilds size rules when it is cloned.
#include "basedata/QvData.h"
#include "expertlib/ToolInstance.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class MapOfPatternLoopAndTool : public QvData {
public:
    MapOfPatternLoopAndTool(bool forInnerLoop, double widthRange, double heightRange, ToolInstancePtr tool)
        : m_forInnerLoop(forInnerLoop), m_width(widthRange), m_height(heightRange), m_tool(std::move(tool))
    {
    }
    MapOfPatternLoopAndTool(const MapOfPatternLoopAndTool& other) = default;
    MapOfPatternLoopAndTool& operator=(const MapOfPatternLoopAndTool& other) = default;
    ~MapOfPatternLoopAndTool() override = default;

    bool IsForInnerLoop() const { return m_forInnerLoop; }
    void IsForInnerLoop(bool forInnerLoop) { m_forInnerLoop = forInnerLoop; }
    double GetWidthRange_of_loop() const { return m_width; }
    void SetWidthRange_of_loop(double width) { m_width = width; }
    double GetHeightRange_of_loop() const { return m_height; }
    void SetHeightRange_of_loop(double height) { m_height = height; }
    ToolInstancePtr GetToolInstance() const { return m_tool; }
    void SetToolInstance(ToolInstancePtr tool) { m_tool = std::move(tool); }

private:
    bool m_forInnerLoop;
    double m_width;
    double m_height;
    ToolInstancePtr m_tool;
};

using MapOfPatternLoopAndToolPtr = boost::shared_ptr<MapOfPatternLoopAndTool>;

} // namespace Quorvant
