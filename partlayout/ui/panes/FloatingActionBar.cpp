#include "partlayout/ui/panes/FloatingActionBar.h"

#include "drawwrapper/GlViewPort.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/ResourceModule.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/dcscreen.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace Quorvant {

namespace {

// Moves the item at the index of one sizer to the end of another, with its proportion, flags
// and border.
void MoveBarItem(wxSizer& from, std::size_t index, wxSizer& to, int at = -1)
{
    wxSizerItem* item = from.GetItem(index);
    const int proportion = item->GetProportion(), flags = item->GetFlag(), border = item->GetBorder();
    const std::size_t place = at < 0 ? to.GetItemCount() : std::size_t(at);
    if (wxWindow* window = item->GetWindow()) {
        from.Detach(int(index));
        to.Insert(place, window, proportion, flags, border);
    } else if (item->IsSpacer()) {
        const wxSize size = item->GetSpacer();
        from.Remove(int(index));
        to.Insert(place, size.x, size.y, proportion, flags, border);
    }
}

} // namespace

FloatingActionBar::FloatingActionBar(int templateId) : m_templateId(templateId) {}

FloatingActionBar::~FloatingActionBar()
{
    if (m_view)
        m_view->Unbind(wxEVT_SIZE, &FloatingActionBar::OnViewSize, this);
    if (m_panel)
        m_panel->Destroy();
}

bool FloatingActionBar::IsBarVisible() const
{
    return m_panel && m_panel->IsShown();
}

void FloatingActionBar::GetBarSize(int& width, int& height) const
{
    if (m_panel) {
        m_panel->GetSize(&width, &height);
        return;
    }
    // Dialog units as wx converts them: a quarter of the average character width and an
    // eighth of the character height.
    width = height = 0;
    const QvResDialog* tmpl = ResourceModule::FindDialogTemplate(m_templateId);
    if (!tmpl)
        return;
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxSize chars = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    width = static_cast<int>(tmpl->width * (chars.x / 52.0) / 4.0 + 0.5);
    height = static_cast<int>(tmpl->height * chars.y / 8.0 + 0.5);
}

void FloatingActionBar::GetBarPosition(int& x, int& y) const
{
    x = m_x;
    y = m_y;
}

void FloatingActionBar::MoveBar(int x, int y)
{
    // Never left of or above the view, where the panes beside it would cover the bar.
    m_x = std::max(0, x);
    m_y = std::max(0, y);
    if (m_panel && m_view) {
        const wxPoint at = m_view->GetPosition() + wxPoint(m_x, m_y);
        if (m_panel->GetPosition() != at)
            m_panel->Move(at);
        m_panel->Refresh();
    }
}

void FloatingActionBar::ShowInView(const boost::shared_ptr<GlViewPort>& viewPort)
{
    ShowInWindow(viewPort ? viewPort->GetWnd() : nullptr);
}

void FloatingActionBar::ShowInWindow(wxWindow* view)
{
    if (!view || !view->GetParent())
        return;
    if (m_view.get() != view) {
        if (m_view)
            m_view->Unbind(wxEVT_SIZE, &FloatingActionBar::OnViewSize, this);
        m_view = view;
        view->Bind(wxEVT_SIZE, &FloatingActionBar::OnViewSize, this);
    }
    if (!m_panel)
        CreatePanel(view->GetParent());
    else if (m_panel->GetParent() != view->GetParent())
        m_panel->Reparent(view->GetParent());
    PlaceAtTopRight();
    m_panel->Show();
    m_panel->Raise();
}

void FloatingActionBar::HideBar()
{
    if (m_panel)
        m_panel->Hide();
}

void FloatingActionBar::OnPanelCreated(wxPanel&) {}

