#include "partlayout/ui/panes/PartAddDlg.h"

#include "basedata/ui/ImgDataDrawer.h"
#include "basedata/ui/SearchPartDlg.h"
#include "partlayout/ui/panes/SheetPane.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace Quorvant {

namespace {

const wxColour kPartAddDlgBackground(239, 247, 253);
constexpr int PreviewBoxID = 1284;

// The item of the sizer (at any depth) whose own sizer holds the window among its items.
wxSizerItem* GroupItemOf(wxSizer* sizer, const wxWindow* window)
{
    if (!sizer)
        return nullptr;
    for (wxSizerItem* item : sizer->GetChildren()) {
        wxSizer* inner = item->GetSizer();
        if (!inner)
            continue;
        for (const wxSizerItem* member : inner->GetChildren())
            if (member->GetWindow() == window)
                return item;
        if (wxSizerItem* found = GroupItemOf(inner, window))
            return found;
    }
    return nullptr;
}
constexpr int kNumWidth = 35;
constexpr int kNameWidth = 130;

} // namespace

PartAddDlg::PartAddDlg(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    m_list = new QvGroupListCtrl(this, ListID);
    if (!DialogBuilder::ReplaceControl(this, ListID, m_list))
        m_list->SetId(ListID);
    // The page stands in a narrow pane: the list needs the width of its columns, not its
    // template's, and the preview a square of its own.
    DialogBuilder::SetLeastSize(m_list, FromDIP(wxSize(kNumWidth + kNameWidth + 10, 100)));
    // The template's label in the preview's place is a native control that never receives a
    // paint of its own: a plain window takes its place and draws the image.
    if (GetDlgItem(PreviewID)) {
        m_previewWindow = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE);
        m_previewWindow->SetBackgroundStyle(wxBG_STYLE_PAINT);
        if (!DialogBuilder::ReplaceControl(this, PreviewID, m_previewWindow)) {
            m_previewWindow->Destroy();
            m_previewWindow = nullptr;
        }
    }
    if (m_previewWindow) {
        DialogBuilder::SetLeastSize(m_previewWindow, m_previewWindow->FromDIP(wxSize(180, 180)));
        // The preview's group keeps its own height; the list's takes what the pane has beyond
        // it (growing alike, each would need the higher one's height twice over).
        if (wxSizerItem* group = GroupItemOf(GetSizer(), GetDlgItem(PreviewBoxID)))
            group->SetProportion(0);
        m_previewWindow->Bind(wxEVT_PAINT, &PartAddDlg::OnPaintPreview, this);
    }
    Bind(wxEVT_BUTTON, &PartAddDlg::OnAdd, this, AddID);
    Bind(wxEVT_BUTTON, &PartAddDlg::OnSearch, this, SearchID);
    m_list->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
        event.Skip();
        CallAfter([this] { UpdatePreview(); });
    });
    m_list->GetGridWindow()->Bind(wxEVT_LEFT_DCLICK, &PartAddDlg::OnListDoubleClick, this);
}

bool PartAddDlg::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    m_list->InsertHiddenLabelColumn();
    m_list->InsertColumn(1, SheetPane::Text(NumText), QvListCtrl::LVCFMT_LEFT, kNumWidth);
    m_list->InsertColumn(2, SheetPane::Text(NameText), QvListCtrl::LVCFMT_LEFT, kNameWidth);
    m_list->SetExtendedStyle(QvListCtrl::LVS_EX_FULLROWSELECT);
    if (auto* hint = dynamic_cast<wxTextCtrl*>(GetDlgItem(HintID)))
        hint->ChangeValue(SheetPane::Text(HintText));
    SetBackgroundColour(kPartAddDlgBackground);
    return true;
}

void PartAddDlg::DisplayPartList(boost::shared_ptr<PartLayoutEditor> editor, ParamConfigPtr config,
                                 FolderNodePtr folder)
{
    m_presenter.DisplayPartList(std::move(editor), std::move(config), std::move(folder));
    ShowRows();
}

void PartAddDlg::FillList(const DataCenterItemListPtr& items)
{
    m_presenter.Fill(items);
    ShowRows();
}

void PartAddDlg::ShowRows()
{
    m_list->DeleteAllItems();
    for (const PartAddPresenter::Row& row : m_presenter.Rows()) {
        const int item = m_list->InsertItem(m_list->GetItemCount(), wxString());
        m_list->SetItemText(item, 1, wxString::FromUTF8(row.number));
        m_list->SetItemText(item, 2, wxString::FromUTF8(row.name));
    }
    if (m_list->GetItemCount() > 0) {
        m_list->MakeCellVisible(m_list->RowOfItem(0), 1);
        m_list->SelectRow(0, true);
        m_list->SetFocus();
    }
    UpdatePreview();
}

int PartAddDlg::SelectedRow() const
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    return selected.empty() ? -1 : selected.front();
}

void PartAddDlg::UpdatePreview()
{
    m_preview = m_presenter.Preview(SelectedRow());
    if (m_previewWindow)
        m_previewWindow->Refresh();
}

void PartAddDlg::OnPaintPreview(wxPaintEvent&)
{
    wxPaintDC dc(m_previewWindow);
    // Without a part (or with one whose image does not decode) the preview stays white.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    ImgDataDrawer::DrawImgData(m_preview, dc, wxRect(m_previewWindow->GetClientSize()));
}

void PartAddDlg::OnAdd(wxCommandEvent&)
{
    m_presenter.Add(SelectedRow());
}

void PartAddDlg::OnSearch(wxCommandEvent&)
{
    SearchPartDlg dialog(this);
    dialog.Init(m_presenter.GetFolder());
    if (dialog.ShowModal() == wxID_OK)
        FillList(dialog.GetResult());
}

void PartAddDlg::OnListDoubleClick(wxMouseEvent& event)
{
    const wxPoint at = m_list->CalcUnscrolledPosition(event.GetPosition());
    const int row = m_list->YToRow(at.y);
    const int item = row == wxNOT_FOUND ? -1 : m_list->ItemOfRow(row);
    if (item >= 0)
        m_presenter.Add(item);
    event.Skip();
}

} // namespace Quorvant
