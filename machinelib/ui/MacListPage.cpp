/*
 * Lists the machines as plain text rows built from database property rows. Create has to run
 * first, since it makes the grid that DisplayMacList fills. Each display keeps a copy of the rows
 * and rebuilds the grid completely, and missing or unreadable values become empty cells instead of
 * errors.
 */
#include "machinelib/ui/MacListPage.h"

#include "machinelib/MacLibText.h"
#include "machinelib/ui/TypeColumns.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "utility/DateHelper.h"

#include <exception>

namespace Quorvant {

namespace {
wxString ListTimeText(const DataProperty& row, int index)
{
    // Older or shorter rows are tolerated: with 3 items, index 3 is past the end and the cell
    // stays empty.
    if (row.Count() <= index)
        return wxString();
    try {
        return wxString::FromUTF8(DateHelper::GetStrFromTimeStamp(row.GetItem(index).GetValue().ToInt64()));
    } catch (const std::exception&) {
        return wxString();
    }
}

wxString TextOf(const DataProperty& row, int index)
{
    return row.Count() > index ? wxString::FromUTF8(row.GetItem(index).GetValue().ToText()) : wxString();
}
} // namespace

bool MacListPage::Create(wxWindow* parent)
{
    if (!QVResizablePage::Create(30126, parent))
        return false;
    Hide();
    m_grid = new QvGroupListCtrl(this, 1189);
    // The grid takes the place of the template's control with the same id, so the id lookup in
    // OnInitDialog can find it.
    if (!DialogBuilder::ReplaceControl(this, 1189, m_grid))
        m_grid->SetId(1189);
    TypeColumns::InsertColumns(*m_grid, {TypeColumns::Column(MacLibText::Num, nullptr, 40, CellKind::ReadOnly),
                        TypeColumns::Column(MacLibText::Name, nullptr, 150, CellKind::ReadOnly),
                        TypeColumns::Column(MacLibText::Comment, nullptr, 200, CellKind::ReadOnly),
                        TypeColumns::Column(MacLibText::CreateDate, nullptr, 120, CellKind::ReadOnly),
                        TypeColumns::Column(MacLibText::ModifyDate, nullptr, 120, CellKind::ReadOnly)});
    return true;
}

bool MacListPage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    // Anchoring to opposite corners makes both controls stretch with the page.
    AddAnchor(1190, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(1189, TOP_LEFT, BOTTOM_RIGHT);
    return true;
}

void MacListPage::DisplayMacList(const std::vector<DataProperty>& rows)
{
    m_rows = rows;
    m_grid->DeleteAllItems();
    int number = 1;
    for (const DataProperty& row : m_rows) {
        // The running number starts at 1 on each display and is not the machine's id. The id
        // travels as the row's data, with -1 for a row that has no items.
        const int item = TypeColumns::AppendRow(*m_grid, number++, row.Count() > 0 ? row.GetItem(0).GetValue().ToInt64() : -1);
        // Item n of the property row goes into column n + 1, as "Num" takes column 1: the name,
        // item 1, lands in column 2.
        m_grid->SetItemText(item, 2, TextOf(row, 1));
        m_grid->SetItemText(item, 3, TextOf(row, 2));
        m_grid->SetItemText(item, 4, ListTimeText(row, 3));
        m_grid->SetItemText(item, 5, ListTimeText(row, 4));
    }
}

} // namespace Quorvant
