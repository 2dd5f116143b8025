#pragma once
// A node of the machine library tree (see IMachineLibNode). Copies copy name, kind and data id
// and share the sub-node list.
#include "machinelib/IMachineLibNode.h"

#include <vector>

namespace Quorvant {

class MachineLibNode : public IMachineLibNode {
public:
    // Empty name, kind 0, data id -1, no sub-node list.
    MachineLibNode() = default;
    explicit MachineLibNode(tagMacLibNodeType kind) : m_kind(kind) {}
    MachineLibNode(const std::string& name, tagMacLibNodeType kind, int64_t dataID)
        : m_name(name), m_kind(kind), m_dataID(dataID) {}
    MachineLibNode(const MachineLibNode& other) = default;
    MachineLibNode& operator=(const MachineLibNode& other) = default;
    virtual ~MachineLibNode() = default;

    void SetNodeName(const std::string& name) override { m_name = name; }
    std::string GetNodeName() const override { return m_name; }
    void SetMacLibNodeType(tagMacLibNodeType kind) override { m_kind = kind; }
    tagMacLibNodeType GetMacLibNodeType() const override { return m_kind; }
    void SetDataID(int64_t id) override { m_dataID = id; }
    int64_t GetDataID() const override { return m_dataID; }
    MachineLibNodeListPtr GetSubNodeList() const override { return m_subNodes; }
    void SetSubNodeList(MachineLibNodeListPtr list) override { m_subNodes = std::move(list); }

private:
    std::string m_name;
    tagMacLibNodeType m_kind = MACLIB_NODE_NONE;
    int64_t m_dataID = -1;
    MachineLibNodeListPtr m_subNodes;
};

using MachineLibNodePtr = boost::shared_ptr<MachineLibNode>;

// The sub-nodes of a node, in order; the vector's own operations serve.
class MachineLibNodeList : public std::vector<MachineLibNodePtr> {
public:
    using std::vector<MachineLibNodePtr>::vector;
};

} // namespace Quorvant
