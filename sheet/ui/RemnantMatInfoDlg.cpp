/*
 * Turns a sheet into a stored remnant size, with a preview of what will be stored. OnInitDialog
 * needs the sheet from Init; it loads the border and the used regions once, and these stay the
 * fixed input of later merges, while the merged regions are replaced by each merge. The state of
 * the check box, read through MergeOn, decides which of the two sets is drawn and saved. The
 * handlers change the data first and then redraw through PreviewMat; closing goes through End,
 * which also copes with a dialog that is not modal.
 */
#include "sheet/ui/RemnantMatInfoDlg.h"

#include "basedata/DataBaseMgr.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/MatProcessor.h"
#include "materiallib/PolygonMaterial.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/DebugWarner.h"
#include "utility/MultiLanguageMgr.h"

#include <boost/make_shared.hpp>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

namespace Quorvant {

namespace {

// Null when there is no connection to the material library; the caller tests the result before it
// reads from it.
IMaterialSizePtr LoadSize(const Sheet& sheet)
{
    const boost::shared_ptr<DBConnect> matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    return matLib ? MatLibLoader::LoadMatSize(matLib, sheet.GetMatSizeID()) : IMaterialSizePtr();
}

} // namespace

RemnantMatInfoDlg::RemnantMatInfoDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    m_preview = LineArc2DStaticControl::Replace(GetDlgItem(PreviewID));
    // When no control could be replaced one is created, because the drawing and mouse code uses
    // m_preview without a null check.
    if (!m_preview)
        m_preview = new LineArc2DStaticControl(this, PreviewID);
    // The minimum size must be set before the sizer computes its hints, or the dialog could be
    // fitted around a smaller preview.
    m_preview->SetMinSize(m_preview->FromDIP(wxSize(300, 200)));
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
    m_count = SubclassDlgItem<QvNumberEditBox>(this, CountID);
    m_distance = SubclassDlgItem<QvNumberEditBox>(this, DistanceID);
    // Escape acts like the Cancel button and so ends in OnCancel.
    SetEscapeId(CancelID);

    Bind(wxEVT_CHECKBOX, &RemnantMatInfoDlg::OnCheckMerge, this, MergeSwitchID);
    Bind(wxEVT_BUTTON, &RemnantMatInfoDlg::OnMerge, this, MergeID);
    Bind(wxEVT_BUTTON, &RemnantMatInfoDlg::OnSaveRemnant, this, SaveID);
    Bind(wxEVT_BUTTON, &RemnantMatInfoDlg::OnCancel, this, CancelID);
    // Mouse events do not travel to the parent: the dialog and the preview both listen.
    for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(m_preview)}) {
        // Both windows share the handlers, so an event position may be relative to either one; the
        // handlers convert it to screen coordinates first.
        window->Bind(wxEVT_MOUSEWHEEL, &RemnantMatInfoDlg::OnMouseWheel, this);
        window->Bind(wxEVT_MIDDLE_DOWN, &RemnantMatInfoDlg::OnMButtonDown, this);
        window->Bind(wxEVT_MOTION, &RemnantMatInfoDlg::OnMouseMove, this);
    }
}

RemnantMatInfoDlg::~RemnantMatInfoDlg()
{
    // The child windows still exist here, since wxWidgets destroys them in the base class
    // destructor, which runs later.
    if (m_preview)
        m_preview->ReleaseViewPort();
}

bool RemnantMatInfoDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (auto* hint = dynamic_cast<wxTextCtrl*>(GetDlgItem(HintID)))
        hint->ChangeValue(wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(HintText)));
    // Merging starts switched off, so the distance and the merge button are disabled until
    // OnCheckMerge enables them.
    if (m_distance) {
        m_distance->Init(InitialDistance, 4, false);
        m_distance->Enable(false);
    }
    if (wxWindow* merge = GetDlgItem(MergeID))
        merge->Enable(false);
    if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(MergeSwitchID)))
        box->SetValue(false);

    m_border = m_sheet ? SheetProcessor::LoadSheetBorder(*m_sheet) : boost::shared_ptr<LineArc2DList>();
    if (!m_border) {
        DebugWarner::Warn(NoSizeWarning, this);
        // The dialog is still being initialized, so the end is queued until events are processed
        // again.
        CallAfter([this] { End(CancelID); });
        return true;
    }
    m_used = SheetProcessor::CalcUselessRegionsA(m_sheet);
    // Merged once in advance with the initial distance, although the count and the preview start
    // with the unmerged regions.
    m_merged = SheetProcessor::MergedUselessRegion(m_sheet, m_used, InitialDistance);
    if (m_count)
        m_count->Init(static_cast<double>(m_used.size()), 0, false);
    PreviewMat();
    ColourControls();
    return true;
}

// A missing check box counts as switched off.
bool RemnantMatInfoDlg::MergeOn() const
{
    auto const* box = dynamic_cast<wxCheckBox const*>(GetDlgItem(MergeSwitchID));
    return box && box->GetValue();
}

