#pragma once
// What the box and ellipse property dialogs share (templates 132 and 156): the name 1054,
// "Fill Object" 1015 with the fill swatch 1019 and its button 2022, and the border controls
// with the thickness number box 1017 (no decimals, no minus sign) and the border colour
// button 2021. The logic is FillShapePropPresenter's.
#include "reporttemplate/dialogs/FillShapePropPresenter.h"
#include "reporttemplate/dialogs/ui/BorderControls.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"

namespace Quorvant {
class FillShapePropDlg : public EntityPropDlg<FillShapePropPresenter> {
public:
    static constexpr int IdName = 1054;
    static constexpr int IdFill = 1015;
    static constexpr int IdFillSwatch = 1019;
    static constexpr int IdFillColorButton = 2022;

protected:
    FillShapePropDlg(int templateId, wxWindow* parent);

    void ShowForm() override;
    void ReadForm() override;

private:
    void OnFillColor();
    void OnBorderColor();

    QvEditBox* m_name = nullptr;
    QvCheckBox* m_fill = nullptr;
    ColorStatic* m_fillSwatch = nullptr;
    QvNumberEditBox* m_thickness = nullptr;
    BorderControls m_border;
};

} // namespace Quorvant
