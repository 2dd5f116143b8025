/*
 * Shows the candidate parts found in a drawing and builds the ones the user leaves checked. The
 * presenter must be set through Init before OnInitDialog, which fills the preview and the grid
 * from it; OnAccept later asks the same presenter for the parts. Each grid item carries the id of
 * its candidate's loop list, and both highlighting and building find the candidate by that id.
 * While the grid is being filled or checked in bulk, m_gridReady is false and row changes are
 * ignored.
 */
#include "part/ui/Loop2PartDlg.h"

#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "utility/MultiLanguageMgr.h"

#include <boost/make_shared.hpp>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace Quorvant {

namespace {

constexpr int kNumText = 10530;
constexpr int kNameText = 10531;
constexpr int kSizeText = 13522;
constexpr int kMessageText = 13553;
constexpr int kLeftOutText = 13556; // "%s open contours lie in none of these parts ..."
constexpr int kNothingSelectedText = 13555;
constexpr int kLoop2PartDlgProductTitleText = 11501;

wxString Loop2PartText(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

} // namespace

Loop2PartDlg::Loop2PartDlg(wxWindow* parent)
    : QVDialog(TemplateID, parent), m_result(boost::make_shared<PartsFromAsmDxf>())
{
    m_grid = new QvGroupListCtrl(this, GridID);
    if (!DialogBuilder::ReplaceControl(this, GridID, m_grid))
        m_grid->SetId(GridID);
    m_preview = LineArc2DStaticControl::Replace(GetDlgItem(PreviewID));
    // Made here when there was nothing to replace, since OnInitDialog and OnItemChanged use the
    // preview without a null check.
    if (!m_preview)
        m_preview = new LineArc2DStaticControl(this, PreviewID);
    // The template's placeholder is a small label: the preview needs room to show the parts.
    m_preview->SetMinSize(m_preview->FromDIP(wxSize(400, 200)));
    // The new minimum size counts only once the sizer is measured again; this also resizes the
    // dialog to fit.
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
    m_grid->IsSendItemClickEventToParent(true);
    SetAffirmativeId(OkID);
    // wx turns Escape and the close box into a click on this button, so they too end through
    // OnCancel.
    SetEscapeId(CancelID);

    m_grid->Bind(wxEVT_GRID_SELECT_CELL, &Loop2PartDlg::OnRowSelected, this);
    Bind(wxEVT_QV_MESSAGE, &Loop2PartDlg::OnItemClick, this, GridListMessage::ItemClick);
    Bind(wxEVT_CHECKBOX, &Loop2PartDlg::OnSelectAll, this, SelectAllID);
    Bind(wxEVT_CHECKBOX, &Loop2PartDlg::OnRecognizeSamePart, this, MergeID);
    Bind(wxEVT_CHECKBOX, &Loop2PartDlg::OnImportAsSinglePart, this, SingleID);
    Bind(wxEVT_BUTTON, &Loop2PartDlg::OnAccept, this, OkID);
    Bind(wxEVT_BUTTON, &Loop2PartDlg::OnCancel, this, CancelID);
}

Loop2PartDlg::~Loop2PartDlg()
{
    // Child windows are destroyed by the base destructor, after this body, so the preview still
    // exists here.
    if (m_preview)
        m_preview->ReleaseViewPort();
}

void Loop2PartDlg::Init(PartCadDataPtr drawing, std::string const& path, int64_t configID)
{
    m_presenter.Init(std::move(drawing), path, configID);
}

bool Loop2PartDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (auto* path = dynamic_cast<wxTextCtrl*>(GetDlgItem(PathID)))
        path->ChangeValue(wxString::FromUTF8(m_presenter.GetPath()));
    // SetValue sends no checkbox event, so the handlers don't run; InitGrid checks the rows itself
    // to agree with "Select All".
    for (auto [id, value] : {std::pair{SelectAllID, true}, std::pair{MergeID, true}, std::pair{SingleID, false}})
        if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id)))
            box->SetValue(value);

    // Inserting rows may move the grid's cursor and report a selected cell; the cleared flag keeps
    // that from highlighting a half-filled row.
    m_gridReady = false;
    // A presenter handed over with its candidates already found isn't made to search again.
    if (!m_presenter.HasCandidates())
        m_presenter.BuildCandidates();
    // The note says which open contours no part takes: the import's box promised to cut them.
    if (auto* message = dynamic_cast<wxTextCtrl*>(GetDlgItem(MessageID))) {
        wxString note = Loop2PartText(kMessageText);
        if (m_presenter.GetLeftOutOpenContours() > 0) {
            wxString leftOut = Loop2PartText(kLeftOutText);
            // Each call replaces just the first "%s" left, so the count has to go in before the
            // layers: with 3 and X, "%s a %s" becomes "3 a %s", then "3 a X".
            leftOut.Replace("%s", wxString::Format("%d", m_presenter.GetLeftOutOpenContours()), false);
            leftOut.Replace("%s", wxString::FromUTF8(m_presenter.GetLeftOutLayers()), false);
            note += " " + leftOut;
        }
        message->ChangeValue(note);
    }
    LineArc2DListPtr const all = m_presenter.GetAllGeometry();
    m_preview->InitViewPort(Loop2PartPresenter::PreviewBox(*all));
    m_preview->SetSolidLineArc2Ds(all);
    InitGrid();
    m_gridReady = true;
    ColourControls();
    return true;
}

