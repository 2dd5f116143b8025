#pragma once
// The window-free part of the expert library page: the tree of items (kind 11) and their
// parameter configurations (kind 20), the item page and the configuration page, the save
// offer and the Save command with the page's messages, the context menus, and the commands
// that create, copy, rename and delete configurations and items, choose the default
// configuration, and import and export items. Every write runs in a transaction of its own.
#include "views/IExpertLibParts.h"
#include "views/LibConnections.h"
#include "views/LibViewController.h"

namespace Quorvant {

class ExpertLibController : public LibViewController {
public:
    // Commands of the context menus and the menu button.
    static constexpr int CmdNewConfig = 15420;
    static constexpr int CmdRenameConfig = 15421;
    static constexpr int CmdDeleteConfig = 15422;
    static constexpr int CmdCopyConfig = 15423;
    static constexpr int CmdNewItem = 15430;
    static constexpr int CmdDeleteItem = 15431;
    static constexpr int CmdImportItem = 15432;
    static constexpr int CmdExportItem = 15433;
    static constexpr int CmdDefaultConfig = 1186;

    static constexpr int TitleText = 17012;
    static constexpr int LogTaskText = 15010;
    static constexpr int AskSaveItemText = 15230;
    static constexpr int ItemUnchangedText = 15231;
    static constexpr int ItemSavedText = 15232;
    static constexpr int DeleteItemText = 15233;
    static constexpr int ReservedItemText = 15234;
    static constexpr int DefaultItemText = 15235;
    static constexpr int DefaultConfigText = 15236;
    static constexpr int ConfigExistsText = 15240;
    static constexpr int DeleteConfigText = 15241;

    // Codes of our own: a write of the page failed (its changes are kept); the reserved
    // machine's item, the template of new configurations and items, is missing or empty.
    static constexpr int SaveFailedWarning = 61731;
    static constexpr int NoTemplateWarning = 61732;

    ExpertLibController(IExpertLibTree& tree, ILibViewHost& host, IExpLibItemPage& itemPage,
                        IParamConfigPage& configPage, IExpertLibDialogs& dialogs,
                        LibConnections conns = LibConnections::FromDataBaseMgr());

    // The tree's root: every item with show-all set, else without the reserved machine's item
    // and only the items of visible machines.
    IExpertLibNodePtr LoadLibTree(bool showAll) const;

    // Runs a command of the menus or the buttons on the selected item; false for others.
    bool OnCommand(int command) override;

    void OnNewConfig();
    void OnCopyConfig();
    void OnRenameConfig();
    void OnDeleteConfig();
    void OnDefaultConfig();
    void OnNewExpLibItem();
    void OnDeleteExpLibItem();
    void OnImportExpLibItem();
    void OnExportExpLibItem();

    // The Save message of a configuration by the rule node on display.
    static int ConfigSaveMessage(ExpertLibNodeType ruleNode, bool saved);

protected:
    LibSaveResult SaveNodePage(LibTreeItem item, bool ask) override;
    bool IsNodeModified(LibTreeItem item) override;
    void DisplayNode(LibTreeItem item) override;
    std::vector<LibMenuEntry> MenuOfKind(int kind) const override;
    int SaveMessage(LibTreeItem item, bool saved) const override;
    int LeaveLogMessage(int kind) const override;

private:
    // The reserved machine's item with its configurations; empty (warned) when it is missing
    // or has no configuration.
    ExpertLibItemPtr LoadTemplateItem() const;
    bool NameTaken(int64_t itemID, const std::string& name) const;
    void AddConfigNode(LibTreeItem parent, const ParamConfigPtr& config);

    IExpertLibTree& m_tree;
    IExpLibItemPage& m_itemPage;
    IParamConfigPage& m_configPage;
    IExpertLibDialogs& m_dialogs;
    LibConnections m_conns;
};

} // namespace Quorvant
