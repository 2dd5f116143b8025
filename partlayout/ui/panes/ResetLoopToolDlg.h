#pragma once
// Resets the tools of every loop on every placement of the sheet.
#include "cutfeature/editor/ui/ResetLoopToolOnPartDlg.h"
#include "partlayout/ui/panes/SheetResetDlg.h"

namespace Quorvant {

class ResetLoopToolDlg : public SheetResetDlg<ResetLoopToolOnPartDlg> {
public:
    static constexpr int TemplateID = 30184;

    explicit ResetLoopToolDlg(wxWindow* parent = nullptr) : SheetResetDlg(TemplateID, parent) {}
};

} // namespace Quorvant
