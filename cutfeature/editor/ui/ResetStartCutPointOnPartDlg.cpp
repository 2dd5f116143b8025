/*
 * Ties the pierce page to the base dialog's steps, with the page holding the edited rule from
 * LoadAndShow until Reset. CreatePage must have set m_page before any other step runs.
 */
#include "cutfeature/editor/ui/ResetStartCutPointOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/PierceAssignmentRulePage.h"

namespace Quorvant {

ResetStartCutPointOnPartDlg::ResetStartCutPointOnPartDlg(wxWindow* parent) : ResetStartCutPointOnPartDlg(TemplateID, parent) {}

ResetStartCutPointOnPartDlg::ResetStartCutPointOnPartDlg(int templateId, wxWindow* parent)
    : ResetOnPartDlgBase(templateId, DoneText, parent)
{
}

wxWindow* ResetStartCutPointOnPartDlg::CreatePage()
{
    m_page = new PierceAssignmentRulePage(this);
    m_page->InitDialog();
    return m_page;
}

void ResetStartCutPointOnPartDlg::LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib)
{
    (void)macLib;
    m_page->DisplayPierceSetting(ConfigItemLoader::LoadPierceSetting(expLib, ConfigID()));
}

bool ResetStartCutPointOnPartDlg::SaveParam(const DBConnectPtr& expLib)
{
    return SaveIfModified(expLib, m_page->GetPierceConfigItem());
}

void ResetStartCutPointOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                     ResetFeaturesOnPartCommand& command)
{
    // Resetting start cuts needs more than the pierce rule, so the whole stored group is loaded
    // first and then only its pierce member is replaced with the page's item. The order matters:
    // loading afterwards would overwrite the page's rule.
    ResetOnPartSteps::StartCutRules rules = ResetOnPartSteps::LoadStartCutRules(expLib, macLib, ConfigID());
    rules.pierce = m_page->GetPierceConfigItem();
    ResetOnPartSteps::ResetStartCuts(Targets(), rules, command);
}

} // namespace Quorvant
