/*
 * Fills in the steps of the reset dialog for corner features: the page is created first, then
 * loaded with the stored corner rule of the chosen configuration, and both saving and resetting
 * read the rule back from the page.
 */
#include "cutfeature/editor/ui/ResetCornerFeatureOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/CornerAssignmentRulePage.h"

namespace Quorvant {

ResetCornerFeatureOnPartDlg::ResetCornerFeatureOnPartDlg(wxWindow* parent) : ResetCornerFeatureOnPartDlg(TemplateID, parent) {}

ResetCornerFeatureOnPartDlg::ResetCornerFeatureOnPartDlg(int templateId, wxWindow* parent)
    : ResetOnPartDlgBase(templateId, DoneText, parent)
{
}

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

void ResetCornerFeatureOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                     ResetFeaturesOnPartCommand& command)
{
    (void)expLib;
    (void)macLib;
    // The rule comes from the page, not from the library, so edits that were not saved take part
    // in the reset too.
    ResetOnPartSteps::ResetCorners(Targets(), m_page->GetCornerConfigItem(), command);
}

} // namespace Quorvant
