/*
 * Chooses a cell's background by comparing its text with the translated invalid-value text, and
 * tells the caller whether the cell was marked.
 */
#include "uilib/ui/InvCellGrid.h"

#include "utility/MultiLanguageMgr.h"

namespace Quorvant {

bool InvCellGrid::OnDisplayCellColor(int item, int column, COLORREF&, COLORREF& backColor)
{
    const std::string invalid = MultiLanguageMgr::GetInstance()->TranslateString(InvalidValueStringId);
    if (GetItemText(item, column).utf8_string() == invalid) {
        backColor = RGB(255, 0, 0);
        return true;
    }
    backColor = GetTextBkColor();
    return false;
}

} // namespace Quorvant
