#pragma once
// A grouped grid list that marks invalid values: every cell whose text is exactly the
// invalid-value text (string 10543, "Invalid Value", in the current language) is painted on
// a red background. The text is translated each time a cell is painted, so a change of
// language shows at once.
#include "uilib/ui/QvGroupListCtrl.h"

namespace Quorvant {

class InvCellGrid : public QvGroupListCtrl {
public:
    static constexpr int InvalidValueStringId = 10543;

    using QvGroupListCtrl::QvGroupListCtrl;

    // Red background (true) for the invalid-value text; else the list's text background
    // (false). The text colour is never changed.
    bool OnDisplayCellColor(int item, int column, COLORREF& textColor, COLORREF& backColor) override;
};

} // namespace Quorvant
