/*
 * Fills in the steps of the reset dialog for start cuts and leads: CreatePage makes the page the
 * other steps use, LoadAndShow puts the stored lead rule on it, and SaveParam and Reset take the
 * rule from there as edited.
 */
#include "cutfeature/editor/ui/ResetLeadDataOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/LeadAssignmentRulePage.h"

namespace Quorvant {

ResetLeadDataOnPartDlg::ResetLeadDataOnPartDlg(wxWindow* parent) : ResetLeadDataOnPartDlg(TemplateID, parent) {}

ResetLeadDataOnPartDlg::ResetLeadDataOnPartDlg(int templateId, wxWindow* parent)
    : ResetOnPartDlgBase(templateId, DoneText, parent)
{
}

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

void ResetLeadDataOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                     ResetFeaturesOnPartCommand& command)
{
    ResetOnPartSteps::StartCutRules rules = ResetOnPartSteps::LoadStartCutRules(expLib, macLib, ConfigID());
    // The stored rules are loaded first for the rest of the start-cut rules; the lead rule from
    // the page then replaces the loaded one, so unsaved edits count.
    rules.lead = m_page->GetLeadAssignmentRule();
    ResetOnPartSteps::ResetStartCuts(Targets(), rules, command);
}

} // namespace Quorvant