// Merges from m_used and not from the last result, so distances do not add up: merging with 10 and
// then with 5 gives the same as merging with 5 alone.
void RemnantMatInfoDlg::Remerge()
{
    double distance = InitialDistance;
    if (m_distance) {
        // Takes over the text just typed; without it Get_Number could return the number from
        // before the edit.
        m_distance->UpdateNumEdit_fromUI();
        distance = m_distance->Get_Number();
    }
    m_merged = SheetProcessor::MergedUselessRegion(m_sheet, m_used, distance);
    if (m_count)
        m_count->Set_Number(static_cast<double>(m_merged.size()));
}

void RemnantMatInfoDlg::PreviewMat()
{
    if (!m_border)
        return;
    m_preview->InitViewPort(m_border->GetRectBox());
    m_preview->SetSolidLineArc2Ds(m_border);
    // The control takes one list of dashed curves, so the regions are strung together; null
    // regions are left out.
    auto dashed = boost::make_shared<LineArc2DList>();
    for (const boost::shared_ptr<LineArc2DList>& region : MergeOn() ? m_merged : m_used)
        if (region)
            dashed->insert(dashed->end(), region->begin(), region->end());
    m_preview->SetDashLineArc2Ds(dashed);
    m_preview->Refresh();
}

// The dialog, its statics and the hint in the light blue.
void RemnantMatInfoDlg::ColourControls()
{
    DialogLook::Colour(this, {HintID});
}

// EndModal is valid only while a modal loop runs. Otherwise the code is stored and the dialog
// hidden, so that GetReturnCode gives the same answer.
void RemnantMatInfoDlg::End(int code)
{
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void RemnantMatInfoDlg::OnCheckMerge(wxCommandEvent&)
{
    const bool on = MergeOn();
    // Remerge sets the count itself; when switching off, the count goes back to the unmerged
    // regions. The redraw comes last because it needs the new m_merged.
    if (on)
        Remerge();
    else if (m_count)
        m_count->Set_Number(static_cast<double>(m_used.size()));
    if (m_distance)
        m_distance->Enable(on);
    if (wxWindow* merge = GetDlgItem(MergeID))
        merge->Enable(on);
    PreviewMat();
}

void RemnantMatInfoDlg::OnMerge(wxCommandEvent&)
{
    Remerge();
    PreviewMat();
}

void RemnantMatInfoDlg::OnSaveRemnant(wxCommandEvent&)
{
    const IMaterialSizePtr size = m_sheet ? LoadSize(*m_sheet) : IMaterialSizePtr();
    const boost::shared_ptr<DBConnect> matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    if (!size || !matLib || !m_border) {
        DebugWarner::Warn(NoSizeWarning, this);
        End(CancelID);
        return;
    }
    // Parent, name, width and height come from the sheet's own size; the real shape is given by
    // the outer loop set next.
    auto remnant = boost::make_shared<PolygonMaterial>(size->GetParentID(), size->GetName(), 1, size->GetWidth(),
                                                       size->GetHeight(), 1, 1);
    remnant->SetOuterLoop(m_border);
    // The same choice as in PreviewMat. A distance typed without a new merge has no effect: the
    // last merged regions are stored.
    remnant->SetUselessRegion(MergeOn() ? m_merged : m_used);
    if (!MatLibWriter::SaveMatSize(matLib, remnant, 1, 1))
        return; // the writer has logged why; the dialog stays open
    m_savedID = remnant->GetID();
    End(SaveID);
}

void RemnantMatInfoDlg::OnCancel(wxCommandEvent&)
{
    End(CancelID);
}

void RemnantMatInfoDlg::OnMouseWheel(wxMouseEvent& event)
{
    const auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const wxPoint screen = source ? source->ClientToScreen(event.GetPosition()) : wxGetMousePosition();
    // The wheel counts only over the preview, whichever of the two windows received the event.
    if (m_preview->GetScreenRect().Contains(screen))
        m_preview->ZoomViewPort(static_cast<short>(event.GetWheelRotation()), screen);
    // Handled in either case: the event goes no further.
}

void RemnantMatInfoDlg::OnMButtonDown(wxMouseEvent& event)
{
    const auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const wxPoint screen = source ? source->ClientToScreen(event.GetPosition()) : wxGetMousePosition();
    // The start of a pan, in the preview's client coordinates; OnMouseMove measures from here.
    m_preview->SetPanReferPt(m_preview->ScreenToClient(screen));
    event.Skip();
}

void RemnantMatInfoDlg::OnMouseMove(wxMouseEvent& event)
{
    // Skipped first, so that the early returns below also leave the event to the default handling.
    event.Skip();
    const auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const wxPoint screen = source ? source->ClientToScreen(event.GetPosition()) : wxGetMousePosition();
    if (!m_preview->GetScreenRect().Contains(screen))
        return;
    // Wheel events can go to the window with the focus, and an edit box would not pass them on;
    // hovering therefore focuses the preview.
    m_preview->SetFocus();
    if (!event.MiddleIsDown())
        return;
    const wxPoint point = m_preview->ScreenToClient(screen);
    const wxPoint last = m_preview->GetPanReferPt();
    // Pans by the step since the last event: from (100, 50) to (110, 45) is 10 and -5. The
    // reference then moves along, otherwise earlier steps would be added again.
    m_preview->PanViewPort(point.x - last.x, point.y - last.y);
    m_preview->SetPanReferPt(point);
}

} // namespace Quorvant
