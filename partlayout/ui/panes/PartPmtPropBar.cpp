/*
 * Shows the selected placements in a property grid docked on the right of the main frame and lets
 * the sheet actions reach that pane without knowing its class. Calls from the actions pass through
 * PaneSeam to the single instance, which forwards them to the presenter. Edits travel the other
 * way, from the grid through the callback given to Attach. The shared state is s_pInstance: it is
 * set after the pane has been built and cleared by the destructor, and the seam checks it before
 * each call.
 */
#include "partlayout/ui/panes/PartPmtPropBar.h"

#include "basedata/DataText.h"
#include "partlayout/ui/panes/PartGridGapDlg.h"

#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

#include <memory>

namespace Quorvant {

namespace {

// Decodes explicitly because wxString's own conversion from std::string goes by the current
// locale, which would garble translated text that is UTF-8.
wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The seam the sheet actions see, over the one pane of the program.
class PaneSeam : public IPartPmtPropPane {
public:
    explicit PaneSeam(PartPmtPropBar* bar) : m_bar(bar) {}
    bool IsPaneVisible() const override { return Bar() && Bar()->IsPaneVisible(); }
    void ShowPane() override
    {
        if (Bar())
            Bar()->ShowBar(true, false);
    }
    void HidePane() override
    {
        if (Bar())
            Bar()->ShowBar(false, false);
    }
    void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                        boost::shared_ptr<GlViewPort> viewPort) override
    {
        if (Bar())
            Bar()->DisplayPartPmt(std::move(partPmts), std::move(partInsts), std::move(viewPort));
    }
    void UpdatePmtProp() override
    {
        if (Bar())
            Bar()->UpdatePmtProp();
    }

private:
    // Null once the pane is gone with its frame.
    PartPmtPropBar* Bar() const { return PartPmtPropBar::GetInstance(nullptr) == m_bar ? m_bar : nullptr; }
    // May dangle once the pane is destroyed, so it is only compared with the live instance and is
    // used through Bar(), never directly.
    PartPmtPropBar* m_bar;
};

} // namespace

PartPmtPropBar* PartPmtPropBar::s_pInstance = nullptr;

PartPmtPropBar* PartPmtPropBar::GetInstance(wxWindow* mainFrame)
{
    // A null frame makes this a pure lookup: it returns the existing pane or null and never
    // creates one, which is what PaneSeam::Bar relies on.
    if (s_pInstance || !mainFrame)
        return s_pInstance;
    auto* bar = new PartPmtPropBar();
    if (!bar->CreatePane(mainFrame)) {
        delete bar;
        return nullptr;
    }
    // Registered only after CreatePane has succeeded, so a failed attempt leaves the pointer null
    // and a later call with a frame tries again.
    s_pInstance = bar;
    return s_pInstance;
}

void PartPmtPropBar::Install(wxWindow* mainFrame)
{
    if (PartPmtPropBar* bar = GetInstance(mainFrame))
        PartPmtPropPane::Install(std::make_shared<PaneSeam>(bar));
}

// The presenter keeps to the view passed here, so m_view has to stay declared before m_presenter
// in the class.
PartPmtPropBar::PartPmtPropBar() : m_view(*this, kBestWidth), m_presenter(m_view) {}

PartPmtPropBar::~PartPmtPropBar()
{
    // Clearing the pointer turns the calls of an installed PaneSeam into no-ops and lets
    // GetInstance build a new pane for another frame.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

bool PartPmtPropBar::CreatePane(wxWindow* mainFrame)
{
    if (!Create(mainFrame, kPanelId, wxID_ANY, wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER))
        return false;
    SetFrameWindow(mainFrame);
    SetInitialSize(wxSize(kBestWidth, kBestHeight));
    const wxString caption = Wx(DataText::TranslateString(CaptionText));
    SetLabel(caption);

    m_view.Attach([this](int key, const Variant& value) { m_presenter.OnPropertyChange(key, value); });
    // The grid takes 19/20 of the height, the button the twentieth below it.
    if (wxSizerItem* grid = GetSizer()->GetItem(m_pGrid))
        grid->SetProportion(19);
    m_pButton = new wxButton(this, kButtonId, Wx(DataText::TranslateString(ButtonText)));
    GetSizer()->Add(m_pButton, 1, wxEXPAND);

    Bind(wxEVT_BUTTON, &PartPmtPropBar::OnSetGridGap, this, kButtonId);
    Bind(wxEVT_UPDATE_UI, &PartPmtPropBar::OnUpdateClickBtn, this, kButtonId);

    AddRightPane(mainFrame, "PartLayoutProperty", caption, wxSize(kBestWidth, kBestHeight), false);
    return true;
}

bool PartPmtPropBar::IsPaneVisible() const
{
    return IsBarShown();
}

void PartPmtPropBar::DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                    boost::shared_ptr<GlViewPort> viewPort)
{
    m_presenter.DisplayPartPmt(std::move(partPmts), std::move(partInsts), std::move(viewPort));
}

void PartPmtPropBar::UpdatePmtProp()
{
    m_view.UpdateValues(m_presenter.UpdatePmtProp());
}

void PartPmtPropBar::OnSetGridGap(wxCommandEvent&)
{
    // Asked again although the button is greyed by the same test, because update-UI events run at
    // idle time and the button's state can lag behind the selection.
    if (!m_presenter.CanSetGridGap())
        return;
    PartGridGapDlg dialog(GetFrameWindow());
    if (dialog.ShowModal() != wxID_OK)
        return;
    int commonCut = 0;
    // Kept as a statement of its own: GetPartDis fills commonCut through the reference, and inside
    // the SetGridGap call the order of evaluating the two arguments would be unspecified.
    double const gap = dialog.GetPartDis(commonCut);
    m_presenter.SetGridGap(commonCut != 0, gap);
}

void PartPmtPropBar::OnUpdateClickBtn(wxUpdateUIEvent& event)
{
    event.Enable(m_presenter.CanSetGridGap());
}

} // namespace Quorvant
