#pragma once
// "Reset all Lead Data": the leads and start cuts on every loop of the part's CAM data set (open loops too), from the
// configuration's lead rule (with its stored pierce rule) shown and edited on the lead page.
#include "cutfeature/editor/ui/ResetOnPartDlgBase.h"

namespace Quorvant {

class LeadAssignmentRulePage;

class ResetLeadDataOnPartDlg : public ResetOnPartDlgBase {
public:
    static constexpr int TemplateID = 30185;
    static constexpr int DoneText = 13294;

    explicit ResetLeadDataOnPartDlg(wxWindow* parent = nullptr);

    LeadAssignmentRulePage* GetPage() const { return m_page; }

protected:
    // On another template of the same layout.
    ResetLeadDataOnPartDlg(int templateId, wxWindow* parent);

    wxWindow* CreatePage() override;
    void LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib) override;
    bool SaveParam(const DBConnectPtr& expLib) override;
    void Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib, ResetFeaturesOnPartCommand& command) override;

private:
    LeadAssignmentRulePage* m_page = nullptr;
};

} // namespace Quorvant