void FloatingActionBar::CreatePanel(wxWindow* container)
{
    auto* panel = new wxPanel;
    if (!DialogBuilder::BuildPage(*panel, container, m_templateId))
        panel->Create(container, wxID_ANY);
    panel->Hide();
    // A panel made again (its parent destroyed the last) starts as its template builds it.
    m_turned.clear();
    m_pairs.clear();
    m_gaps.clear();
    m_wrapped.clear();
    m_panel = panel;
    OnPanelCreated(*panel);
    // Sized once its texts are in the user's language: as large as the template where its
    // controls need no more, else as large as they need, so that no text is cut.
    const QvResDialog* tmpl = ResourceModule::FindDialogTemplate(m_templateId);
    m_least = tmpl ? panel->ConvertDialogToPixels(wxSize(tmpl->width, tmpl->height)) : wxSize();
    DialogBuilder::RefitFloating(panel, m_least);
    m_row = panel->GetSize();
}

// The rows of the panel's sizers by their orientation: side by side in a view that holds the
// bar's one row, else stacked level by level from the outermost row inwards, only as deep as
// the width needs (a label stays beside its field while the groups fit one below the other);
// where even the innermost rows stacked are too wide, the longest texts take two lines or more.
void FloatingActionBar::FitWidth(int width)
{
    wxSizer* top = m_panel ? m_panel->GetSizer() : nullptr;
    if (!top)
        return;
    Unstack();
    const bool stack = m_row.x > width;
    if (stack) {
        // The horizontal rows below the panel's own sizer, level by level.
        std::vector<std::vector<wxBoxSizer*>> levels;
        std::vector<wxSizer*> level{top};
        while (!level.empty()) {
            std::vector<wxSizer*> next;
            std::vector<wxBoxSizer*> rows;
            for (wxSizer* sizer : level)
                for (wxSizerItem* item : sizer->GetChildren())
                    if (wxSizer* inner = item->GetSizer()) {
                        next.push_back(inner);
                        if (auto* box = dynamic_cast<wxBoxSizer*>(inner); box && box->GetOrientation() == wxHORIZONTAL)
                            rows.push_back(box);
                    }
            if (!rows.empty())
                levels.push_back(std::move(rows));
            level = std::move(next);
        }
        top->SetMinSize(wxSize(0, m_least.y));
        for (const std::vector<wxBoxSizer*>& rows : levels) {
            if (top->GetMinSize().x <= width)
                break;
            for (wxBoxSizer* box : rows) {
                KeepLabelsBesideFields(*box);
                TurnGaps(*box);
                box->SetOrientation(wxVERTICAL);
                m_turned.push_back(box);
            }
        }
        if (top->GetMinSize().x > width)
            WrapLongTexts(width);
    }
    // The template's size is the least of the bar as one row; stacked, the bar is as wide as
    // its widest row.
    top->SetMinSize(stack ? wxSize(0, m_least.y) : m_least);
    DialogBuilder::RefitFloating(m_panel.get(), stack ? wxSize(0, m_least.y) : m_row);
}

void FloatingActionBar::Unstack()
{
    if (!m_wrapped.empty()) {
        for (const auto& [control, line] : m_wrapped)
            control->SetLabel(line);
        m_wrapped.clear();
        DialogBuilder::NeededSize(m_panel.get()); // the controls' least sizes from their one-line texts
    }
    for (const Gap& gap : m_gaps) {
        gap.item->SetFlag(gap.flags);
        gap.item->SetBorder(gap.border);
    }
    m_gaps.clear();
    for (wxBoxSizer* box : m_turned)
        box->SetOrientation(wxHORIZONTAL);
    m_turned.clear();
    // The pairs back into their rows, in their places.
    for (auto it = m_pairs.rbegin(); it != m_pairs.rend(); ++it) {
        auto [row, pair] = *it;
        int index = 0;
        while (index < int(row->GetItemCount()) && row->GetItem(std::size_t(index))->GetSizer() != pair)
            ++index;
        if (index == int(row->GetItemCount()))
            continue;
        const std::size_t count = pair->GetItemCount();
        for (std::size_t k = 0; k < count; ++k)
            MoveBarItem(*pair, 0, *row, index + 1 + int(k));
        row->Remove(index);
    }
    m_pairs.clear();
}

