/*
 * Connects a property grid and one extra button to a presenter that holds the page and decides
 * what an edit does. Features to show go to the presenter, which hands the page back through
 * ShowPage. A changed row travels the other way: OnPropertyChanged resolves it with EditOf,
 * applies it, and finishes the outcome later.
 */
#include "cutfeature/editor/ui/MicroJointPropertyPanel.h"

#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

namespace Quorvant {

namespace {

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kMicroJointPropertyPanelLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::MicroJoint,
                                                   []() -> ICutFeaturePanel* { return MicroJointPropertyPanel::GetInstance(nullptr); }),
                      true);

// The shares split the height 19 to 1: of 400 pixels the grid gets 380 and the button 20.
constexpr int kGridShare = 19;
constexpr int kButtonShare = 1;

} // namespace

MicroJointPropertyPanel* MicroJointPropertyPanel::s_pInstance = nullptr;

MicroJointPropertyPanel* MicroJointPropertyPanel::GetInstance(wxWindow* parent)
{
    return Instance(s_pInstance, parent);
}

MicroJointPropertyPanel::MicroJointPropertyPanel() : m_presenter(*this)
{
    Bind(wxEVT_PG_CHANGED, &MicroJointPropertyPanel::OnPropertyChanged, this);
}

void MicroJointPropertyPanel::AddAdjustButton()
{
    // This runs at every display, but the button is added once. Without a sizer nothing is done
    // and the next display tries again.
    if (m_pAdjust || !GetSizer())
        return;
    m_pAdjust = new wxButton(this, kButtonId,
                             wxString::FromUTF8(CutFeatureEditorText::TranslateString(CutFeatureEditorText::AdjustMJPosition)));
    // The strip is h / 20 high, however small that is beside the button's natural height.
    m_pAdjust->SetMinSize(wxSize(-1, 1));
    if (wxSizerItem* const grid = GetSizer()->GetItem(m_pGrid))
        grid->SetProportion(kGridShare);
    GetSizer()->Add(m_pAdjust, kButtonShare, wxEXPAND);
    m_pAdjust->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_presenter.AdjustPosition(); });
    // The enabled state is asked of the presenter at each UI update, so no other code has to
    // switch the button.
    m_pAdjust->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_presenter.CanAdjustPosition()); });
    Layout();
}

void MicroJointPropertyPanel::DisplayMJData(EditorData const& data, PatternLoopMicroJointListPtr allLoopJoints,
                                            MicroJointListPtr joints, boost::shared_ptr<Point2DList> points)
{
    SetEditorData(data);
    // The constructor is too early for this, as the grid whose proportion is changed is made later
    // by CreatePane.
    AddAdjustButton();
    m_presenter.DisplayMJData(data, std::move(allLoopJoints), std::move(joints), std::move(points));
}

void MicroJointPropertyPanel::ShowPage(StartCutPropertyPage const& page)
{
    FillGrid(page);
}

void MicroJointPropertyPanel::RefreshRelativeView()
{
    RepaintRelativeView();
}

void MicroJointPropertyPanel::OnPropertyChanged(wxPropertyGridEvent& event)
{
    // Changes reported while the presenter refreshes the page are not user edits and must not be
    // applied.
    if (m_presenter.IsRefreshing())
        return;
    auto const edit = EditOf(event.GetProperty(), m_presenter.GetPage());
    if (!edit)
        return;
    MicroJointPropertyPresenter::EditOutcome const outcome =
        m_presenter.ApplyEdit(edit->groupId, edit->itemId, edit->number, edit->text);
    // The box, or the repaint and the refill, after the grid's own event has returned.
    if (outcome != MicroJointPropertyPresenter::EditOutcome::None)
        CallAfter([this, outcome] { m_presenter.Finish(outcome); });
}

} // namespace Quorvant
