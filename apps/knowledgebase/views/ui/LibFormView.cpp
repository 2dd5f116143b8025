#include "views/ui/LibFormView.h"

#include "views/KbText.h"
#include "views/ui/LibViewColours.h"
#include "views/ui/WxTreeHandle.h"

#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvTreeCtrl.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace Quorvant {

wxIMPLEMENT_ABSTRACT_CLASS(LibFormView, KBConfigView);

namespace {

// The pixels that one step of a scroll bar moves the page area.
constexpr int ScrollStep = 10;

LibFormView::PopupChooser& CurrentPopupChooser()
{
    static LibFormView::PopupChooser chooser;
    return chooser;
}

// The path chosen in the open or save dialog, or empty. A saved file gets the default
// extension when its name does not end in it.
std::string ChooseFile(wxWindow* owner, bool save, const std::string& defaultExt, const std::string& filter)
{
    const wxString wildcard = FileDialogWildcard::From(filter);
    if (!save)
        return FileDialogSeam::ChooseExisting(owner, wildcard).value_or(std::string());
    wxFileDialog dialog(owner, wxString(), wxString(), wxString(), wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const std::optional<std::string> chosen = FileDialogSeam::Choose(dialog);
    if (!chosen)
        return std::string();
    const std::string bare = defaultExt.size() > 1 && defaultExt[0] == '.' ? defaultExt.substr(1) : defaultExt;
    const wxString ext = wxString::FromUTF8(bare);
    wxString path = wxString::FromUTF8(*chosen);
    if (!ext.empty() && !path.Lower().EndsWith("." + ext.Lower()))
        path += "." + ext;
    return path.utf8_string();
}

// The selected item of the system's tree (one at a time), or of a plain tree.
wxTreeItemId SelectedOf(wxTreeCtrl* tree)
{
    if (auto* own = dynamic_cast<QvTreeCtrl*>(tree))
        return own->GetFirstSelectedItem();
    return tree->GetSelection();
}

} // namespace

void LibFormView::SetPopupChooser(PopupChooser chooser) { CurrentPopupChooser() = std::move(chooser); }

void LibFormView::SaveCurrentPage()
{
    if (m_controller)
        m_controller->SaveCurrentPage();
}

bool LibFormView::IsCurrentPageModified() { return m_controller && m_controller->IsCurrentPageModified(); }

void LibFormView::Attach(wxTreeCtrl* tree, LibViewController* controller)
{
    m_tree = tree;
    m_controller = controller;
    m_pageArea = new wxScrolledWindow(GetForm(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
    m_pageArea->SetScrollRate(ScrollStep, ScrollStep);
    // Over the placeholder from the start: a page area left where it was made (the form's
    // corner) would cover the first letters of the tree group's caption until a node is chosen.
    PlacePageArea();
    for (const auto& [kind, page] : m_pages) {
        page->Hide();
        page->Reparent(m_pageArea);
    }
    LibViewColours::Apply(GetForm());
    m_pageArea->SetBackgroundColour(GetForm()->GetBackgroundColour());
    // A page may grow after it was placed (a configuration's rule page chosen on it): the area's
    // scroll range follows.
    m_pageArea->Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        FitPlacedPage();
    });
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &LibFormView::OnSelChanged, this);
    m_tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &LibFormView::OnRightClick, this);
    GetForm()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        GetForm()->Layout();
        PlacePageArea();
        m_controller->ShowNodePage();
    });
}

int LibFormView::ShowBox(const std::string& text, unsigned int type)
{
    return QvMessageBox(GetForm(), wxString::FromUTF8(text), wxString::FromUTF8(KbText::Get(KbText::ProductTitle)), type);
}

wxRect LibFormView::PageAreaRect() const
{
    wxWindow* placeholder = DialogBuilder::FindControl(GetForm(), PlaceholderID);
    return placeholder ? placeholder->GetRect() : GetForm()->GetClientRect();
}

void LibFormView::PlacePageArea()
{
    if (!m_pageArea)
        return;
    m_pageArea->SetSize(PageAreaRect());
    m_pageArea->Raise();
}

void LibFormView::PlacePage(int kind)
{
    const wxRect area = PageAreaRect();
    for (const auto& [pageKind, page] : m_pages)
        page->Hide();
    PlacePageArea();
    const auto found = m_pages.find(kind);
    m_placed = nullptr;
    if (found == m_pages.end() || !m_pageArea) {
        if (m_pageArea)
            m_pageArea->SetVirtualSize(area.GetSize());
        return;
    }
    m_placed = found->second;
    FitPlacedPage();
    m_placed->Show();
}

void LibFormView::FitPlacedPage()
{
    if (!m_pageArea || !m_placed)
        return;
    // The page's columns that do not fit side by side in the area stand one below the other
    // (the rule page inside the configuration's page with them). The page fills the area and
    // is never smaller than its best size: the rest scrolls.
    // The room leaves out the vertical scroll bar that a page taller than the area brings.
    const wxSize visible = m_pageArea->GetClientSize();
    const int bar = m_pageArea->HasScrollbar(wxVERTICAL) ? 0 : wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_pageArea);
    DialogBuilder::FitToContent(m_placed, wxSize(std::max(1, visible.x - std::max(0, bar)), visible.y));
    m_placed->InvalidateBestSize();
    const wxSize best = m_placed->GetBestSize();
    const wxSize size(std::max(visible.x, best.x), std::max(visible.y, best.y));
    if (m_pageArea->GetVirtualSize() != size)
        m_pageArea->SetVirtualSize(size);
    const wxRect at(m_pageArea->CalcScrolledPosition(wxPoint(0, 0)), size);
    if (m_placed->GetRect() != at)
        m_placed->SetSize(at);
}

std::string LibFormView::ChooseOpenFile(const std::string& defaultExt, const std::string& filter)
{
    return ChooseFile(GetForm(), false, defaultExt, filter);
}

std::string LibFormView::ChooseSaveFile(const std::string& defaultExt, const std::string& filter)
{
    return ChooseFile(GetForm(), true, defaultExt, filter);
}

void LibFormView::OnSelChanged(wxTreeEvent& event)
{
    event.Skip();
    const LibTreeItem now = HandleOf(SelectedOf(m_tree));
    if (now == m_shown)
        return;
    const LibTreeItem left = m_shown;
    m_shown = now;
    m_controller->OnSelectionChanged(left, now);
}

void LibFormView::OnRightClick(wxTreeEvent& event)
{
    const wxPoint at = m_tree->ScreenToClient(wxGetMousePosition());
    wxTreeItemId hit = event.GetItem();
    if (!hit.IsOk()) {
        int flags = 0;
        hit = m_tree->HitTest(at, flags);
        if (!(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON)))
            hit = wxTreeItemId();
    }
    const std::vector<LibMenuEntry> entries = m_controller->OnRightClick(HandleOf(hit));
    if (entries.empty())
        return;
    wxMenu menu;
    for (const LibMenuEntry& entry : entries) {
        if (entry.command == 0)
            menu.AppendSeparator();
        else
            menu.Append(entry.command, wxString::FromUTF8(KbText::Get(entry.textID)));
    }
    const int chosen = CurrentPopupChooser() ? CurrentPopupChooser()(m_tree, menu)
                                             : m_tree->GetPopupMenuSelectionFromUser(menu, at);
    if (chosen != wxID_NONE)
        m_controller->OnCommand(chosen);
}

} // namespace Quorvant
