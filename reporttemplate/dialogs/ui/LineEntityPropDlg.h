#pragma once
// "Line Property" (template 131): the name 1054, the thickness number box 777 (no decimals,
// no minus sign), the style list 822 and the colour swatch 1240 with its button 2344 of a
// line entity. The logic is LineEntityPropPresenter's. Made without a parent, given its
// entity by Init, run modally.
#include "reporttemplate/dialogs/LineEntityPropPresenter.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"
#include "reporttemplate/dialogs/ui/EntityPropControls.h"

namespace Quorvant {
class LineEntityPropDlg : public EntityPropDlg<LineEntityPropPresenter> {
public:
    static constexpr int IDD = 131;
    static constexpr int IdName = 1054;
    static constexpr int IdThickness = 777;
    static constexpr int IdStyle = 822;
    static constexpr int IdSwatch = 1240;
    static constexpr int IdColorButton = 2344;

    explicit LineEntityPropDlg(wxWindow* parent = nullptr);

    void Init(const LineTplEntityPtr& entity) { m_presenter.Init(entity); }

protected:
    void ShowForm() override;
    void ReadForm() override;

private:
    void OnColor();

    QvEditBox* m_name = nullptr;
    QvNumberEditBox* m_thickness = nullptr;
    QvChoice* m_style = nullptr;
    ColorStatic* m_swatch = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LineEntityPropDlg);
};

} // namespace Quorvant
