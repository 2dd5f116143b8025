#pragma once
// A node of a chain: a loop to cut, or a free point or arc of the path between two loops.
// Nodes are told apart by id, never by address.
#include "basedata/IData.h"
#include "cutsequence/ChainNodeType.h"
#include "geometrybase/Point2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class IChainNode : public virtual IData {
public:
    ~IChainNode() override = default;

    virtual ChainNodeType GetChainNodeType() const = 0;
    // The distance from the point to the node's geometry.
    virtual double DistanceTo(const Point2D& pt) const = 0;
};

using IChainNodePtr = boost::shared_ptr<IChainNode>;

} // namespace Quorvant
