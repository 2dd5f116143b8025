/*
 * Lays out the tool form, fills it from a LoopToolForm and turns its control events into presenter
 * calls. The constructor builds the page, then the controls, then sizes both, and binds the form's
 * size and scroll events last, since their handlers need all of these. Data arrives through
 * ShowForm, which raises m_showing so that the change handlers stay silent while controls are
 * filled. Events from the three grids are traced back to their grid index by GridOf. Scrolling is
 * worked out here in pixels and then passed on to wxWidgets in a form that moves nothing further.
 */
#include "cutfeature/editor/ui/PatternLoopToolPropertyDlg.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/RuleGrid.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QVResizablePage.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMFCColorButton.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/DialogLook.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace Quorvant {

namespace {

// Page size in dialog units; the constructor converts it to pixels with the form's font, so the
// page height follows the font.
constexpr int kTemplateWidth = 158;
constexpr int kTemplateHeight = 384;
constexpr int kLeastStep = 5;

wxString ToolDlgWx(std::string const& text)
{
    return wxString::FromUTF8(text);
}

} // namespace

PatternLoopToolPropertyDlg::PatternLoopToolPropertyDlg(wxWindow* parent, std::function<void()> repaint)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxTAB_TRAVERSAL),
      m_presenter(*this), m_repaint(std::move(repaint))
{
    m_page = new QVResizablePage(TemplateID, this);
    m_pageSize = ConvertDialogToPixels(wxSize(kTemplateWidth, kTemplateHeight));
    BuildControls();
    // The form places the page's controls itself (ArrangeControls); the builder's sizer goes.
    m_page->SetSizer(nullptr, true);
    // Statics and group boxes; the page and the other controls keep their own.
    DialogLook::ColourChildren(m_page);
    // One pixel per vertical unit makes GetViewStart and Scroll work in pixels, as ScrollTarget
    // assumes; the zero switches horizontal scrolling off.
    SetScrollRate(0, 1);
    FitPage();
    Bind(wxEVT_SIZE, &PatternLoopToolPropertyDlg::OnSize, this);
    Bind(wxEVT_CHAR_HOOK, &PatternLoopToolPropertyDlg::OnCharHook, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &PatternLoopToolPropertyDlg::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &PatternLoopToolPropertyDlg::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &PatternLoopToolPropertyDlg::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &PatternLoopToolPropertyDlg::OnScroll, this);
}

