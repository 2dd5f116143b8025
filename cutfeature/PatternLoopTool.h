#pragma once
// The tool that cuts one loop: the name, cutting width and drawing colour (COLORREF,
// 0x00BBGGRR) of the tool instance assigned to it, the machine conditions of the loop, and
// whether the tool is switched off on this loop. A new tool has an empty name, width 0,
// colour 0, a new empty condition list and is enabled until it is assigned or loaded.
//
// IsModified: the own flag or the condition list's (the loop is not consulted); the stamp is
// the larger of the two. Copies keep the identity and share loop and condition list; Clone
// gives a new id on the same loop with a cloned condition list.
#include "basedata/QvData.h"
#include "cutfeature/ConditionNodeList.h"
#include "geometryfeature/IPatternLoop.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class PatternLoopTool : public QvData {
public:
    explicit PatternLoopTool(IPatternLoopPtr loop);
    PatternLoopTool(const PatternLoopTool& other) = default;
    PatternLoopTool& operator=(const PatternLoopTool& other) = default;
    ~PatternLoopTool() override = default;

    int IsModified() const override;
    int64_t GetLatestModifyTimeStamp() const override;
    IDataPtr Clone() const override;

    IPatternLoopPtr GetPatternLoop() const { return m_loop; }
    void SetPatLoop(IPatternLoopPtr loop) { m_loop = std::move(loop); }
    const std::string& GetToolName() const { return m_toolName; }
    void SetToolName(const std::string& name) { m_toolName = name; }
    double GetToolWidth() const { return m_toolWidth; }
    void SetToolWidth(double width) { m_toolWidth = width; }
    COLORREF GetToolColor() const { return m_toolColor; }
    void SetToolColor(COLORREF colour) { m_toolColor = colour; }
    ConditionNodeListPtr GetCondNodeList() const { return m_conditions; }
    void SetCondNodeList(ConditionNodeListPtr conditions) { m_conditions = std::move(conditions); }
    bool GetIsToolDiabled() const { return m_disabled; }
    void SetIsToolDiabled(bool disabled) { m_disabled = disabled; }

    // The same tool name (letter case counts) and widths within 0.0001.
    bool IsSameToolSize(const boost::shared_ptr<PatternLoopTool>& other) const;

private:
    IPatternLoopPtr m_loop;
    std::string m_toolName;
    double m_toolWidth = 0.0;
    COLORREF m_toolColor = 0;
    ConditionNodeListPtr m_conditions;
    bool m_disabled = false;
};

using PatternLoopToolPtr = boost::shared_ptr<PatternLoopTool>;

} // namespace Quorvant
