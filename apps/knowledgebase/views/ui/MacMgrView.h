#pragma once
// The machine library page: form 30124 with the machine tree (1188 in group 4005) and the
// page of the selected node over the placeholder 4004: the machine list, a machine's basic
// info, its parameters, its condition types or its NC configuration types. What the page
// does is its controller's (views/MacMgrController.h).
#include "views/MacMgrController.h"
#include "views/ui/LibFormView.h"

#include <memory>

namespace Quorvant {

class CondEditPage;
class MacInfoPage;
class MacLibTree;
class MacListPage;
class MacParamPage;
class NCConfTypeEditPage;
class WxMacLibTree;

class MacMgrView : public LibFormView, private IMacPages, private IMacDialogs {
public:
    static constexpr int TemplateID = 30124;
    static constexpr int TreeID = 1188;
    static constexpr int GroupID = 4005;

    MacMgrView();
    ~MacMgrView() override;

    MacMgrController* GetController() const { return m_controller.get(); }
    MacLibTree* GetTree() const { return m_tree; }
    MacListPage* GetListPage() const { return m_listPage; }
    MacInfoPage* GetInfoPage() const { return m_infoPage; }
    MacParamPage* GetParamPage() const { return m_paramPage; }
    CondEditPage* GetCondPage() const { return m_condPage; }
    NCConfTypeEditPage* GetNcPage() const { return m_ncPage; }

protected:
    bool OnInitDialog() override;

private:
    void CreatePages();

    void DisplayMacList(const std::vector<DataProperty>& rows) override;
    void DisplayMac(const MachineItemPtr& machine) override;
    MachineItemPtr GetMac() override;
    void UpdateModifyDate() override;
    void DisplayMacParam(const MachineParamPtr& param) override;
    MachineParamPtr GetMacParam() override;
    void DisplayMacConds(const ConditionTypeListPtr& list) override;
    ConditionTypeListPtr GetMacConds() override;
    void DisplayNCConfigTypeList(const NCConfigTypeListPtr& list) override;
    NCConfigTypeListPtr GetNCConfigTypeList() override;
    MachineItemPtr NewMachine() override;

    MacLibTree* m_tree = nullptr;
    MacListPage* m_listPage = nullptr;
    MacInfoPage* m_infoPage = nullptr;
    MacParamPage* m_paramPage = nullptr;
    CondEditPage* m_condPage = nullptr;
    NCConfTypeEditPage* m_ncPage = nullptr;
    std::unique_ptr<WxMacLibTree> m_treeParts;
    std::unique_ptr<MacMgrController> m_controller;

    wxDECLARE_DYNAMIC_CLASS(MacMgrView);
};

} // namespace Quorvant
