#pragma once
// The one kind of library tree node. A new node is untyped (0), stands for no data (-1) and
// has no sub-nodes; a copy shares the sub-node list.
#include "materiallib/IMaterialLibNode.h"
#include "materiallib/MaterialLibNodeList.h"

namespace Quorvant {

class MaterialLibNode : public IMaterialLibNode {
public:
    MaterialLibNode() = default;
    explicit MaterialLibNode(tagMatLibNodeType type) : m_type(type) {}
    MaterialLibNode(const std::string& name, tagMatLibNodeType type, int64_t dataId)
        : m_name(name), m_type(type), m_dataId(dataId) {}

    void SetNodeName(const std::string& name) override { m_name = name; }
    std::string GetNodeName() const override { return m_name; }
    void SetMatLibNodeType(tagMatLibNodeType type) override { m_type = type; }
    tagMatLibNodeType GetMatLibNodeType() const override { return m_type; }
    void SetDataID(int64_t id) override { m_dataId = id; }
    int64_t GetDataID() const override { return m_dataId; }
    MaterialLibNodeListPtr GetSubNodeList() const override { return m_subNodes; }
    void SetSubNodeList(MaterialLibNodeListPtr nodes) override { m_subNodes = std::move(nodes); }

private:
    std::string m_name;
    tagMatLibNodeType m_type = MATLIB_NODE_NONE;
    int64_t m_dataId = -1;
    MaterialLibNodeListPtr m_subNodes;
};

using MaterialLibNodePtr = boost::shared_ptr<MaterialLibNode>;

} // namespace Quorvant
