/*
 * Paints a row's colour cell by looking up its tool through the id kept as the row's item data.
 */
#include "expertlib/ui/ToolGridListCtrl.h"

namespace Quorvant {

bool ToolGridListCtrl::OnDisplayCellColor(int item, int column, COLORREF&, COLORREF& backColor)
{
    if (column != ColorColumn || !m_tools)
        return false;
    const ToolInstancePtr tool = m_tools->GetToolByID(static_cast<int64_t>(GetItemData(item)));
    if (!tool)
        return false;
    backColor = tool->GetToolColor();
    return true;
}

} // namespace Quorvant
