#pragma once
// "Reset all Loop Tools": the loop tools on every loop of the part's CAM data set (open loops too), from the
// configuration's tool rule (with the machine's condition types) shown and edited on the tool page.
#include "cutfeature/editor/ui/ResetOnPartDlgBase.h"

namespace Quorvant {

class ToolAssignmentRulePage;

class ResetLoopToolOnPartDlg : public ResetOnPartDlgBase {
public:
    static constexpr int TemplateID = 33194;
    static constexpr int DoneText = 13293;

    explicit ResetLoopToolOnPartDlg(wxWindow* parent = nullptr);

    ToolAssignmentRulePage* GetPage() const { return m_page; }

protected:
    // On another template of the same layout.
    ResetLoopToolOnPartDlg(int templateId, wxWindow* parent);

    wxWindow* CreatePage() override;
    void LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib) override;
    bool SaveParam(const DBConnectPtr& expLib) override;
    void Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib, ResetFeaturesOnPartCommand& command) override;

private:
    ToolAssignmentRulePage* m_page = nullptr;
};

} // namespace Quorvant
