#pragma once
// The modal warning that the sheet has intersecting parts (template 30183, "Part Intersecting
// warning"): the icon, "The intersecting parts are displayed with red color. ", "Close" and
// "Do not show this warning again". The second button sets a flag for the rest of the run
// (never stored, never cleared), then closes the dialog as "Close" does (1).
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class IntersectingPartsWarningDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30183;
    static constexpr int DoNotShowAgainID = 1530;

    explicit IntersectingPartsWarningDlg(wxWindow* parent);

    bool OnInitDialog() override;

    // Whether the user asked not to see the warning again in this run.
    static bool IsSuppressed() { return s_suppressed; }

private:
    void OnDoNotShowAgain(wxCommandEvent& event);

    static bool s_suppressed;
};

} // namespace Quorvant
