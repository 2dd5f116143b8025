#pragma once
// "Box Property" (template 132) of a box entity; see FillShapePropDlg. Made without a parent,
// given its entity by Init, run modally.
#include "reporttemplate/dialogs/ui/FillShapePropDlg.h"
#include "reporttemplate/model/BoxTplEntity.h"

namespace Quorvant {
class BoxEntityPropDlg : public FillShapePropDlg {
public:
    static constexpr int IDD = 132;

    explicit BoxEntityPropDlg(wxWindow* parent = nullptr) : FillShapePropDlg(IDD, parent) {}
    void Init(const BoxTplEntityPtr& entity) { m_presenter.Init(entity); }

private:
    wxDECLARE_DYNAMIC_CLASS(BoxEntityPropDlg);
};

} // namespace Quorvant
