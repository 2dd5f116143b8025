#pragma once
// The expert library page: form 103 with the tree of items and their configurations (1166 in
// group 4005), the page of the selected node over the placeholder 4004, the menu button 1187
// ("New", "Import") and the button 1186 (the default configuration). What the page does is
// its controller's (views/ExpertLibController.h); the view gives it the tree, the two pages,
// the message boxes, the file dialogs and the dialogs of the expert library.
#include "views/ExpertLibController.h"
#include "views/ui/KBConfigView.h"

#include <functional>
#include <memory>
#include <string>

class wxMenu;
class wxTreeEvent;

namespace Quorvant {

class ExpertLibTree;
class ExpLibItemInfoPage;
class LibMenuButton;
class ParamConfigPage;
class WxExpertLibTree;

class ExpertLibView : public KBConfigView, private ILibViewHost, private IExpertLibDialogs {
public:
    static constexpr int TemplateID = 103;
    static constexpr int TreeID = 1166;
    static constexpr int GroupID = 4005;
    static constexpr int PlaceholderID = 4004;
    static constexpr int MenuButtonID = 1187;
    static constexpr int DefaultButtonID = 1186;

    // The file dialog: the chosen path or empty. Tests replace it; an empty function restores
    // the toolkit's dialog.
    using FileChooser = std::function<std::string(wxWindow* owner, bool save, const std::string& defaultExt,
                                                  const std::string& filter)>;
    // The context menu: the chosen command or wxID_NONE.
    using PopupChooser = std::function<int(wxWindow* owner, wxMenu& menu)>;
    static void SetFileChooser(FileChooser chooser);
    static void SetPopupChooser(PopupChooser chooser);

    ExpertLibView();
    ~ExpertLibView() override;

    void SaveCurrentPage() override;
    bool IsCurrentPageModified() override;

    ExpertLibController* GetController() const { return m_controller.get(); }
    ExpertLibTree* GetTree() const { return m_tree; }
    ExpLibItemInfoPage* GetItemPage() const { return m_itemPage; }
    ParamConfigPage* GetConfigPage() const { return m_configPage; }
    LibMenuButton* GetMenuButton() const { return m_menuButton; }

protected:
    bool OnInitDialog() override;

private:
    class ItemPage;
    class ConfigPage;

    int ShowBox(const std::string& text, unsigned int type) override;
    void PlacePage(int kind) override;
    std::string ChooseOpenFile(const std::string& defaultExt, const std::string& filter) override;
    std::string ChooseSaveFile(const std::string& defaultExt, const std::string& filter) override;
    bool AskConfigName(const std::string& preset, std::string& name) override;
    bool ChooseMachine(int64_t& machineID) override;
    bool EditDefaultConfig(const DefaultParamConfigPtr& config) override;

    void OnSelChanged(wxTreeEvent& event);
    void OnRightClick(wxTreeEvent& event);
    void OnMenuButton(wxCommandEvent& event);

    ExpertLibTree* m_tree = nullptr;
    LibMenuButton* m_menuButton = nullptr;
    ExpLibItemInfoPage* m_itemPage = nullptr;
    ParamConfigPage* m_configPage = nullptr;
    std::unique_ptr<WxExpertLibTree> m_treeParts;
    std::unique_ptr<ItemPage> m_itemParts;
    std::unique_ptr<ConfigPage> m_configParts;
    std::unique_ptr<ExpertLibController> m_controller;
    // The item on display: the one left at the next selection change.
    LibTreeItem m_shown = 0;

    wxDECLARE_DYNAMIC_CLASS(ExpertLibView);
};

} // namespace Quorvant
