/*
 * Lets the user set up a grid of one placement and hands the result back through shared state
 * instead of a return value. Showing the bar stores the placement and the caller's preview list
 * and clears both result flags. Preview and OK go through the same build, which reads the controls
 * afresh, refills that list and asks for a repaint. OK and Quit then each set their own flag and
 * hide the bar.
 */
#include "partlayout/ui/panes/CreatePartGridDlg.h"

#include "basedata/DataText.h"
#include "uilib/ui/DialogLook.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartGridBuild.h"
#include "partlayout/ui/panes/GridControls.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/choice.h>
#include <wx/panel.h>

namespace Quorvant {

namespace {

constexpr int kBackground[] = {239, 247, 253};
// The combo's entries in index order: right top, right bottom, left top, left bottom.
constexpr int kDirectionTexts[] = {11002, 11004, 11001, 11003};

// Null for a missing panel, an unknown id or a control of another type, so callers need only one
// test.
template <class T>
T* Control(wxPanel* panel, int id)
{
    return panel ? dynamic_cast<T*>(DialogBuilder::FindControl(panel, id)) : nullptr;
}

} // namespace

CreatePartGridDlg::CreatePartGridDlg() : FloatingActionBar(TemplateID) {}

void CreatePartGridDlg::OnPanelCreated(wxPanel& panel)
{
    MultiLanguageMgr::GetInstance()->TranslateDialog(&panel);
    panel.SetBackgroundColour(wxColour(kBackground[0], kBackground[1], kBackground[2]));
    DialogLook::Colour(&panel);
    GridControls::PutNumberBox(panel, SpacingID, QVOptionInfo::GetInstance()->GetSheetEditParam()->GetPartDistance(), 4);
    GridControls::PutNumberBox(panel, RowsID, 2, 0);
    GridControls::PutNumberBox(panel, ColumnsID, 2, 0);
    if (auto* combo = Control<wxChoice>(&panel, DirectionID)) {
        combo->Clear();
        // The position in the combo is passed on as the grid direction, so the order of the texts
        // matters: picking the third entry, left top, gives direction 2.
        for (int text : kDirectionTexts)
            combo->Append(wxString::FromUTF8(DataText::TranslateString(text)));
        combo->SetSelection(0);
    }
    for (auto [id, tip] : {std::pair{PreviewID, 14740}, std::pair{OkID, 14741}, std::pair{QuitID, 14742}})
        if (wxWindow* button = DialogBuilder::FindControl(&panel, id))
            button->SetToolTip(wxString::FromUTF8(DataText::TranslateString(tip)));
    panel.Bind(wxEVT_CHECKBOX, &CreatePartGridDlg::OnCommonCut, this, CommonCutID);
    panel.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreview(); }, PreviewID);
    panel.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, OkID);
    panel.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnQuit(); }, QuitID);
}

void CreatePartGridDlg::ShowPartGridDlg(const boost::shared_ptr<GlViewPort>& viewPort, PartPlacementListPtr partPmts,
                                        PartInstanceListPtr partInsts, PartPlacementPtr partPmt,
                                        PartPlacementListPtr preview)
{
    m_pViewPort = viewPort;
    m_pPartPmts = std::move(partPmts);
    m_pPartInsts = std::move(partInsts);
    m_pPartPmt = std::move(partPmt);
    m_pPreview = std::move(preview);
    // Cleared before the bar shows, so that the outcome of an earlier round is not taken for this
    // one's.
    m_bCanceled = 0;
    m_bCreateGrid = 0;
    ShowInView(viewPort);
}

void CreatePartGridDlg::OnCommonCut(wxCommandEvent&)
{
    GridControls::EnableSpacing(GetPanel());
}

bool CreatePartGridDlg::BuildGrid()
{
    auto* direction = Control<wxChoice>(GetPanel(), DirectionID);
    // wxChoice reports -1 when nothing is selected; that case and a missing combo both fall back
    // to direction 0, right top.
    int const index = direction && direction->GetSelection() >= 0 ? direction->GetSelection() : 0;
    PartPlacementPtr const grid =
        PartGridBuild::Build(m_pPartPmt.get(), GridControls::ReadNumber(GetPanel(), RowsID), GridControls::ReadNumber(GetPanel(), ColumnsID),
                             GridControls::IsCommonCut(GetPanel()), GridControls::ReadNumber(GetPanel(), SpacingID), index);
    // Leaving here keeps the last good grid in the preview list and skips the repaint.
    if (!grid)
        return false;
    if (m_pPreview) {
        // The list object is shared with the caller, so its content is replaced and not the
        // pointer; repeated previews leave one grid in it, not several.
        m_pPreview->clear();
        m_pPreview->push_back(grid);
    }
    if (auto messenger = SheetViewMessenger::Current())
        messenger->Invalidate(m_pViewPort);
    return true;
}

void CreatePartGridDlg::OnPreview()
{
    BuildGrid();
}

void CreatePartGridDlg::OnOK()
{
    // Refused counts keep the bar up, with the flags as they were.
    if (!BuildGrid())
        return;
    m_bCreateGrid = 1;
    HideBar();
}

void CreatePartGridDlg::OnQuit()
{
    // The preview list keeps its last grid, so the flag alone tells the caller that the grid was
    // not accepted.
    m_bCanceled = 1;
    HideBar();
}

} // namespace Quorvant
