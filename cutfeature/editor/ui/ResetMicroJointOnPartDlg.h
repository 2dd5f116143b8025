#pragma once
// "Reset all Micro Joints": the micro-joints on every loop of the part's CAM data set that are closed (their joint lists emptied first), from the
// configuration's micro-joint rule shown and edited on the micro-joint page.
#include "cutfeature/editor/ui/ResetOnPartDlgBase.h"

namespace Quorvant {

class MicroJointAssignmentRulePage;

class ResetMicroJointOnPartDlg : public ResetOnPartDlgBase {
public:
    static constexpr int TemplateID = 30219;
    static constexpr int DoneText = 13296;

    explicit ResetMicroJointOnPartDlg(wxWindow* parent = nullptr);

    MicroJointAssignmentRulePage* GetPage() const { return m_page; }

protected:
    // On another template of the same layout.
    ResetMicroJointOnPartDlg(int templateId, wxWindow* parent);

    wxWindow* CreatePage() override;
    void LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib) override;
    bool SaveParam(const DBConnectPtr& expLib) override;
    void Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib, ResetFeaturesOnPartCommand& command) override;

private:
    MicroJointAssignmentRulePage* m_page = nullptr;
};

} // namespace Quorvant
