#pragma once
// A node of the expert library tree: a name, a kind, the id of the data it shows (the item's
// or the configuration's id; -1 for the root) and the list of its sub-nodes, which a node
// has only once it was given one. Nodes are held by shared pointers.
#include "expertlib/ExpertLibNodeType.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class ExpertLibNodeList;
using ExpertLibNodeListPtr = boost::shared_ptr<ExpertLibNodeList>;

class IExpertLibNode {
public:
    virtual ~IExpertLibNode() = default;

    virtual void SetNodeName(const std::string& name) = 0;
    virtual std::string GetNodeName() const = 0;
    virtual void SetNodeType(ExpertLibNodeType type) = 0;
    virtual ExpertLibNodeType GetNodeType() const = 0;
    virtual void SetDataID(int64_t id) = 0;
    virtual int64_t GetDataID() const = 0;
    virtual ExpertLibNodeListPtr GetSubNodeList() const = 0;
    virtual void SetSubNodeList(ExpertLibNodeListPtr list) = 0;

protected:
    IExpertLibNode() = default;
    IExpertLibNode(const IExpertLibNode&) = default;
    IExpertLibNode& operator=(const IExpertLibNode&) = default;
};

using IExpertLibNodePtr = boost::shared_ptr<IExpertLibNode>;

} // namespace Quorvant
