#include "cutfeature/editor/ui/ResetMicroJointOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/MicroJointAssignmentRulePage.h"

namespace Quorvant {

ResetMicroJointOnPartDlg::ResetMicroJointOnPartDlg(wxWindow* parent) : ResetOnPartDlgBase(TemplateID, DoneText, parent) {}

wxWindow* ResetMicroJointOnPartDlg::CreatePage()
{
    m_page = new MicroJointAssignmentRulePage(this);
    m_page->InitDialog();
    return m_page;
}

void ResetMicroJointOnPartDlg::LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib)
{
    (void)macLib;
    m_page->DisplayMicroJointAssignmentRule(ConfigItemLoader::LoadBMJSetting(expLib, ConfigID()));
}

bool ResetMicroJointOnPartDlg::SaveParam(const DBConnectPtr& expLib)
{
    return SaveIfModified(expLib, m_page->GetLeadAssignmentRule());
}

ResetFeaturesOnPartCommandPtr ResetMicroJointOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                                        const std::string& name, const EditorData& data)
{
    (void)expLib;
    (void)macLib;
    return ResetOnPartSteps::ResetMicroJoints(*GetCamData(), m_page->GetLeadAssignmentRule(), name, data);
}

} // namespace Quorvant
