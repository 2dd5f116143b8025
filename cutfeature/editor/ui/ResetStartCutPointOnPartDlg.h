#pragma once
// "Reset All Start Cut Point": the start cut points and leads on every loop of the part's CAM data set (open loops too), from the
// configuration's pierce rule (with its stored lead rule) shown and edited on the pierce page.
#include "cutfeature/editor/ui/ResetOnPartDlgBase.h"

namespace Quorvant {

class PierceAssignmentRulePage;

class ResetStartCutPointOnPartDlg : public ResetOnPartDlgBase {
public:
    static constexpr int TemplateID = 30220;
    static constexpr int DoneText = 13295;

    explicit ResetStartCutPointOnPartDlg(wxWindow* parent = nullptr);

    PierceAssignmentRulePage* GetPage() const { return m_page; }

protected:
    // On another template of the same layout.
    ResetStartCutPointOnPartDlg(int templateId, wxWindow* parent);

    wxWindow* CreatePage() override;
    void LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib) override;
    bool SaveParam(const DBConnectPtr& expLib) override;
    void Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib, ResetFeaturesOnPartCommand& command) override;

private:
    PierceAssignmentRulePage* m_page = nullptr;
};

} // namespace Quorvant
