#pragma once
// The sub-nodes of a bridge node, in the order they were attached. A removal moves the former
// last entry into the gap and leaves the removed node's parent and link alone.
#include "partlayout/model/LoopInstance.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class BridgeNode;
using BridgeNodePtr = boost::shared_ptr<BridgeNode>;

class BridgeNodeList : public std::vector<BridgeNodePtr> {
public:
    using std::vector<BridgeNodePtr>::vector;

    // The first entry that cuts the same loop (part-instance id and pattern loop id).
    void RemoveNodeByLoopInst(const LoopInstance* loopInst);
    // The first entry with the id.
    void RemoveNodeByID(int64_t id);

private:
    void RemoveAt(size_t index);
};

using BridgeNodeListPtr = boost::shared_ptr<BridgeNodeList>;

} // namespace Quorvant