void FloatingActionBar::TurnGaps(wxBoxSizer& row)
{
    for (wxSizerItem* item : row.GetChildren()) {
        const int flags = item->GetFlag();
        if (!(flags & wxLEFT))
            continue;
        m_gaps.push_back({item, flags, item->GetBorder()});
        // One below the other, half the gap keeps the rows apart.
        item->SetFlag((flags & ~wxLEFT) | wxTOP);
        item->SetBorder(item->GetBorder() / 2);
    }
}

void FloatingActionBar::WrapLongTexts(int width)
{
    const auto need = [this] { return DialogBuilder::NeededSize(m_panel.get()).x; };
    std::vector<wxControl*> tried;
    for (int over = need() - width; over > 0; over = need() - width) {
        // The widest one-line text not tried yet.
        wxControl* widest = nullptr;
        int widestText = 0;
        for (wxWindow* child : m_panel->GetChildren()) {
            auto* control = dynamic_cast<wxControl*>(child);
            if (!control || !control->IsShown() || std::find(tried.begin(), tried.end(), control) != tried.end() ||
                !(dynamic_cast<wxCheckBox*>(control) || dynamic_cast<wxStaticText*>(control) ||
                  dynamic_cast<wxStaticBox*>(control)) ||
                control->GetLabel().Contains('\n'))
                continue;
            if (const int text = control->GetTextExtent(control->GetLabelText()).x; text > widestText) {
                widest = control;
                widestText = text;
            }
        }
        if (!widest)
            return;
        tried.push_back(widest);
        // Words on a line while they fit into the text's room less the excess; a word longer
        // than that stands on a line of its own.
        const wxString line = widest->GetLabel();
        const int room = widestText - over;
        wxString broken, current;
        for (const wxString& word : wxSplit(line, ' ', '\0')) {
            const wxString longer = current.empty() ? word : current + ' ' + word;
            if (!current.empty() && widest->GetTextExtent(wxControl::RemoveMnemonics(longer)).x > room) {
                broken += current + '\n';
                current = word;
            } else {
                current = longer;
            }
        }
        broken += current;
        if (broken == line)
            continue;
        const int before = over;
        widest->SetLabel(broken);
        if (need() - width < before)
            m_wrapped.emplace_back(widest, line);
        else
            widest->SetLabel(line); // another control keeps the bar this wide
    }
}

// A label and the field after it in a row of controls stay side by side when the row stacks.
void FloatingActionBar::KeepLabelsBesideFields(wxBoxSizer& row)
{
    for (std::size_t k = 0; k + 1 < row.GetItemCount(); ++k) {
        wxSizerItem* item = row.GetItem(k);
        if (!item->GetWindow() || !dynamic_cast<wxStaticText*>(item->GetWindow()))
            continue;
        std::size_t field = k + 1;
        while (field < row.GetItemCount() && row.GetItem(field)->IsSpacer())
            ++field;
        if (field == row.GetItemCount() || !row.GetItem(field)->GetWindow())
            continue;
        auto* pair = new wxBoxSizer(wxHORIZONTAL);
        for (std::size_t moved = k; moved <= field; ++moved)
            MoveBarItem(row, k, *pair);
        row.Insert(k, pair, 0, wxALIGN_LEFT);
        m_pairs.emplace_back(&row, pair);
    }
}

void FloatingActionBar::PlaceAtTopRight()
{
    if (!m_panel || !m_view)
        return;
    FitWidth(m_view->GetClientSize().x - PartLayoutEditor::BarRightGap);
    MoveBar(std::max(0, m_view->GetClientSize().x - m_panel->GetSize().x - PartLayoutEditor::BarRightGap),
            PartLayoutEditor::BarTopGap);
}

void FloatingActionBar::OnViewSize(wxSizeEvent& event)
{
    event.Skip();
    if (IsBarVisible())
        PlaceAtTopRight();
}

} // namespace Quorvant
