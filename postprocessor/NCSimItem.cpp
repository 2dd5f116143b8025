/*
 * Sets up items whose id span looks into a vector the item also shares, so the span stays valid
 * while the item lives.
 */
#include "postprocessor/NCSimItem.h"

#include <algorithm>

namespace Quorvant {

// A null list gives an empty span.
NCSimItem::NCSimItem(const IData& cutNode, std::shared_ptr<const RowIDs> rowIds)
    : m_pCutNode(cutNode.Clone()), m_idsOwner(rowIds), m_ids(rowIds ? std::span<const int>(*rowIds) : std::span<const int>())
{
}

NCSimItem::NCSimItem(IDataPtr cutNode, std::shared_ptr<const RowIDs> rowIds)
    : m_pCutNode(std::move(cutNode)), m_idsOwner(rowIds), m_ids(rowIds ? std::span<const int>(*rowIds) : std::span<const int>())
{
}

bool NCSimItem::HasRowID(int rowId) const { return std::find(m_ids.begin(), m_ids.end(), rowId) != m_ids.end(); }

} // namespace Quorvant
