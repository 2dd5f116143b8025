#pragma once
// "Ellipse Property" (template 156) of an ellipse entity; see FillShapePropDlg. Made without
// a parent, given its entity by Init, run modally.
#include "reporttemplate/dialogs/ui/FillShapePropDlg.h"
#include "reporttemplate/model/EllipseTplEntity.h"

namespace Quorvant {
class EllipseEntityPropDlg : public FillShapePropDlg {
public:
    static constexpr int IDD = 156;

    explicit EllipseEntityPropDlg(wxWindow* parent = nullptr) : FillShapePropDlg(IDD, parent) {}
    void Init(const EllipseTplEntityPtr& entity) { m_presenter.Init(entity); }

private:
    wxDECLARE_DYNAMIC_CLASS(EllipseEntityPropDlg);
};

} // namespace Quorvant
