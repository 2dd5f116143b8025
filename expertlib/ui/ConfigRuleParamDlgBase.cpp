/*
 * Runs the load, save and closing logic of a configuration dialog without knowing the rule's type.
 * LoadPage hands the expert library connection to the derived class, while OnOk and OnCancel ask
 * the page's rule whether it was modified and go through SaveParam, whose result decides whether
 * the dialog may close.
 */
#include "expertlib/ui/ConfigRuleParamDlgBase.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/RuleItemStore.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

ConfigRuleParamDlgBase::ConfigRuleParamDlgBase(int templateId, int questionId, wxWindow* parent)
    : RulePageDlgBase(templateId, parent), m_questionId(questionId)
{
}

void ConfigRuleParamDlgBase::PreparePage(wxWindow* page)
{
    // Its texts are translated, fitted and coloured here, before it is placed.
    page->InitDialog();
}

void ConfigRuleParamDlgBase::LoadPage()
{
    LoadAndShow(DataBaseMgr::GetInstance()->GetExpLibDBConnect());
}

bool ConfigRuleParamDlgBase::IsPageRuleModified()
{
    const boost::shared_ptr<IData> rule = PageRule();
    return rule && rule->IsModified();
}

bool ConfigRuleParamDlgBase::SaveParam()
{
    const boost::shared_ptr<IData> rule = PageRule();
    // Without a rule the save fails silently; the warning below is for a store that failed.
    if (!rule)
        return false;
    const bool saved = RuleItemStore::Save(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), *rule,
                                           [this](const DBConnectPtr& conn) { return WritePageRule(conn); });
    if (!saved)
        DebugWarner::Warn(SaveFailedCode, this);
    return saved;
}

void ConfigRuleParamDlgBase::OnOk()
{
    // An unmodified rule skips the save altogether and the dialog closes with 1.
    if (IsPageRuleModified() && !SaveParam())
        return;
    EndModal(1);
}

void ConfigRuleParamDlgBase::OnCancel()
{
    if (IsPageRuleModified()) {
        const int answer = QvMessageBox(this, wxString::FromUTF8(ExpLibText::TranslateString(m_questionId)),
                                        wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::ProductTitle)),
                                        MB_YESNO | MB_ICONQUESTION);
        // Answering No falls through and closes without writing; only a failed save after Yes
        // keeps the dialog open.
        if (answer == IDYES && !SaveParam())
            return;
    }
    // The result is 2 even when Yes has just saved the rule, so a caller cannot tell from it that
    // nothing was stored.
    EndModal(2);
}

} // namespace Quorvant
