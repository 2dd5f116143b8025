/*
 * Carries name, fill and border between the presenter's form and the controls, for dialogs that
 * derive from it and pass their template id. Colours take another path: a colour button has the
 * presenter choose, and the control is then coloured from the form.
 */
#include "reporttemplate/dialogs/ui/FillShapePropDlg.h"

#include "uilib/ui/QvEditBox.h"

namespace Quorvant {

using namespace EntityPropControls;

FillShapePropDlg::FillShapePropDlg(int templateId, wxWindow* parent) : EntityPropDlg(templateId, parent)
{
    m_name = Edit(this, IdName);
    m_fill = Check(this, IdFill);
    m_fillSwatch = Swatch(this, IdFillSwatch);
    m_thickness = WholeNumberBox(this, BorderControls::IdThickness);
    m_border.Create(this);
    OnButton(IdFillColorButton, &FillShapePropDlg::OnFillColor);
    OnButton(BorderControls::IdColorButton, &FillShapePropDlg::OnBorderColor);
}

void FillShapePropDlg::ShowForm()
{
    const FillShapePropPresenter::Form& form = m_presenter.GetForm();
    ShowText(m_name, form.name);
    ShowCheck(m_fill, form.fill);
    ShowColor(m_fillSwatch, form.fillColor);
    ShowNumber(m_thickness, form.thickness);
    m_border.Show(form.border);
}

// The fill colour is not read back: OnFillColor works on the presenter directly, and the swatch
// only displays the result.
void FillShapePropDlg::ReadForm()
{
    FillShapePropPresenter::Form& form = m_presenter.GetForm();
    ReadText(m_name, form.name);
    ReadCheck(m_fill, form.fill);
    ReadNumber(m_thickness, form.thickness);
    m_border.Read(form.border);
}

void FillShapePropDlg::OnFillColor()
{
    // When the presenter returns false, the swatch keeps the colour it shows.
    if (m_presenter.ChooseFillColor(ColorChooser()))
        ShowColor(m_fillSwatch, m_presenter.GetForm().fillColor);
}

void FillShapePropDlg::OnBorderColor()
{
    if (m_presenter.ChooseBorderColor(ColorChooser()))
        m_border.ShowColor(m_presenter.GetForm().border);
}

} // namespace Quorvant
