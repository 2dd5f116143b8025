#pragma once
// What the window tests of the lists, the tree and the small controls share: a dialog of the
// system (an empty template) that hosts one control, the recorded events of tables, trees and
// image statics as readable lines, and the points of cells.
#include "uilib/ui/tests/UiTestSupport.h"

#include "uilib/ui/QVDialog.h"
#include "uilib/ui/QvListCtrl.h"

#include <wx/sizer.h>

namespace Quorvant::Testing {

inline constexpr int kHostTemplate = 4321;
inline const QvResDialog kHostTemplateData = {QV_DIALOG_POPUP, "Host", 300, 200, "MS Shell Dlg", 8, 0, nullptr, 0, nullptr};

// A dialog of the system with one control filling it.
class HostDialog : public QVDialog {
public:
    HostDialog() : QVDialog(kHostTemplateData, kHostTemplate, nullptr) { SetTitle("Host"); }

    template <class T>
    T* Host(T* control, const wxSize& size = wxSize(560, 360))
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(control, 1, wxEXPAND);
        SetSizer(sizer);
        SetClientSize(size);
        Layout();
        return control;
    }
};

inline std::string Joined(const std::vector<int>& values)
{
    std::string out;
    for (int v : values)
        out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

inline std::string Joined(const std::vector<std::string>& values)
{
    std::string out;
    for (const auto& v : values)
        out += (out.empty() ? "" : ";") + v;
    return out;
}

// The events of the lists, the tree and the image static; others as the shared Line does.
inline std::string ControlLine(const ITestCaseEvent& event)
{
    std::ostringstream out;
    if (auto* e = dynamic_cast<const SelectTableRowOnDialogEvent*>(&event))
        out << "SelectTableRow " << e->GetDialogTemplateID() << " " << e->GetTableID() << " " << Joined(e->GetRowIndexs());
    else if (auto* e = dynamic_cast<const ClickCheckBoxOfTableOnDialogEvent*>(&event))
        out << "ClickCheckBoxOfTable " << e->GetDialogTemplateID() << " " << e->GetTableID() << " " << e->GetRowIndex()
            << " " << e->GetCheckStatusBeforeClick();
    else if (auto* e = dynamic_cast<const ModifyGridCellTextOnDialogEvent*>(&event))
        out << "ModifyGridCellText " << e->GetDialogTemplateID() << " " << e->GetGridID() << " " << e->GetRowIndex() << " "
            << e->GetColumnIndex() << " \"" << e->GetCellContent() << "\"";
    else if (auto* e = dynamic_cast<const SelectTreeItemOnDialogEvent*>(&event))
        out << "SelectTreeItem " << e->GetDialogTemplateID() << " " << e->GetTreeID() << " " << Joined(e->GetTreeItemPaths());
    else if (auto* e = dynamic_cast<const DoubleClickTreeItemOnDialogEvent*>(&event))
        out << "DoubleClickTreeItem " << e->GetDialogTemplateID() << " " << e->GetTreeID() << " " << e->GetTreeItemPath();
    else if (auto* e = dynamic_cast<const ClickImageStaticOnDialogEvent*>(&event))
        out << "ClickImageStatic " << e->GetDialogTemplateID() << " " << e->GetStaticID();
    else
        return Line(event);
    out << " | " << event.GetComment();
    return out.str();
}

inline std::vector<std::string> ControlLines(const RecordingHub& hub)
{
    std::vector<std::string> lines;
    for (const auto& event : hub.Events())
        lines.push_back(ControlLine(*event));
    return lines;
}

// The warnings of DebugWarner among those shown. The translation manager's notes on texts
// missing from the workbook, and its failures to append them (1843, 34420: a test has no
// workbook), are about the dialog's caption, not the control, and are left out.
inline std::vector<std::string> DebugWarnings(const WarningCapture& warnings)
{
    std::vector<std::string> codes;
    for (const auto& text : warnings.Texts())
        if (text.rfind("Error Code: ", 0) == 0 && text != ErrorText(1843) && text != ErrorText(34420))
            codes.push_back(text);
    return codes;
}

// The middle of a list cell, in the coordinates of the list's grid window.
inline wxPoint CellPoint(QvListCtrl* list, int row, int col)
{
    const wxRect rect = list->CellToRect(row, col);
    return list->CalcScrolledPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// Only the kinds of the events ("Verify", "SelectTableRow", ...), for short expectations.
inline std::vector<std::string> Kinds(const RecordingHub& hub)
{
    std::vector<std::string> kinds;
    for (const auto& line : ControlLines(hub))
        kinds.push_back(line.substr(0, line.find(' ')));
    return kinds;
}

} // namespace Quorvant::Testing
