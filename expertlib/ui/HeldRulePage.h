#pragma once
// The page a configuration dialog embeds while the library has no editing page of that rule
// kind: the page's template, which holds the shown rule and hands it back unchanged.
#include "expertlib/ui/IRulePage.h"
#include "uilib/ui/QVResizablePage.h"

namespace Quorvant {

template <class Rule>
class HeldRulePage : public QVResizablePage, public IRulePage<Rule> {
public:
    using typename IRulePage<Rule>::RulePtr;

    HeldRulePage(int templateId, wxWindow* parent) : QVResizablePage(templateId, parent) {}

    wxWindow* GetPageWindow() override { return this; }
    void DisplayRule(const RulePtr& rule) override { m_rule = rule; }
    RulePtr GetRule() override { return m_rule; }

private:
    RulePtr m_rule;
};

} // namespace Quorvant
