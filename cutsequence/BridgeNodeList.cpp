/*
 * Takes single entries out of a sub-node list by loop or by id, both through one removal that does
 * not keep the order; without a match the list stays as it is.
 */
#include "cutsequence/BridgeNodeList.h"

#include "cutsequence/BridgeNode.h"

namespace Quorvant {

void BridgeNodeList::RemoveNodeByLoopInst(const LoopInstance* loopInst)
{
    if (!loopInst)
        return;
    for (size_t i = 0; i < size(); ++i) {
        const LoopInstancePtr& l = (*this)[i]->GetLoopInst();
        if (l && l->SameLoopAs(*loopInst)) {
            RemoveAt(i);
            return;
        }
    }
}

void BridgeNodeList::RemoveNodeByID(int64_t id)
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->GetID() == id) {
            RemoveAt(i);
            return;
        }
    }
}

void BridgeNodeList::RemoveAt(size_t index)
{
    // Removing entry 0 of A, B, C leaves C, B.
    if (index + 1 != size())
        std::swap((*this)[index], back());
    pop_back();
}

} // namespace Quorvant
