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
    wxWindow* CreatePage() override;
    void LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib) override;
    bool SaveParam(const DBConnectPtr& expLib) override;
    ResetFeaturesOnPartCommandPtr Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                                        const std::string& name, const EditorData& data) override;

private:
    PierceAssignmentRulePage* m_page = nullptr;
};

} // namespace Quorvant
