#pragma once
// Resets the corner features of the closed polygon loops on every placement of the sheet.
#include "cutfeature/editor/ui/ResetCornerFeatureOnPartDlg.h"
#include "partlayout/ui/panes/SheetResetDlg.h"

namespace Quorvant {

class ResetCornerFeatureDlg : public SheetResetDlg<ResetCornerFeatureOnPartDlg> {
public:
    static constexpr int TemplateID = 30215;

    explicit ResetCornerFeatureDlg(wxWindow* parent = nullptr) : SheetResetDlg(TemplateID, parent) {}
};

} // namespace Quorvant
