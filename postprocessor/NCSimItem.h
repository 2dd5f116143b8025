#pragma once
// A drawable cut node of an NC program and the ids of the rows the driver wrote for it, in the
// order of the node's section. The item holds a clone of the node, or the node itself where its
// maker keeps it unchanged (the NC generator's path: nothing changes the path or a node of it
// once it is generated, and the generator's items share a node through the path that holds
// it); the row ids are fixed once the item is made (the item list's lookup relies on it).
#include "basedata/IData.h"

#include <memory>
#include <span>
#include <vector>

namespace Quorvant {

class NCSimItem {
public:
    using RowIDs = std::vector<int>;

    // Clones the node.
    NCSimItem(const IData& cutNode, std::shared_ptr<const RowIDs> rowIds);
    // Shares the node (or what keeps it: cutNode may alias its owner's pointer), which nobody
    // may change while the item lives.
    NCSimItem(IDataPtr cutNode, std::shared_ptr<const RowIDs> rowIds);
    // Shares the node as above; the ids lie in a buffer that owner keeps (the ids of all the
    // nodes of a generation in one), which nobody changes while the item lives.
    NCSimItem(IDataPtr cutNode, std::span<const int> rowIds, std::shared_ptr<const void> owner)
        : m_pCutNode(std::move(cutNode)), m_idsOwner(std::move(owner)), m_ids(rowIds)
    {
    }

    // The node (a trace line, cut line or cut arc), as a data object.
    const IDataPtr& GetCutNode() const { return m_pCutNode; }
    std::span<const int> GetRowIDs() const { return m_ids; }
    bool HasRowID(int rowId) const;

private:
    IDataPtr m_pCutNode;
    std::shared_ptr<const void> m_idsOwner;
    std::span<const int> m_ids;
};

using NCSimItemPtr = std::shared_ptr<NCSimItem>;

} // namespace Quorvant
