#pragma once
// Resets the start cuts and leads of every loop from the edited start-point rule on every placement of the sheet.
#include "cutfeature/editor/ui/ResetStartCutPointOnPartDlg.h"
#include "partlayout/ui/panes/SheetResetDlg.h"

namespace Quorvant {

class ResetStartCutPointDlg : public SheetResetDlg<ResetStartCutPointOnPartDlg> {
public:
    static constexpr int TemplateID = 30213;

    explicit ResetStartCutPointDlg(wxWindow* parent = nullptr) : SheetResetDlg(TemplateID, parent) {}
};

} // namespace Quorvant
