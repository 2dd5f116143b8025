#pragma once
// A node of the machine library tree: a name, a kind, a data id and the list of sub-nodes.
// Nodes are held as shared pointers to MachineLibNode; none is destroyed through this interface.
#include "machinelib/MacLibNodeType.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class MachineLibNodeList;
using MachineLibNodeListPtr = boost::shared_ptr<MachineLibNodeList>;

class IMachineLibNode {
public:
    virtual void SetNodeName(const std::string& name) = 0;
    virtual std::string GetNodeName() const = 0;
    virtual void SetMacLibNodeType(tagMacLibNodeType kind) = 0;
    virtual tagMacLibNodeType GetMacLibNodeType() const = 0;
    virtual void SetDataID(int64_t id) = 0;
    virtual int64_t GetDataID() const = 0;
    // The shared list itself; empty when the node has none.
    virtual MachineLibNodeListPtr GetSubNodeList() const = 0;
    virtual void SetSubNodeList(MachineLibNodeListPtr list) = 0;

protected:
    ~IMachineLibNode() = default;
};

} // namespace Quorvant
