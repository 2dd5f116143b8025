#pragma once
// The NC generation rule page (child template 30104), which the configuration page and the
// NC parameter dialog embed: group box 1245 and grid 1132 grow with the page; one row per
// value of the rule, in list order, with the key's name ("Name", 150) and the value's shown
// form ("Value", 180). The value cell is edited by its key's data type: a string as text, an
// integer without decimals or minus sign, a float with three decimals and a minus sign, a
// boolean from the list "", "Yes", "No". A finished edit whose text differs from the shown form
// is stored as typed text (an empty boolean entry stores false) and marks the rule; the same
// text marks nothing. The page edits the rule it is given in place. Enter and Escape do nothing.
#include "expertlib/NcGenerationRule.h"
#include "expertlib/ui/IRulePage.h"
#include "uilib/ui/QVResizablePage.h"

class wxGridEvent;
class wxKeyEvent;

namespace Quorvant {

class QvGroupListCtrl;
class QvMessageEvent;

class NcGenerationRulePage : public QVResizablePage, public IRulePage<NcGenerationRule> {
public:
    static constexpr int TemplateID = 30104;
    static constexpr int GridID = 1132;

    explicit NcGenerationRulePage(wxWindow* parent);

    bool OnInitDialog() override;

    // Keeps the rule (shared) and fills the grid from its values.
    void DisplayNcGenerationRule(NcGenerationRulePtr rule);
    // Ends an open cell edit, so that its text reaches the rule, and returns the rule.
    NcGenerationRulePtr GetNcGenerationRule();

    QvGroupListCtrl* GetGrid() const { return m_grid; }

    wxWindow* GetPageWindow() override { return this; }
    void DisplayRule(const RulePtr& rule) override { DisplayNcGenerationRule(rule); }
    RulePtr GetRule() override { return GetNcGenerationRule(); }

private:
    NCConfigValPtr ValueOfItem(int item) const;
    void OnEditorRequest(QvMessageEvent& event);
    void OnEditEnd(wxGridEvent& event);
    void OnCharHook(wxKeyEvent& event);

    NcGenerationRulePtr m_rule;
    QvGroupListCtrl* m_grid = nullptr;
};

} // namespace Quorvant
