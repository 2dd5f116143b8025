#include "cutfeature/editor/ui/ResetLoopToolOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/ToolAssignmentRulePage.h"

namespace Quorvant {

ResetLoopToolOnPartDlg::ResetLoopToolOnPartDlg(wxWindow* parent) : ResetOnPartDlgBase(TemplateID, DoneText, parent) {}

wxWindow* ResetLoopToolOnPartDlg::CreatePage()
{
    m_page = new ToolAssignmentRulePage(this);
    m_page->InitDialog();
    return m_page;
}

void ResetLoopToolOnPartDlg::LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib)
{
    const ConditionTypeListPtr types = ResetOnPartSteps::LoadCondTypes(expLib, macLib, ConfigID());
    m_page->DisplayToolAssignInfo(ConfigItemLoader::LoadToolAssignConfigItem(expLib, ConfigID(), types), types);
}

bool ResetLoopToolOnPartDlg::SaveParam(const DBConnectPtr& expLib)
{
    return SaveIfModified(expLib, m_page->GetToolAssignConfigItem());
}

ResetFeaturesOnPartCommandPtr ResetLoopToolOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                                        const std::string& name, const EditorData& data)
{
    (void)expLib;
    (void)macLib;
    return ResetOnPartSteps::ResetTools(*GetCamData(), m_page->GetToolAssignConfigItem(), name, data);
}

} // namespace Quorvant
