#pragma once
// A configuration dialog over one rule kind: the page (of the given factory, or the kind's
// held page) and the rule's loading and writing.
#include "expertlib/ui/ConfigRuleParamDlgBase.h"
#include "expertlib/ui/HeldRulePage.h"

namespace Quorvant {

template <class Rule>
class ConfigRuleParamDlg : public ConfigRuleParamDlgBase {
public:
    using RulePtr = boost::shared_ptr<Rule>;

    IRulePage<Rule>* GetPage() const { return m_page; }

protected:
    ConfigRuleParamDlg(int templateId, int pageTemplateId, int questionId, wxWindow* parent, RulePageFactory<Rule> factory)
        : ConfigRuleParamDlgBase(templateId, questionId, parent), m_pageTemplateId(pageTemplateId),
          m_factory(std::move(factory))
    {
    }

    virtual RulePtr LoadRule(const DBConnectPtr& conn, int64_t configID) = 0;
    virtual bool WriteRule(const DBConnectPtr& conn, const RulePtr& rule) = 0;

    wxWindow* CreatePage() override
    {
        m_page = m_factory ? m_factory(this) : new HeldRulePage<Rule>(m_pageTemplateId, this);
        return m_page ? m_page->GetPageWindow() : nullptr;
    }
    void LoadAndShow(const DBConnectPtr& conn) override
    {
        if (m_page)
            m_page->DisplayRule(LoadRule(conn, GetConfigID()));
    }
    bool IsPageRuleModified() override
    {
        const RulePtr rule = PageRule();
        return rule && rule->IsModified();
    }
    int64_t PageRuleConfigID() override
    {
        const RulePtr rule = PageRule();
        return rule ? rule->GetParentID() : GetConfigID();
    }
    bool WritePageRule(const DBConnectPtr& conn) override
    {
        const RulePtr rule = PageRule();
        return rule && WriteRule(conn, rule);
    }
    void KeepPageRuleModified() override
    {
        if (const RulePtr rule = PageRule())
            rule->SetModified(1);
    }

private:
    RulePtr PageRule() { return m_page ? m_page->GetRule() : RulePtr(); }

    int m_pageTemplateId;
    RulePageFactory<Rule> m_factory;
    IRulePage<Rule>* m_page = nullptr;
};

} // namespace Quorvant
