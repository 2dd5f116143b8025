#pragma once
// "Static Property" (template 133): the name 1041, the text 2018 (several lines), the
// justification radios 1027 "Left", 1028 "Centered", 1029 "Right" and the font button 925
// of a static text entity. The logic is StaticEntityPropPresenter's. Made without a parent
// (wxCreateDynamicObject("StaticEntityPropDlg") too), given its entity by Init, run modally.
#include "reporttemplate/dialogs/StaticEntityPropPresenter.h"
#include "reporttemplate/dialogs/ui/EntityPropControls.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"

namespace Quorvant {
class StaticEntityPropDlg : public EntityPropDlg<StaticEntityPropPresenter> {
public:
    static constexpr int IDD = 133;
    static constexpr int IdName = 1041;
    static constexpr int IdText = 2018;
    static constexpr int IdLeft = 1027;
    static constexpr int IdCentered = 1028;
    static constexpr int IdRight = 1029;
    static constexpr int IdFont = 925;

    explicit StaticEntityPropDlg(wxWindow* parent = nullptr);

    void Init(const StaticTplEntityPtr& entity) { m_presenter.Init(entity); }

protected:
    void ShowForm() override;
    void ReadForm() override;

private:
    void OnFont();

    QvEditBox* m_name = nullptr;
    QvEditBox* m_text = nullptr;
    EntityPropControls::RadioGroup m_justification;

    wxDECLARE_DYNAMIC_CLASS(StaticEntityPropDlg);
};

} // namespace Quorvant
