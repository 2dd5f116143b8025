#pragma once
// "Dynamic Picture Property" (template 30160): the picture name 1054, the border check 1014,
// the whole number thickness field 1017, the style list 1018, the border colour swatch 1020
// with its button 2021 and the data binding list 2055 of a dynamic picture entity. The logic
// is DynImgEntityPropPresenter's. Made without a parent, given its entity and the page type's
// picture items by Init, run modally.
#include "reporttemplate/dialogs/DynImgEntityPropPresenter.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"
#include "reporttemplate/dialogs/ui/PictureBorderControls.h"

namespace Quorvant {
class DynImgEntityPropDlg : public EntityPropDlg<DynImgEntityPropPresenter> {
public:
    static constexpr int IDD = 30160;
    static constexpr int IdBinding = 2055;

    explicit DynImgEntityPropDlg(wxWindow* parent = nullptr);

    void Init(const DynImgEntityPtr& entity, const BindItemListPtr& items) { m_presenter.Init(entity, items); }

protected:
    void ShowForm() override;
    void ReadForm() override;

private:
    void OnBorderColor();

    PictureBorderControls m_controls;
    QvChoice* m_binding = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DynImgEntityPropDlg);
};

} // namespace Quorvant
