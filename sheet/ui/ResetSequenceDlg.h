#pragma once
// "Reset All Sequences" (template 30214): the cut-sequence rule of a sheet's parameter
// configuration on the rule page, a rule page dialog (RulePageDlgBase): the page over frame
// 4004 at every size, the dialog opened at the size of the page and its buttons. OK stores the rule
// when the page changed it (one transaction: the rule, then the modify date of its expert
// library item), empties the sheet's sequence list, sequences the whole sheet anew under a
// progress dialog, marks the list modified (the sheet's owner saves it) and closes with 1.
// When the configuration, its rules or the sheet's size are missing the task's warning is
// shown, nothing is stored or cleared and the dialog stays open; so it does when the rule
// cannot be stored. Cancel closes with 2 and changes nothing.
#include "expertlib/CutSequenceGenerationRule.h"
#include "sheet/Sheet.h"
#include "expertlib/ui/RulePageDlgBase.h"

namespace Quorvant {

class CutSequenceGenerationRulePage;

class ResetSequenceDlg : public RulePageDlgBase {
public:
    static constexpr int TemplateID = 30214;
    static constexpr int FrameID = PlaceholderID;

    explicit ResetSequenceDlg(wxWindow* parent = nullptr);

    // The sheet to re-sequence; before the dialog is shown.
    void Init(SheetPtr sheet) { m_sheet = std::move(sheet); }

    CutSequenceGenerationRulePage* GetPage() const { return m_page; }

private:
    // The rule and the modify date of its item, in one transaction; false (rolled back, with
    // an event-log warning) when a statement failed.
    static bool SaveParam(const CutSequenceGenerationRulePtr& rule);
    wxWindow* CreatePage() override;
    void LoadPage() override;
    void OnOk() override;
    void OnCancel() override;

    SheetPtr m_sheet;
    CutSequenceGenerationRulePage* m_page = nullptr;
};

} // namespace Quorvant
