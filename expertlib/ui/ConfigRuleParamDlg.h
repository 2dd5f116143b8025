/*
 * Binds the untyped configuration dialog to one rule type. CreatePage must run before the other
 * overrides have any effect: it stores the page pointer through which LoadAndShow passes the rule
 * in and PageRuleOf gets it back.
 */
#pragma once
// A configuration dialog over one rule kind: the page (made by the given factory) and the
// rule's loading and writing.
#include "expertlib/ui/ConfigRuleParamDlgBase.h"
#include "expertlib/ui/IRulePage.h"

namespace Quorvant {

template <class Rule>
class ConfigRuleParamDlg : public ConfigRuleParamDlgBase {
public:
    using RulePtr = boost::shared_ptr<Rule>;

    IRulePage<Rule>* GetPage() const { return m_page; }

protected:
    ConfigRuleParamDlg(int templateId, int questionId, wxWindow* parent, RulePageFactory<Rule> factory)
        : ConfigRuleParamDlgBase(templateId, questionId, parent), m_factory(std::move(factory))
    {
    }

    virtual RulePtr LoadRule(const DBConnectPtr& conn, int64_t configID) = 0;
    virtual bool WriteRule(const DBConnectPtr& conn, const RulePtr& rule) = 0;

    wxWindow* CreatePage() override
    {
        // A missing factory or a factory returning null leaves m_page null. Loading then does
        // nothing, and PageRule returns an empty pointer.
        m_page = m_factory ? m_factory(this) : nullptr;
        return m_page ? m_page->GetPageWindow() : nullptr;
    }
    void LoadAndShow(const DBConnectPtr& conn) override
    {
        if (m_page)
            m_page->DisplayRule(LoadRule(conn, GetConfigID()));
    }
    boost::shared_ptr<IData> PageRule() override { return PageRuleOf(); }
    bool WritePageRule(const DBConnectPtr& conn) override
    {
        const RulePtr rule = PageRuleOf();
        // An empty rule counts as a failed write, so WriteRule is not called with a null pointer.
        return rule && WriteRule(conn, rule);
    }

private:
    RulePtr PageRuleOf() { return m_page ? m_page->GetRule() : RulePtr(); }

    RulePageFactory<Rule> m_factory;
    // Not deleted here; the page is made with this dialog as its parent.
    IRulePage<Rule>* m_page = nullptr;
};

} // namespace Quorvant
