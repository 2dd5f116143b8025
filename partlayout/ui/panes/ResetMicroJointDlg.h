#pragma once
// Resets the micro-joints of the closed loops on every placement of the sheet.
#include "cutfeature/editor/ui/ResetMicroJointOnPartDlg.h"
#include "partlayout/ui/panes/SheetResetDlg.h"

namespace Quorvant {

class ResetMicroJointDlg : public SheetResetDlg<ResetMicroJointOnPartDlg> {
public:
    static constexpr int TemplateID = 30186;

    explicit ResetMicroJointDlg(wxWindow* parent = nullptr) : SheetResetDlg(TemplateID, parent) {}
};

} // namespace Quorvant
