#include "cutfeature/editor/ui/ResetLeadDataOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/LeadAssignmentRulePage.h"

namespace Quorvant {

ResetLeadDataOnPartDlg::ResetLeadDataOnPartDlg(wxWindow* parent) : ResetOnPartDlgBase(TemplateID, DoneText, parent) {}

wxWindow* ResetLeadDataOnPartDlg::CreatePage()
{
    m_page = new LeadAssignmentRulePage(this);
    m_page->InitDialog();
    return m_page;
}

void ResetLeadDataOnPartDlg::LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib)
{
    (void)macLib;
    m_page->DisplayLeadSetting(ConfigItemLoader::LoadLeadAssignmentRule(expLib, ConfigID()));
}

bool ResetLeadDataOnPartDlg::SaveParam(const DBConnectPtr& expLib)
{
    return SaveIfModified(expLib, m_page->GetLeadAssignmentRule());
}

ResetFeaturesOnPartCommandPtr ResetLeadDataOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                                        const std::string& name, const EditorData& data)
{
    ResetOnPartSteps::StartCutRules rules = ResetOnPartSteps::LoadStartCutRules(expLib, macLib, ConfigID());
    rules.lead = m_page->GetLeadAssignmentRule();
    return ResetOnPartSteps::ResetStartCuts(*GetCamData(), rules, name, data);
}

} // namespace Quorvant
