#pragma once
// What the two configuration dialogs share ("Config NC Param" 30212, "Config Nest Param"
// 30223): a rule page dialog (RulePageDlgBase) that edits one configuration's rule and saves
// it itself. Init gives the configuration before the dialog opens. The page is made after the
// dialog's own start, which a child is not sent: its start is run before it is placed.
//
// On opening the rule is loaded and shown. OK saves a rule that the page reports modified and
// closes; Cancel asks first (Yes/No, the product title as caption) and saves on Yes. The save
// (SaveParam) is one transaction of the expert library database: the rule's rows and the modify
// date of the configuration's item, both or neither. A save that fails reports the internal
// error SaveFailedCode (the event log holds the cause), keeps the rule marked modified and
// leaves the dialog open, so the edits are not lost.
#include "basedata/IData.h"
#include "dbwrapper/DBConnect.h"
#include "expertlib/ui/RulePageDlgBase.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class ConfigRuleParamDlgBase : public RulePageDlgBase {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    static constexpr int SaveFailedCode = 61827;

    void Init(int64_t configID) { m_configID = configID; }
    int64_t GetConfigID() const { return m_configID; }

    // Saves the page's rule with the item's modify date; false (reported) when it failed.
    bool SaveParam();
    // Whether the page's rule is modified.
    bool IsPageRuleModified();

protected:
    // questionId: the Cancel question when the rule was modified.
    ConfigRuleParamDlgBase(int templateId, int questionId, wxWindow* parent);

    // Loads the configuration's rule and shows it on the page.
    virtual void LoadAndShow(const DBConnectPtr& conn) = 0;
    // The rule that the page hands back (empty without a page).
    virtual boost::shared_ptr<IData> PageRule() = 0;
    // Writes the page's rule in the caller's transaction (transaction 0).
    virtual bool WritePageRule(const DBConnectPtr& conn) = 0;

private:
    void PreparePage(wxWindow* page) override;
    void LoadPage() override;
    void OnOk() override;
    void OnCancel() override;

    int m_questionId;
    int64_t m_configID = -1;
};

} // namespace Quorvant
