#pragma once
// The window-free part of the machine library page: the tree of the machine list (kind 10),
// the machines (11) and their parameter (21), condition (22) and NC configuration type (23)
// nodes, the page of each kind with its loader, the save offer and the Save command with the
// page's messages, the context menus, and the adding and deleting of machines.
#include "views/IMacLibParts.h"
#include "views/LibConnections.h"
#include "views/LibViewController.h"

namespace Quorvant {

class MacMgrController : public LibViewController {
public:
    static constexpr int CmdAddMachine = 17050;
    static constexpr int CmdDeleteMachine = 17051;

    static constexpr int TitleText = 17011;
    static constexpr int LogTaskText = 17801;
    static constexpr int DeleteMachineText = 17940;
    static constexpr int ReservedMachineText = 17941;
    static constexpr int MachineWithItemText = 17942;
    // Our own code: a write of the page failed (its changes are kept).
    static constexpr int SaveFailedWarning = 61741;

    // showAll: the show-all switch (reserved and hidden machines in the tree and the list).
    MacMgrController(IMacLibTree& tree, ILibViewHost& host, IMacPages& pages, IMacDialogs& dialogs, bool showAll,
                     LibConnections conns = LibConnections::FromDataBaseMgr());

    MachineLibNodePtr LoadLibTree() const;
    bool OnCommand(int command) override;
    void OnAddMachine();
    void OnDeleteMachine();


protected:
    LibSaveResult SaveNodePage(LibTreeItem item, bool ask) override;
    bool IsNodeModified(LibTreeItem item) override;
    void DisplayNode(LibTreeItem item) override;
    std::vector<LibMenuEntry> MenuOfKind(int kind) const override;
    int QuestionOf(int kind) const override;

private:
    // The edited object of the kind's page; empty for other kinds.
    boost::shared_ptr<IData> EditedObject(int kind);
    bool WritePage(int kind, int64_t machineID);

    IMacLibTree& m_tree;
    IMacPages& m_pages;
    IMacDialogs& m_dialogs;
    bool m_showAll;
    LibConnections m_conns;
};

} // namespace Quorvant
