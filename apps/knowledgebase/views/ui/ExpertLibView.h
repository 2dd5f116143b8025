#pragma once
// The expert library page: form 103 with the tree of items and their configurations (1166 in
// group 4005), the page of the selected node over the placeholder 4004, the menu button 1187
// ("New", "Import") and the button 1186 (the default configuration). What the page does is
// its controller's (views/ExpertLibController.h); the view gives it the tree, the two pages,
// the boxes, the file dialogs and the dialogs of the expert library.
#include "views/ExpertLibController.h"
#include "views/ui/LibFormView.h"

#include <memory>

namespace Quorvant {

class ExpertLibTree;
class ExpLibItemInfoPage;
class LibMenuButton;
class ParamConfigPage;
class WxExpertLibTree;

class ExpertLibView : public LibFormView, private IExpertLibDialogs {
public:
    static constexpr int TemplateID = 103;
    static constexpr int TreeID = 1166;
    static constexpr int GroupID = 4005;
    static constexpr int MenuButtonID = 1187;
    static constexpr int DefaultButtonID = 1186;

    ExpertLibView();
    ~ExpertLibView() override;

    ExpertLibController* GetController() const { return m_controller.get(); }
    ExpertLibTree* GetTree() const { return m_tree; }
    ExpLibItemInfoPage* GetItemPage() const { return m_itemPage; }
    ParamConfigPage* GetConfigPage() const { return m_configPage; }
    LibMenuButton* GetMenuButton() const { return m_menuButton; }
    // The parent frame shrinks to fit the form.
    void OnInitialUpdate() override;

protected:
    bool OnInitDialog() override;

private:
    class ItemPage;
    class ConfigPage;

    bool AskConfigName(const std::string& preset, std::string& name) override;
    bool ChooseMachine(int64_t& machineID) override;
    bool EditDefaultConfig(const DefaultParamConfigPtr& config) override;
    void OnMenuButton(wxCommandEvent& event);

    ExpertLibTree* m_tree = nullptr;
    LibMenuButton* m_menuButton = nullptr;
    ExpLibItemInfoPage* m_itemPage = nullptr;
    ParamConfigPage* m_configPage = nullptr;
    std::unique_ptr<WxExpertLibTree> m_treeParts;
    std::unique_ptr<ItemPage> m_itemParts;
    std::unique_ptr<ConfigPage> m_configParts;
    std::unique_ptr<ExpertLibController> m_controller;

    wxDECLARE_DYNAMIC_CLASS(ExpertLibView);
};

} // namespace Quorvant
