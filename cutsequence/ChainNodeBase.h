#pragma once
// The data-object half of every chain node kind (a new id, parent -1, modified).
#include "basedata/QvData.h"
#include "cutsequence/IChainNode.h"

namespace Quorvant {

class ChainNodeBase : public QvData, public virtual IChainNode {
public:
    ChainNodeBase(const ChainNodeBase& other) = default;
    ChainNodeBase& operator=(const ChainNodeBase& other) = default;
    ~ChainNodeBase() override = default;

protected:
    ChainNodeBase() = default;
};

} // namespace Quorvant
