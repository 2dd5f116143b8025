/*
 * Connects the base dialog's load, save and reset steps to the micro-joint page, which holds the
 * rule between them. CreatePage must come first, since the other steps go through m_page
 * unchecked.
 */
#include "cutfeature/editor/ui/ResetMicroJointOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/MicroJointAssignmentRulePage.h"

namespace Quorvant {

ResetMicroJointOnPartDlg::ResetMicroJointOnPartDlg(wxWindow* parent) : ResetMicroJointOnPartDlg(TemplateID, parent) {}

ResetMicroJointOnPartDlg::ResetMicroJointOnPartDlg(int templateId, wxWindow* parent)
    : ResetOnPartDlgBase(templateId, DoneText, parent)
{
}

wxWindow* ResetMicroJointOnPartDlg::CreatePage()
{
    m_page = new MicroJointAssignmentRulePage(this);
    m_page->InitDialog();
    return m_page;
}

void ResetMicroJointOnPartDlg::LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib)
{
    (void)macLib;
    // Only the expert library is read here; this rule is loaded without the machine library.
    m_page->DisplayMicroJointAssignmentRule(ConfigItemLoader::LoadBMJSetting(expLib, ConfigID()));
}

bool ResetMicroJointOnPartDlg::SaveParam(const DBConnectPtr& expLib)
{
    // Reset asks the page through this same getter, so the rule that is saved and the rule that is
    // applied come from one place.
    return SaveIfModified(expLib, m_page->GetLeadAssignmentRule());
}

void ResetMicroJointOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                     ResetFeaturesOnPartCommand& command)
{
    (void)expLib;
    (void)macLib;
    ResetOnPartSteps::ResetMicroJoints(Targets(), m_page->GetLeadAssignmentRule(), command);
}

} // namespace Quorvant