void PatternLoopToolPropertyDlg::BuildControls()
{
    // A check box already on the page is reused; if none of that type is found, a new one takes
    // the same id, so m_noCutting is set either way.
    if (auto* old = dynamic_cast<wxCheckBox*>(DialogBuilder::FindControl(m_page, NoCuttingID)))
        m_noCutting = old;
    else
        m_noCutting = new wxCheckBox(m_page, NoCuttingID, wxString());
    m_noCutting->Bind(wxEVT_CHECKBOX, &PatternLoopToolPropertyDlg::OnNoCutting, this);

    if (auto* old = dynamic_cast<wxChoice*>(DialogBuilder::FindControl(m_page, ToolID)))
        m_tools = old;
    else
        m_tools = new wxChoice(m_page, ToolID);
    m_tools->Bind(wxEVT_CHOICE, &PatternLoopToolPropertyDlg::OnToolChosen, this);

    // The size box is the only control that takes Enter.
    m_size = new QvNumberEditBox(m_page, SizeID, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    if (!DialogBuilder::ReplaceControl(m_page, SizeID, m_size))
        m_size->SetId(SizeID);
    m_size->Init(0.0, SizeDigits, false);
    m_size->Bind(wxEVT_TEXT_ENTER, &PatternLoopToolPropertyDlg::OnSizeEnter, this);

    m_colour = new QvMFCColorButton(m_page, ColourID);
    if (!DialogBuilder::ReplaceControl(m_page, ColourID, m_colour))
        m_colour->SetId(ColourID);
    m_colour->Bind(wxEVT_COLOURPICKER_CHANGED, &PatternLoopToolPropertyDlg::OnColour, this);

    std::array<int, LoopToolForm::kGridCount> const ids{DoPierceID, UnPierceID, CutID};
    // The position in ids is the grid index used in m_grids, in LoopToolForm::grids and in the
    // calls to the presenter, so the order of ids must match LoopToolForm::Grid.
    for (int grid = 0; grid < LoopToolForm::kGridCount; ++grid) {
        QvListCtrl* const list = RuleGrid::Replace(
            m_page, ids[grid], {RuleGrid::Column(ExpLibText::Name, 60), RuleGrid::Column(ExpLibText::Value, 60)});
        // Column 0 becomes the visible check-box column "Enable".
        list->SetExtendedStyle(list->GetExtendedStyle() | QvListCtrl::LVS_EX_CHECKBOXES);
        list->SetColLabelValue(0, ToolDlgWx(ExpLibText::TranslateString(ExpLibText::Enable)));
        list->SetColSize(0, 50);
        // With the check boxes in column 0, Name is column 1 and Value column 2, which is
        // ValueColumn.
        list->AddDynamicCol(ValueColumn);
        list->Bind(wxEVT_GRID_CELL_CHANGED, &PatternLoopToolPropertyDlg::OnCellChanged, this);
        m_grids[grid] = list;
    }
    // Check and editor messages are received on the page for all three grids; the event object or
    // the request's list tells which grid it was.
    m_page->Bind(wxEVT_QV_MESSAGE, &PatternLoopToolPropertyDlg::OnCheckChanged, this, GridListMessage::CheckChanged);
    m_page->Bind(wxEVT_QV_MESSAGE, &PatternLoopToolPropertyDlg::OnEditorRequest, this,
                 GridListMessage::CellEditorRequest);
}

// The width follows the client area and the height stays that of the template, so a low form
// scrolls instead of squeezing the controls. The width is kept at 1 or more for a form that has no
// size yet.
void PatternLoopToolPropertyDlg::FitPage()
{
    int const width = std::max(GetClientSize().GetWidth(), 1);
    m_page->SetSize(0, 0, width, m_pageSize.GetHeight());
    SetVirtualSize(width, m_pageSize.GetHeight());
    ArrangeControls(width);
}

void PatternLoopToolPropertyDlg::ArrangeControls(int width)
{
    // The switch, then a label and its control per line, then the three groups with their
    // grids sharing the rest of the template's height.
    int const margin = ConvertDialogToPixels(wxSize(4, 4)).GetWidth();
    int const line = ConvertDialogToPixels(wxSize(0, 16)).GetHeight();
    int const labelWidth = ConvertDialogToPixels(wxSize(34, 0)).GetWidth();
    int const inner = std::max(width - 2 * margin, 1);
    int y = margin;
    m_noCutting->SetSize(margin, y, inner, line - 2);
    y += line;
    struct Row {
        int label;
        wxWindow* control;
    };
    for (Row const row : {Row{4019, m_tools}, Row{1152, m_size}, Row{1240, m_colour}}) {
        if (wxWindow* const label = DialogBuilder::FindControl(m_page, row.label))
            label->SetSize(margin, y + 3, labelWidth, line - 6);
        row.control->SetSize(margin + labelWidth + margin, y, std::max(inner - labelWidth - margin, 1), line - 2);
        y += line;
    }
    std::array<int, LoopToolForm::kGridCount> const groups{1284, 1285, 1286};
    int const share = std::max((m_pageSize.GetHeight() - y - margin) / LoopToolForm::kGridCount, line * 2);
    for (int grid = 0; grid < LoopToolForm::kGridCount; ++grid) {
        int const top = y + grid * share;
        if (wxWindow* const group = DialogBuilder::FindControl(m_page, groups[grid]))
            group->SetSize(margin, top, inner, share - margin);
        m_grids[grid]->SetSize(2 * margin, top + line, std::max(inner - 2 * margin, 1), std::max(share - line - 2 * margin, 1));
    }
}

void PatternLoopToolPropertyDlg::OnSize(wxSizeEvent& event)
{
    // Skipped so that the scrolled window's own size handling runs as well.
    event.Skip();
    FitPage();
}

int PatternLoopToolPropertyDlg::Room() const
{
    return std::max(0, m_pageSize.GetHeight() - GetClientSize().GetHeight());
}

// A page 600 px high in a form of 400 px leaves room 200, so a line is 10 px and a page step 20
// px; with room 60 the line would be 3 px and is raised to 5.
int PatternLoopToolPropertyDlg::LineStep() const
{
    return std::max(kLeastStep, Room() / 20);
}

int PatternLoopToolPropertyDlg::PageStep() const
{
    return std::max(kLeastStep, Room() / 10);
}

int PatternLoopToolPropertyDlg::ScrollTarget(wxScrollWinEvent const& event) const
{
    if (event.GetOrientation() != wxVERTICAL)
        return -1;
    int step = 0;
    wxEventType const type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_LINEUP)
        step = -LineStep();
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        step = LineStep();
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        step = -PageStep();
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        step = PageStep();
    else
        return -1;
    // The clamp keeps the target between top and bottom: from 195 with a step of 10 and room 200
    // it gives 200, and at the top a line up gives 0, which is a real target and not the -1 of an
    // event left alone.
    return std::clamp(GetViewStart().y + step, 0, Room());
}

void PatternLoopToolPropertyDlg::OnScroll(wxScrollWinEvent& event)
{
    event.Skip();
    int const target = ScrollTarget(event);
    if (target < 0)
        return;
    Scroll(-1, target);
    // The kit's scroll handling may see the event after us: as a thumb move to where the
    // form already is, it moves nothing.
    event.SetEventType(wxEVT_SCROLLWIN_THUMBTRACK);
    event.SetPosition(target);
}

