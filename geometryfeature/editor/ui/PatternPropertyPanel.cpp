/*
 * Builds the single docked panel and joins its two halves: the presenter fills the view, and the
 * view hands edits back to the presenter. The instance pointer is set only after the window, the
 * change handler and the docking are in place, and the destructor clears it, so a later call with
 * a parent can build a new panel.
 */
#include "geometryfeature/editor/ui/PatternPropertyPanel.h"

#include "geometryfeature/GeometryText.h"

#include <wx/aui/framemanager.h>
#include <wx/propgrid/propgrid.h>


namespace Quorvant {

namespace {

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

} // namespace

PatternPropertyPanel* PatternPropertyPanel::s_pInstance = nullptr;

PatternPropertyPanel* PatternPropertyPanel::GetInstance(wxWindow* parent)
{
    if (s_pInstance || !parent)
        return s_pInstance;
    auto* panel = new PatternPropertyPanel();
    if (!panel->CreatePanel(parent)) {
        delete panel;
        return nullptr;
    }
    s_pInstance = panel;
    return s_pInstance;
}

// The view is declared before the presenter, so it is already constructed when the presenter
// receives it.
PatternPropertyPanel::PatternPropertyPanel() : m_view(*this, kBestWidth), m_presenter(m_view) {}

PatternPropertyPanel::~PatternPropertyPanel()
{
    // A panel deleted after a failed creation was never registered, so it leaves the pointer
    // alone.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

bool PatternPropertyPanel::CreatePanel(wxWindow* parent)
{
    if (!Create(parent, kPanelId, kGridId, wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER))
        return false;
    SetFrameWindow(parent);
    SetInitialSize(wxSize(kBestWidth, kBestHeight));
    const wxString caption = Wx(GeometryText::TranslateString(GeometryText::PropertyPaneCaption));
    SetLabel(caption);

    // Column titles above the grid, for the type table.
    m_view.Attach([this](int key, const Variant& value) { m_presenter.OnPropertyChange(key, value); });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_pGrid->SetFocus(); });

    AddRightPane(parent, "GeometryProperty", caption, wxSize(kBestWidth, kBestHeight), true);
    return true;
}

void PatternPropertyPanel::DisplayPatProp(PatternLoopListPtr loops, PatternListPtr patterns)
{
    m_presenter.DisplayPatProp(std::move(loops), std::move(patterns));
}

} // namespace Quorvant
