#include "cutfeature/editor/ui/ResetCornerFeatureOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/CornerAssignmentRulePage.h"

namespace Quorvant {

ResetCornerFeatureOnPartDlg::ResetCornerFeatureOnPartDlg(wxWindow* parent) : ResetOnPartDlgBase(TemplateID, DoneText, parent) {}

wxWindow* ResetCornerFeatureOnPartDlg::CreatePage()
{
    m_page = new CornerAssignmentRulePage(this);
    m_page->InitDialog();
    return m_page;
}

void ResetCornerFeatureOnPartDlg::LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib)
{
    (void)macLib;
    m_page->DisplayCornerConfigItem(ConfigItemLoader::LoadCornerConfigItem(expLib, ConfigID()));
}

bool ResetCornerFeatureOnPartDlg::SaveParam(const DBConnectPtr& expLib)
{
    return SaveIfModified(expLib, m_page->GetCornerConfigItem());
}

ResetFeaturesOnPartCommandPtr ResetCornerFeatureOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                                        const std::string& name, const EditorData& data)
{
    (void)expLib;
    (void)macLib;
    return ResetOnPartSteps::ResetCorners(*GetCamData(), m_page->GetCornerConfigItem(), name, data);
}

} // namespace Quorvant
