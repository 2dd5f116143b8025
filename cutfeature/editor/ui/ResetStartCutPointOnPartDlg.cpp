#include "cutfeature/editor/ui/ResetStartCutPointOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/PierceAssignmentRulePage.h"

namespace Quorvant {

ResetStartCutPointOnPartDlg::ResetStartCutPointOnPartDlg(wxWindow* parent) : ResetOnPartDlgBase(TemplateID, DoneText, parent) {}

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

ResetFeaturesOnPartCommandPtr ResetStartCutPointOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                                        const std::string& name, const EditorData& data)
{
    ResetOnPartSteps::StartCutRules rules = ResetOnPartSteps::LoadStartCutRules(expLib, macLib, ConfigID());
    rules.pierce = m_page->GetPierceConfigItem();
    return ResetOnPartSteps::ResetStartCuts(*GetCamData(), rules, name, data);
}

} // namespace Quorvant
