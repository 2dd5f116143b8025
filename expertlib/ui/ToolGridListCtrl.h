#pragma once
// The tool grid of the tool management dialog: a grouped grid list whose colour column (5)
// shows each tool's colour as the cell's background. Rows carry their tool's id.
#include "expertlib/ToolInstanceList.h"
#include "uilib/ui/QvGroupListCtrl.h"

namespace Quorvant {

class ToolGridListCtrl : public QvGroupListCtrl {
public:
    static constexpr int ColorColumn = 5;

    ToolGridListCtrl(wxWindow* parent, wxWindowID id) : QvGroupListCtrl(parent, id) {}

    void SetToolInstanceList(ToolInstanceListPtr tools) { m_tools = std::move(tools); }

    // The colour column: the background is the colour of the row's tool; other cells keep
    // the list's colours.
    bool OnDisplayCellColor(int item, int column, COLORREF& textColor, COLORREF& backColor) override;

private:
    ToolInstanceListPtr m_tools;
};

} // namespace Quorvant
