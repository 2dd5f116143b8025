/*
 * Runs a page with one grid row per type and leaves the data to the derived class through virtual
 * methods. Create has to come first, since it builds the grid that filling, menu commands and
 * edits work on. Commands and finished edits reach their type through the id stored in the row,
 * not through the number shown in it.
 */
#include "machinelib/ui/TypeGridPage.h"

#include "machinelib/ui/MacLibUiHooks.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/ui/ResourceUi.h"

#include <wx/menu.h>

namespace Quorvant {

TypeGridPage::TypeGridPage(const Ids& ids) : m_ids(ids), m_menu(ResourceUi::LoadPopupMenu(ids.menu)) {}

TypeGridPage::~TypeGridPage() = default;

bool TypeGridPage::Create(wxWindow* parent)
{
    if (!QVResizablePage::Create(m_ids.templateId, parent))
        return false;
    Hide();
    m_grid = new QvGroupListCtrl(this, m_ids.listControl);
    // When the grid cannot take the place of the template's control, it is at least given that
    // control's id.
    if (!DialogBuilder::ReplaceControl(this, m_ids.listControl, m_grid))
        m_grid->SetId(m_ids.listControl);
    // Columns is pure virtual, so it can be asked here but not in the constructor, where the
    // derived part does not exist yet.
    TypeColumns::InsertColumns(*m_grid, Columns());
    // The end of an edit that changed the cell (Escape changes nothing and reports nothing).
    m_grid->Bind(wxEVT_GRID_CELL_CHANGED, &TypeGridPage::OnEditEnd, this);
    // Mouse events do not travel up from a child window to its parent, so the grid's inner windows
    // are bound one by one along with the page.
    for (wxWindow* w : {static_cast<wxWindow*>(m_grid->GetGridWindow()), static_cast<wxWindow*>(m_grid->GetGridColLabelWindow()),
                        static_cast<wxWindow*>(m_grid->GetGridCornerLabelWindow()), static_cast<wxWindow*>(this)})
        w->Bind(wxEVT_RIGHT_UP, &TypeGridPage::OnRightUp, this);
    return true;
}

bool TypeGridPage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    if (m_menu)
        MultiLanguageMgr::GetInstance()->TranslateMenu(m_menu.get());
    AddAnchor(m_ids.groupBox, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(m_ids.listControl, TOP_LEFT, BOTTOM_RIGHT);
    return true;
}

void TypeGridPage::CommitEdits()
{
    if (m_grid)
        TypeColumns::EndOpenEdit(*m_grid);
}

void TypeGridPage::FillGrid()
{
    m_grid->DeleteAllItems();
    int number = 1;
    for (int64_t id : ListIds())
        AppendRowOf(number++, id);
}

void TypeGridPage::AppendRowOf(int number, int64_t id)
{
    const int item = TypeColumns::AppendRow(*m_grid, number, id);
    // Column 1 already holds the row number, so the type's own texts begin at column 2.
    int column = 2;
    for (const std::string& text : RowTexts(id))
        m_grid->SetItemText(item, column++, wxString::FromUTF8(text));
    TypeColumns::WidenToRow(*m_grid, item);
}

void TypeGridPage::OnNewType()
{
    std::string name;
    if (!AskName(name))
        return;
    const int64_t id = AppendType(name);
    // With rows 1, 2 and 3, deleting 2 leaves 1 and 3, and the next new row is numbered 3.
    AppendRowOf(m_grid->GetItemCount() + 1, id);
}

void TypeGridPage::OnDeleteType()
{
    const int item = TypeColumns::SelectionMark(*m_grid);
    if (item < 0)
        return;
    // The id is read from the row, so this has to happen before the row is deleted.
    DeleteType(TypeColumns::RowID(*m_grid, item));
    m_grid->DeleteItem(item);
}

void TypeGridPage::ShowContextMenu(const wxPoint& where)
{
    if (!m_menu || !GetClientRect().Contains(where))
        return;
    const int command = MacLibUiHooks::ChoosePopup(this, *m_menu);
    if (command == m_ids.newCommand)
        OnNewType();
    else if (command == m_ids.deleteCommand)
        OnDeleteType();
}

void TypeGridPage::OnRightUp(wxMouseEvent& event)
{
    event.Skip();
    auto* window = static_cast<wxWindow*>(event.GetEventObject());
    // The position is relative to the clicked window; it goes through screen coordinates to the
    // page's own, which ShowContextMenu expects.
    ShowContextMenu(ScreenToClient(window->ClientToScreen(event.GetPosition())));
}

void TypeGridPage::OnEditEnd(wxGridEvent& event)
{
    event.Skip();
    const int item = m_grid->ItemOfRow(event.GetRow());
    // The new text comes from the grid, because the string in a cell-changed event is the old
    // value.
    if (item >= 0)
        ApplyEdit(TypeColumns::RowID(*m_grid, item), event.GetCol(), m_grid->GetItemText(item, event.GetCol()).utf8_string());
}

} // namespace Quorvant
