#include "partlayout/ui/panes/CreatePartGridDlg.h"

#include "basedata/DataText.h"
#include "basedata/ui/ControlBackground.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartGridBuild.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>

namespace Quorvant {

namespace {

constexpr int kBackground[] = {239, 247, 253};
// The combo's entries in index order: right top, right bottom, left top, left bottom.
constexpr int kDirectionTexts[] = {11002, 11004, 11001, 11003};

template <class T>
T* Control(wxPanel* panel, int id)
{
    return panel ? dynamic_cast<T*>(DialogBuilder::FindControl(panel, id)) : nullptr;
}

QvNumberEditBox* NumberBox(wxPanel& panel, int id, double value, int digits)
{
    wxWindow* old = DialogBuilder::FindControl(&panel, id);
    if (!old)
        return nullptr;
    QvNumberEditBox* box = QvNumberEditBox::CreateLike(&panel, *old);
    if (!DialogBuilder::ReplaceControl(&panel, id, box)) {
        box->Destroy();
        return nullptr;
    }
    box->Set_Data(value, digits, false);
    box->Set_Number(value);
    return box;
}

double Number(wxPanel* panel, int id)
{
    auto* box = Control<QvNumberEditBox>(panel, id);
    if (!box)
        return 0.0;
    box->UpdateNumEdit_fromUI();
    return box->Get_Number();
}

} // namespace

CreatePartGridDlg::CreatePartGridDlg() : FloatingActionBar(TemplateID) {}

void CreatePartGridDlg::OnPanelCreated(wxPanel& panel)
{
    MultiLanguageMgr::GetInstance()->TranslateDialog(&panel);
    panel.SetBackgroundColour(wxColour(kBackground[0], kBackground[1], kBackground[2]));
    ControlBackground::Apply(&panel);
    NumberBox(panel, SpacingID, QVOptionInfo::GetInstance()->GetSheetEditParam()->GetPartDistance(), 4);
    NumberBox(panel, RowsID, 2, 0);
    NumberBox(panel, ColumnsID, 2, 0);
    if (auto* combo = Control<wxChoice>(&panel, DirectionID)) {
        combo->Clear();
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
    m_bCanceled = 0;
    m_bCreateGrid = 0;
    ShowInView(viewPort);
}

void CreatePartGridDlg::OnCommonCut(wxCommandEvent&)
{
    auto* box = Control<wxCheckBox>(GetPanel(), CommonCutID);
    if (wxWindow* spacing = GetPanel() ? DialogBuilder::FindControl(GetPanel(), SpacingID) : nullptr)
        spacing->Enable(!(box && box->GetValue()));
}

bool CreatePartGridDlg::BuildGrid()
{
    auto* commonCut = Control<wxCheckBox>(GetPanel(), CommonCutID);
    auto* direction = Control<wxChoice>(GetPanel(), DirectionID);
    int const index = direction && direction->GetSelection() >= 0 ? direction->GetSelection() : 0;
    PartPlacementPtr const grid =
        PartGridBuild::Build(m_pPartPmt.get(), Number(GetPanel(), RowsID), Number(GetPanel(), ColumnsID),
                             commonCut && commonCut->GetValue(), Number(GetPanel(), SpacingID), index);
    if (!grid)
        return false;
    if (m_pPreview) {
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
    m_bCanceled = 1;
    HideBar();
}

} // namespace Quorvant