void PatternLoopToolPropertyDlg::ShowForm(LoopToolForm const& form)
{
    m_showing = true;
    m_noCutting->SetValue(form.noCutting);
    m_tools->Clear();
    for (LoopToolForm::ToolEntry const& entry : form.tools)
        m_tools->Append(ToolDlgWx(entry.name));
    // An index outside the list, such as -1, leaves the chooser without a selection, since Clear
    // has removed the old one.
    if (form.selectedTool >= 0 && form.selectedTool < static_cast<int>(m_tools->GetCount()))
        m_tools->SetSelection(form.selectedTool);
    m_size->Set_Number(form.size);
    m_colour->SetColorRef(form.colour);
    for (int grid = 0; grid < LoopToolForm::kGridCount; ++grid) {
        QvListCtrl* const list = m_grids[grid];
        list->DeleteAllItems();
        for (LoopToolForm::ConditionRow const& row : form.grids[grid]) {
            // Rows are appended in form order, so the item index equals the row index the
            // presenter is later given.
            int const item = list->InsertItem(list->GetItemCount(), wxString());
            list->SetItemText(item, 1, ToolDlgWx(row.name));
            list->SetItemText(item, ValueColumn, ToolDlgWx(row.value));
            list->SetCheck(item, row.checked);
        }
    }
    m_showing = false;
}

void PatternLoopToolPropertyDlg::RepaintRelativeView()
{
    if (m_repaint)
        m_repaint();
}

int PatternLoopToolPropertyDlg::GridOf(wxObject const* list) const
{
    for (int grid = 0; grid < LoopToolForm::kGridCount; ++grid)
        if (m_grids[grid] == list)
            return grid;
    return -1;
}

void PatternLoopToolPropertyDlg::OnNoCutting(wxCommandEvent& event)
{
    if (!m_showing)
        m_presenter.OnNoCutting(event.IsChecked());
}

void PatternLoopToolPropertyDlg::OnToolChosen(wxCommandEvent& event)
{
    if (!m_showing)
        m_presenter.OnToolChosen(event.GetSelection());
}

void PatternLoopToolPropertyDlg::OnColour(wxCommandEvent& event)
{
    event.Skip();
    if (!m_showing)
        m_presenter.OnColour(m_colour->GetColorRef());
}

void PatternLoopToolPropertyDlg::OnSizeEnter(wxCommandEvent&)
{
    if (m_showing)
        return;
    // The typed text has to become the box's number before Get_Number reads it.
    m_size->UpdateNumEdit_fromUI();
    m_presenter.OnSizeEntered(m_size->Get_Number());
}

void PatternLoopToolPropertyDlg::OnCheckChanged(QvMessageEvent& event)
{
    int const grid = GridOf(event.GetEventObject());
    if (grid < 0 || m_showing)
        return;
    m_presenter.OnCheckChanged(static_cast<LoopToolForm::Grid>(grid), static_cast<int>(event.GetWParam()),
                               event.GetLParam() != 0);
}

void PatternLoopToolPropertyDlg::OnEditorRequest(QvMessageEvent& event)
{
    CellEditorData* const data = RuleGrid::Request(event);
    int const grid = data ? GridOf(data->list) : -1;
    // No answer is given for a request without data, from another list or for a column other than
    // Value; the request is then left as it is.
    if (grid < 0 || data->column != ValueColumn)
        return;
    PatternLoopToolPropertyPresenter::CellEditor const editor =
        m_presenter.EditorFor(static_cast<LoopToolForm::Grid>(grid), data->row);
    switch (editor.kind) {
    case PatternLoopToolPropertyPresenter::TextEditor: data->editorType = CELL_EDITOR_TEXT; break;
    case PatternLoopToolPropertyPresenter::IntegerEditor: data->editorType = CELL_EDITOR_INTEGER; break;
    case PatternLoopToolPropertyPresenter::FloatEditor: data->editorType = CELL_EDITOR_NUMBER; break;
    case PatternLoopToolPropertyPresenter::BooleanEditor:
        data->editorType = CELL_EDITOR_DROPLIST;
        for (std::string const& choice : editor.choices)
            data->options.push_back(ToolDlgWx(choice));
        break;
    default: data->editorType = CELL_EDITOR_NONE; break;
    }
}

void PatternLoopToolPropertyDlg::OnCellChanged(wxGridEvent& event)
{
    event.Skip();
    int const grid = GridOf(event.GetEventObject());
    if (grid < 0 || m_showing)
        return;
    auto* const list = m_grids[grid];
    // Grid rows and list items are numbered apart; a row that stands for no item gives a negative
    // index and is ignored.
    int const item = list->ItemOfRow(event.GetRow());
    if (item < 0 || event.GetCol() != ValueColumn)
        return;
    m_presenter.OnEditEnded(static_cast<LoopToolForm::Grid>(grid), item,
                            std::string(list->GetItemText(item, ValueColumn).utf8_str()));
}

void PatternLoopToolPropertyDlg::OnCharHook(wxKeyEvent& event)
{
    // Escape ends a cell edit inside a grid, but neither closes nor changes the form.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        // Skipping lets the key go on to the open cell editor, which cancels the edit; with no
        // editor open the handler returns without Skip and the key stops here.
        for (QvListCtrl* const list : m_grids)
            if (list && list->IsCellEditControlShown()) {
                event.Skip();
                return;
            }
        return;
    }
    event.Skip();
}

} // namespace Quorvant
