#pragma once
// "Bar Code property" (template 30172): the name 1054, the content 2021, the kind list 2057
// and the data binding (radios 1030/1031, lists 2055 and 2056) of a bar-code entity. The
// logic is BarCodeEntityPropPresenter's. Made without a parent, given its entity, the page
// type's bar-code items and the extended property types by Init, run modally.
#include "reporttemplate/dialogs/BarCodeEntityPropPresenter.h"
#include "reporttemplate/dialogs/ui/BindingControls.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"

namespace Quorvant {
class BarCodeEntityPropDlg : public EntityPropDlg<BarCodeEntityPropPresenter> {
public:
    static constexpr int IDD = 30172;
    static constexpr int IdName = 1054;
    static constexpr int IdContent = 2021;
    static constexpr int IdKind = 2057;

    explicit BarCodeEntityPropDlg(wxWindow* parent = nullptr);

    void Init(const BarCodeTplEntityPtr& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types)
    {
        m_presenter.Init(entity, items, types);
    }

protected:
    void ShowForm() override;
    void ReadForm() override;

private:
    QvEditBox* m_name = nullptr;
    QvEditBox* m_content = nullptr;
    QvChoice* m_kind = nullptr;
    BindingControls m_binding;

    wxDECLARE_DYNAMIC_CLASS(BarCodeEntityPropDlg);
};

} // namespace Quorvant
