#pragma once
// The node of the expert library tree. Every constructor starts from an empty name, kind 0,
// data id -1 and no sub-node list. A copy has the same name, kind and id and shares the
// sub-node list.
#include "expertlib/IExpertLibNode.h"

namespace Quorvant {

class ExpertLibNode : public IExpertLibNode {
public:
    ExpertLibNode() = default;
    explicit ExpertLibNode(ExpertLibNodeType type) : m_type(type) {}
    ExpertLibNode(const std::string& name, ExpertLibNodeType type, int64_t dataID)
        : m_name(name), m_type(type), m_dataID(dataID)
    {
    }
    ExpertLibNode(const ExpertLibNode& other) = default;
    ExpertLibNode& operator=(const ExpertLibNode& other) = default;
    ~ExpertLibNode() override = default;

    void SetNodeName(const std::string& name) override { m_name = name; }
    std::string GetNodeName() const override { return m_name; }
    void SetNodeType(ExpertLibNodeType type) override { m_type = type; }
    ExpertLibNodeType GetNodeType() const override { return m_type; }
    void SetDataID(int64_t id) override { m_dataID = id; }
    int64_t GetDataID() const override { return m_dataID; }
    ExpertLibNodeListPtr GetSubNodeList() const override { return m_subNodes; }
    void SetSubNodeList(ExpertLibNodeListPtr list) override { m_subNodes = std::move(list); }

private:
    std::string m_name;
    ExpertLibNodeType m_type = EXPLIB_NODE_NONE;
    int64_t m_dataID = -1;
    ExpertLibNodeListPtr m_subNodes;
};

using ExpertLibNodePtr = boost::shared_ptr<ExpertLibNode>;

} // namespace Quorvant
