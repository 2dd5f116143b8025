#pragma once
// A cutting tool of a configuration's tool rule: name (the key by which the rest of the
// system finds a tool), kind, cutting width, drawing colour (COLORREF, 0x00BBGGRR), its
// values of the machine's condition types and its cut offset setting. Setters only store: who
// changes a tool marks it with SetModified(1). Copies keep the identity and share the value
// list; Clone gives a new tool (new id, parent id -1) with a cloned value list.
#include "basedata/QvData.h"
#include "expertlib/ConditionValueInfoList.h"
#include "expertlib/ToolTypes.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class ToolInstance : public QvData {
public:
    ToolInstance(const std::string& name, TOOL_TYPE type, double width, COLORREF colour,
                 ConditionValueInfoListPtr values, CutOffsetType offsetType);
    ToolInstance(const ToolInstance& other) = default;
    ToolInstance& operator=(const ToolInstance& other) = default;
    ~ToolInstance() override = default;

    const std::string& GetToolName() const { return m_name; }
    void SetToolName(const std::string& name) { m_name = name; }
    TOOL_TYPE GetToolType() const { return m_type; }
    void SetToolType(TOOL_TYPE type) { m_type = type; }
    double GetToolWidth() const { return m_width; }
    void SetToolWidth(double width) { m_width = width; }
    COLORREF GetToolColor() const { return m_colour; }
    void SetToolColor(COLORREF colour) { m_colour = colour; }
    // The shared list itself: edits through it change the tool.
    ConditionValueInfoListPtr GetCondValList() const { return m_values; }
    void SetCondValList(ConditionValueInfoListPtr values) { m_values = std::move(values); }
    CutOffsetType GetCutOffsetType() const { return m_offsetType; }
    void SetCutOffsetType(CutOffsetType type) { m_offsetType = type; }

    IDataPtr Clone() const override;

private:
    std::string m_name;
    TOOL_TYPE m_type;
    double m_width;
    COLORREF m_colour;
    ConditionValueInfoListPtr m_values;
    CutOffsetType m_offsetType;
};

using ToolInstancePtr = boost::shared_ptr<ToolInstance>;

} // namespace Quorvant
