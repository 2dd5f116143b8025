#pragma once
// "Field property" (template 157): the name 2020, the justification radios 1027 to 1029, the
// data binding (radios 1030/1031, lists 2055 and 2056) and the font button 925 of a field
// entity. The logic is FieldEntityPropPresenter's. Made without a parent, given its entity,
// the page type's text items and the extended property types by Init, run modally.
#include "reporttemplate/dialogs/FieldEntityPropPresenter.h"
#include "reporttemplate/dialogs/ui/BindingControls.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"

namespace Quorvant {
class FieldEntityPropDlg : public EntityPropDlg<FieldEntityPropPresenter> {
public:
    static constexpr int IDD = 157;
    static constexpr int IdName = 2020;
    static constexpr int IdLeft = 1027;
    static constexpr int IdCentered = 1028;
    static constexpr int IdRight = 1029;
    static constexpr int IdFont = 925;

    explicit FieldEntityPropDlg(wxWindow* parent = nullptr);

    void Init(const FieldTplEntityPtr& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types)
    {
        m_presenter.Init(entity, items, types);
    }

protected:
    void ShowForm() override;
    void ReadForm() override;

private:
    void OnFont();

    QvEditBox* m_name = nullptr;
    EntityPropControls::RadioGroup m_justification;
    BindingControls m_binding;

    wxDECLARE_DYNAMIC_CLASS(FieldEntityPropDlg);
};

} // namespace Quorvant
