#pragma once
// Selects a tool with its machine conditions for the cut that follows (kind 6).
//
// Fields, the contract of the NC post-processor's script interface (getters only):
//   tool name        std::string (UTF-8)                   GetToolName
//   tool width       double (the kerf)                     GetToolWidth
//   condition nodes  boost::shared_ptr<ConditionNodeList>  GetCondNodeList (the loop
//                                                          tool's own list, shared)
// Not drawn; a transform leaves it as it is.
#include "cutfeature/ConditionNodeList.h"
#include "cutsequence/CutNodeBase.h"

#include <boost/make_shared.hpp>

#include <string>

namespace Quorvant {

class SelectToolNode : public CutNodeBase {
public:
    SelectToolNode(std::string toolName, double toolWidth, ConditionNodeListPtr conditions)
        : m_toolName(std::move(toolName)), m_toolWidth(toolWidth), m_conditions(std::move(conditions))
    {
    }
    SelectToolNode(const SelectToolNode&) = default;
    SelectToolNode& operator=(const SelectToolNode&) = default;
    ~SelectToolNode() override = default;

    IDataPtr Clone() const override { return boost::make_shared<SelectToolNode>(m_toolName, m_toolWidth, m_conditions); }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_SELECT_TOOL; }
    int CanDraw() const override { return 0; }
    void Transform(const Matrix2D&) override {}

    std::string GetToolName() const { return m_toolName; }
    double GetToolWidth() const { return m_toolWidth; }
    ConditionNodeListPtr GetCondNodeList() const { return m_conditions; }

private:
    std::string m_toolName;
    double m_toolWidth;
    ConditionNodeListPtr m_conditions;
};

using SelectToolNodePtr = boost::shared_ptr<SelectToolNode>;

} // namespace Quorvant