void Loop2PartDlg::InitGrid()
{
    m_grid->DeleteAllItems();
    // Columns are added on the first fill only; a later call replaces just the rows.
    if (m_grid->GetColumnCount() == 0) {
        m_grid->InsertColumnTrait(0, wxString(), QvListCtrl::LVCFMT_LEFT, 30, -1, new CGridColumnTraitText);
        m_grid->InsertColumnTrait(1, Loop2PartText(kNumText), QvListCtrl::LVCFMT_LEFT, 50, -1, new CGridColumnTraitText);
        m_grid->InsertColumnTrait(2, Loop2PartText(kNameText), QvListCtrl::LVCFMT_LEFT, 110, -1, new CGridColumnTraitText);
        m_grid->InsertColumnTrait(3, Loop2PartText(kSizeText), QvListCtrl::LVCFMT_LEFT, 140, -1, new CGridColumnTraitText);
        m_grid->SetExtendedStyle(m_grid->GetExtendedStyle() | QvListCtrl::LVS_EX_CHECKBOXES);
        m_grid->SetColSize(0, 30);
        m_grid->EnableVisualStyles(true);
    }
    auto const& candidates = m_presenter.GetCandidates();
    for (size_t i = 0; i < candidates.size(); ++i) {
        int const item = m_grid->InsertItem(static_cast<int>(i), wxString());
        // The shown number starts at 1, so candidate index 0 reads "1".
        m_grid->SetItemText(item, 1, wxString::Format("%d", static_cast<int>(i + 1)));
        m_grid->SetItemText(item, 2, wxString::FromUTF8(candidates[i].name));
        m_grid->SetItemText(item, 3, wxString::FromUTF8(Loop2PartPresenter::SizeText(*candidates[i].loops)));
        // The id, not the index, ties the item to its candidate, so lookups don't depend on the
        // row's position.
        m_grid->SetItemData(item, static_cast<wxUIntPtr>(candidates[i].loops->GetID()));
        m_grid->SetCheck(item, true);
    }
}

// The dialog, its statics and the note in the light blue; the grid, the preview and the check
// boxes keep their own.
void Loop2PartDlg::ColourControls()
{
    DialogLook::Colour(this, {MessageID});
}

bool Loop2PartDlg::Checked(int id) const
{
    auto const* box = dynamic_cast<wxCheckBox const*>(GetDlgItem(id));
    // A box absent from the template counts as unchecked.
    return box && box->GetValue();
}

void Loop2PartDlg::OnItemChanged(int item)
{
    // The index comes from events, so it is checked before the item data is read. An id without a
    // candidate leaves the last highlight standing.
    if (!m_gridReady || item < 0 || item >= m_grid->GetItemCount())
        return;
    auto const id = static_cast<int64_t>(m_grid->GetItemData(item));
    if (Loop2PartPresenter::Candidate const* candidate = m_presenter.FindCandidate(id)) {
        m_preview->SetSelectedLineArc2Ds(candidate->loops->Calculate2DLineArcs());
        m_preview->Refresh();
    }
}

void Loop2PartDlg::OnRowSelected(wxGridEvent& event)
{
    // Skip passes the event on to the grid's other handlers.
    event.Skip();
    OnItemChanged(m_grid->ItemOfRow(event.GetRow()));
}

void Loop2PartDlg::OnItemClick(QvMessageEvent& event)
{
    OnItemChanged(static_cast<int>(event.GetWParam()));
}

void Loop2PartDlg::OnSelectAll(wxCommandEvent&)
{
    bool const all = Checked(SelectAllID);
    // Changes reported during the loop are ignored, so checking many rows keeps the current
    // highlight.
    m_gridReady = false;
    for (int item = 0; item < m_grid->GetItemCount(); ++item)
        m_grid->SetCheck(item, all);
    m_gridReady = true;
}

void Loop2PartDlg::OnRecognizeSamePart(wxCommandEvent&)
{
    // The choice is read when the parts are built.
}

void Loop2PartDlg::OnImportAsSinglePart(wxCommandEvent&)
{
    bool const single = Checked(SingleID);
    // Enabling and disabling leaves the check marks alone, so clearing the single-part box brings
    // back the earlier choice of rows.
    m_grid->Enable(!single);
    for (int id : {SelectAllID, MergeID})
        if (wxWindow* box = GetDlgItem(id))
            box->Enable(!single);
}

void Loop2PartDlg::OnAccept(wxCommandEvent&)
{
    PartsFromAsmDxfPtr result;
    if (Checked(SingleID)) {
        result = m_presenter.BuildSinglePart();
    } else {
        // Ids are gathered in grid order: with rows 1 and 3 of three checked, BuildParts gets the
        // ids of those two candidates.
        std::vector<int64_t> ids;
        for (int item = 0; item < m_grid->GetItemCount(); ++item)
            if (m_grid->GetCheck(item) && m_presenter.FindCandidate(static_cast<int64_t>(m_grid->GetItemData(item))))
                ids.push_back(static_cast<int64_t>(m_grid->GetItemData(item)));
        if (ids.empty()) {
            QvMessageBox(this, Loop2PartText(kNothingSelectedText), Loop2PartText(kLoop2PartDlgProductTitleText), MB_ICONWARNING);
            // Returning before End keeps the dialog open and m_result unchanged, so the user can
            // check a row and press OK again.
            return;
        }
        result = m_presenter.BuildParts(ids, Checked(MergeID));
    }
    // The lists are put into the existing object instead of swapping the pointer, so a caller that
    // fetched the result before the dialog ran sees the parts as well.
    m_result->SetPartList(result->GetPartList());
    m_result->SetMatrixsOfSameShapePart(result->GetMatrixsOfSameShapePart());
    End(OkID);
}

void Loop2PartDlg::OnCancel(wxCommandEvent&)
{
    End(CancelID);
}

void Loop2PartDlg::End(int code)
{
    // EndModal is valid only during a modal run. Otherwise the code is stored by hand, so that
    // GetReturnCode gives the same answer either way.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

} // namespace Quorvant
