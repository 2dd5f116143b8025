#pragma once
// Resets the start cuts and leads of every loop from the edited lead rule on every placement of the sheet.
#include "cutfeature/editor/ui/ResetLeadDataOnPartDlg.h"
#include "partlayout/ui/panes/SheetResetDlg.h"

namespace Quorvant {

class ResetLeadDataDlg : public SheetResetDlg<ResetLeadDataOnPartDlg> {
public:
    static constexpr int TemplateID = 30185;

    explicit ResetLeadDataDlg(wxWindow* parent = nullptr) : SheetResetDlg(TemplateID, parent) {}
};

} // namespace Quorvant
