/*
 * Supplies the tool-rule steps that the base dialog calls: CreatePage makes the page, LoadAndShow
 * fills it, and SaveParam and Reset both read the rule back from it. CreatePage has to run before
 * the rest, because they use m_page without a check.
 */
#include "cutfeature/editor/ui/ResetLoopToolOnPartDlg.h"

#include "cutfeature/editor/ResetOnPartSteps.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ui/ToolAssignmentRulePage.h"

namespace Quorvant {

ResetLoopToolOnPartDlg::ResetLoopToolOnPartDlg(wxWindow* parent) : ResetLoopToolOnPartDlg(TemplateID, parent) {}

ResetLoopToolOnPartDlg::ResetLoopToolOnPartDlg(int templateId, wxWindow* parent)
    : ResetOnPartDlgBase(templateId, DoneText, parent)
{
}

wxWindow* ResetLoopToolOnPartDlg::CreatePage()
{
    m_page = new ToolAssignmentRulePage(this);
    m_page->InitDialog();
    return m_page;
}

void ResetLoopToolOnPartDlg::LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib)
{
    // Loading the rule and showing it take the same list of condition types, so both work from one
    // set of type objects.
    const ConditionTypeListPtr types = ResetOnPartSteps::LoadCondTypes(expLib, macLib, ConfigID());
    m_page->DisplayToolAssignInfo(ConfigItemLoader::LoadToolAssignConfigItem(expLib, ConfigID(), types), types);
}

bool ResetLoopToolOnPartDlg::SaveParam(const DBConnectPtr& expLib)
{
    return SaveIfModified(expLib, m_page->GetToolAssignConfigItem());
}

void ResetLoopToolOnPartDlg::Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                     ResetFeaturesOnPartCommand& command)
{
    (void)expLib;
    (void)macLib;
    // Takes the rule as it stands on the page; the base has already called SaveParam by then.
    ResetOnPartSteps::ResetTools(Targets(), m_page->GetToolAssignConfigItem(), command);
}

} // namespace Quorvant
