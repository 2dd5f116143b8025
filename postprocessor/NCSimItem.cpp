#include "postprocessor/NCSimItem.h"

#include <algorithm>

namespace Quorvant {

NCSimItem::NCSimItem(const IData& cutNode, std::shared_ptr<const RowIDs> rowIds)
    : m_pCutNode(cutNode.Clone()), m_pRowIDs(rowIds ? std::move(rowIds) : std::make_shared<const RowIDs>())
{
}

NCSimItem::NCSimItem(IDataPtr cutNode, std::shared_ptr<const RowIDs> rowIds)
    : m_pCutNode(std::move(cutNode)), m_pRowIDs(rowIds ? std::move(rowIds) : std::make_shared<const RowIDs>())
{
}

bool NCSimItem::HasRowID(int rowId) const
{
    return std::find(m_pRowIDs->begin(), m_pRowIDs->end(), rowId) != m_pRowIDs->end();
}

} // namespace Quorvant
