/*
 * Moves the label's values between the edits and the presenter's form and keeps the preview in
 * step with them. ShowForm and ReadForm copy the whole form one way or the other, while OnLeave
 * takes over a single edit when it loses the focus. m_edits runs parallel to
 * LabelEntityPropPresenter::kEdits and to the form's values, so one index finds the box, its
 * control id and its number.
 */
#include "reporttemplate/dialogs/ui/LabelEntityPropDlg.h"

#include "reporttemplate/dialogs/ui/LabelDrawStatic.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvNumberEditBox.h"

namespace Quorvant {

using namespace EntityPropControls;

wxIMPLEMENT_DYNAMIC_CLASS(LabelEntityPropDlg, wxDialog);

LabelEntityPropDlg::LabelEntityPropDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_name = Edit(this, IdName);
    m_thickness = WholeNumberBox(this, IdThickness);
    m_border.Create(this);
    for (size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i] = WholeNumberBox(this, LabelEntityPropPresenter::kEdits[i]);
        if (m_edits[i])
            m_edits[i]->Bind(wxEVT_KILL_FOCUS, [this, i](wxFocusEvent& event) {
                // wxWidgets has to see the focus change as well, so the event is passed on before
                // the value is applied.
                event.Skip();
                OnLeave(i);
            });
    }
    if (DialogBuilder::FindControl(this, IdPreview)) {
        m_preview = new LabelDrawStatic(this, wxID_ANY);
        if (!DialogBuilder::ReplaceControl(this, IdPreview, m_preview)) {
            // The unused window is destroyed and the pointer cleared, because Init and OnLeave
            // take null to mean that there is no preview.
            m_preview->Destroy();
            m_preview = nullptr;
        }
    }
    OnButton(BorderControls::IdColorButton, &LabelEntityPropDlg::OnBorderColor);
}

void LabelEntityPropDlg::Init(const ReportTplPagePtr& page, const LabelTplEntityPtr& label)
{
    m_presenter.Init(page, label);
    if (m_preview)
        m_preview->Init(page, label);
}

void LabelEntityPropDlg::ShowForm()
{
    const LabelEntityPropPresenter::Form& form = m_presenter.GetForm();
    ShowText(m_name, form.name);
    ShowNumber(m_thickness, form.thickness);
    m_border.Show(form.border);
    for (size_t i = 0; i < m_edits.size(); ++i)
        ShowNumber(m_edits[i], form.values[i]);
}

void LabelEntityPropDlg::ReadForm()
{
    LabelEntityPropPresenter::Form& form = m_presenter.GetForm();
    ReadText(m_name, form.name);
    ReadNumber(m_thickness, form.thickness);
    m_border.Read(form.border);
    for (size_t i = 0; i < m_edits.size(); ++i)
        ReadNumber(m_edits[i], form.values[i]);
}

bool LabelEntityPropDlg::ConfirmForm()
{
    // focused stays 0 when the focus is elsewhere, for example in the name. FindFocus may return
    // null, and the null check keeps a missing box from matching it.
    const wxWindow* focus = wxWindow::FindFocus();
    int focused = 0;
    for (size_t i = 0; i < m_edits.size(); ++i)
        if (m_edits[i] && m_edits[i] == focus)
            focused = LabelEntityPropPresenter::kEdits[i];
    return m_presenter.Confirm(focused);
}

void LabelEntityPropDlg::OnLeave(size_t index)
{
    const int id = LabelEntityPropPresenter::kEdits[index];
    double* value = m_presenter.Value(id);
    if (!value || !m_edits[index])
        return;
    // The number is written through the pointer into the presenter, so it must be there before
    // LeaveEdit judges it.
    ReadNumber(m_edits[index], *value);
    if (!m_presenter.LeaveEdit(id))
        return;
    Refresh();
    if (m_preview)
        m_preview->Refresh();
}

void LabelEntityPropDlg::OnBorderColor()
{
    if (m_presenter.ChooseBorderColor(ColorChooser()))
        m_border.ShowColor(m_presenter.GetForm().border);
}

} // namespace Quorvant
