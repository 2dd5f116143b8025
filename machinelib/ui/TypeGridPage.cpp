#include "machinelib/ui/TypeGridPage.h"

#include "machinelib/ui/MacLibUiHooks.h"
#include "uilib/ui/DialogBuilder.h"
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
    m_grid = new MacLibGrid(this, wxID_ANY);
    if (!DialogBuilder::ReplaceControl(this, m_ids.listControl, m_grid))
        m_grid->SetId(m_ids.listControl);
    m_grid->SetColumns(Columns());
    m_grid->SetEditEndHandler([this](int row, int column, const wxString& text) { OnEditEnd(row, column, text); });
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
        m_grid->EndOpenEdit();
}

void TypeGridPage::FillGrid()
{
    m_grid->DeleteAllRows();
    int number = 1;
    for (int64_t id : ListIds())
        AppendRowOf(number++, id);
}

void TypeGridPage::AppendRowOf(int number, int64_t id)
{
    const int row = m_grid->AppendRow(id);
    m_grid->SetCellText(row, 1, wxString::Format("%d", number));
    int column = 2;
    for (const std::string& text : RowTexts(id))
        m_grid->SetCellText(row, column++, wxString::FromUTF8(text));
}

void TypeGridPage::OnNewType()
{
    std::string name;
    if (!AskName(name))
        return;
    const int64_t id = AppendType(name);
    AppendRowOf(m_grid->RowCount() + 1, id);
}

void TypeGridPage::OnDeleteType()
{
    const int row = m_grid->GetSelectionMark();
    if (row < 0)
        return;
    DeleteType(m_grid->GetRowData(row));
    m_grid->DeleteOneRow(row);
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
    ShowContextMenu(ScreenToClient(window->ClientToScreen(event.GetPosition())));
}

void TypeGridPage::OnEditEnd(int row, int column, const wxString& text)
{
    ApplyEdit(m_grid->GetRowData(row), column, text.utf8_string());
}

} // namespace Quorvant
