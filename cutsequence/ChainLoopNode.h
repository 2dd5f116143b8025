#pragma once
// A loop instance cut as a link of a chain.
#include "cutsequence/ChainNodeBase.h"
#include "partlayout/model/LoopInstance.h"

namespace Quorvant {

class ChainLoopNode : public ChainNodeBase {
public:
    ChainLoopNode() = default;
    explicit ChainLoopNode(LoopInstancePtr loopInst) : m_loopInst(std::move(loopInst)) {}

    // A new node (new id) on a clone of the loop instance (whose cache stays empty until
    // LoopInstManager::UpdateCache).
    IDataPtr Clone() const override;

    ChainNodeType GetChainNodeType() const override { return CHAIN_LOOP_NODE; }
    // The loop's own distance; without a loop instance the largest double.
    double DistanceTo(const Point2D& pt) const override;

    LoopInstancePtr GetLoopInst() const { return m_loopInst; }

private:
    LoopInstancePtr m_loopInst;
};

using ChainLoopNodePtr = boost::shared_ptr<ChainLoopNode>;

} // namespace Quorvant
