#pragma once
// "Reset all Corner Features": the corners on every loop of the part's CAM data set that are closed polygon loops (their corner lists emptied first), from the
// configuration's corner rule shown and edited on the corner page.
#include "cutfeature/editor/ui/ResetOnPartDlgBase.h"

namespace Quorvant {

class CornerAssignmentRulePage;

class ResetCornerFeatureOnPartDlg : public ResetOnPartDlgBase {
public:
    static constexpr int TemplateID = 30216;
    static constexpr int DoneText = 13292;

    explicit ResetCornerFeatureOnPartDlg(wxWindow* parent = nullptr);

    CornerAssignmentRulePage* GetPage() const { return m_page; }

protected:
    // On another template of the same layout.
    ResetCornerFeatureOnPartDlg(int templateId, wxWindow* parent);

    wxWindow* CreatePage() override;
    void LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib) override;
    bool SaveParam(const DBConnectPtr& expLib) override;
    void Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib, ResetFeaturesOnPartCommand& command) override;

private:
    CornerAssignmentRulePage* m_page = nullptr;
};

} // namespace Quorvant
