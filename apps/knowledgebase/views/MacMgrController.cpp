/*
 * Runs the machine library page on top of the shared controller: it maps each node kind to its
 * page object, its loader, its writer and its question text. Selecting a node loads its data from
 * the machine database into the page, and saving fetches the page's object, checks its modified
 * mark and writes it back. The nodes below a machine carry the machine's id as their data id, so
 * the same id serves for loading and writing every kind. Adding and deleting go through the
 * database first and change the tree only on success.
 */
#include "views/MacMgrController.h"

#include "views/InOneTransaction.h"
#include "views/KbText.h"

#include "expertlib/ExpLibItemLoader.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MacItemWriter.h"
#include "machinelib/MacLibNodeType.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>


namespace Quorvant {

namespace {

// Captions of the three nodes that OnAddMachine puts below a new machine.
constexpr int ParamText = 17820, CondText = 17821, NcText = 17822;

} // namespace

// The tree is held a second time under its own interface, because the base class knows it only as
// ILibTree and AppendMachineNode is not part of that.
MacMgrController::MacMgrController(IMacLibTree& tree, ILibViewHost& host, IMacPages& pages, IMacDialogs& dialogs,
                                   bool showAll, LibConnections conns)
    : LibViewController(tree, host, LogTaskText, SaveFailedWarning), m_tree(tree), m_pages(pages), m_dialogs(dialogs), m_showAll(showAll),
      m_conns(std::move(conns))
{
}

MachineLibNodePtr MacMgrController::LoadLibTree() const
{
    // The root's list in DisplayNode uses the same filter; the two must agree, or the list and the
    // tree would show different machines.
    const int filter = m_showAll ? 0 : 1;
    return MacItemLoader::LoadMacLibTree(m_conns.mac, filter, filter);
}

bool MacMgrController::OnCommand(int command)
{
    // True means that the command is known, even when its handler returned early or the user
    // cancelled.
    switch (command) {
    case CmdAddMachine: OnAddMachine(); return true;
    case CmdDeleteMachine: OnDeleteMachine(); return true;
    default: return false;
    }
}

int MacMgrController::QuestionOf(int kind) const
{
    // The two ids after each question are taken as well: for a machine, 17900 asks, 17901 reports
    // no changes and 17902 reports the save. A new kind needs three consecutive texts.
    switch (kind) {
    case MACLIB_NODE_MACHINE: return 17900;
    case MACLIB_NODE_MAC_PARAM: return 17910;
    case MACLIB_NODE_MAC_COND: return 17920;
    case MACLIB_NODE_NC_CONFIG: return 17930;
    default: return 0;
    }
}

// Fetching the object commits the edit in progress and moves the focus to the page, so even the
// plain query in IsNodeModified has that effect. The root has no object, which makes SaveNodePage
// report Unchanged for it.
boost::shared_ptr<IData> MacMgrController::EditedObject(int kind)
{
    switch (kind) {
    case MACLIB_NODE_MACHINE: return m_pages.GetMac();
    case MACLIB_NODE_MAC_PARAM: return m_pages.GetMacParam();
    case MACLIB_NODE_MAC_COND: return m_pages.GetMacConds();
    case MACLIB_NODE_NC_CONFIG: return m_pages.GetNCConfigTypeList();
    default: return boost::shared_ptr<IData>();
    }
}

bool MacMgrController::WritePage(int kind, int64_t machineID)
{
    const int64_t now = DateHelper::GetTickCount();
    switch (kind) {
    case MACLIB_NODE_MACHINE: {
        // Name, comment and modify time together, or nothing.
        const MachineItemPtr machine = m_pages.GetMac();
        // The object on the page gets the new time before the write, so the old one is kept to put
        // back if the transaction fails.
        const int64_t previous = machine->GetModifyTime();
        machine->SetModifyTime(now);
        const bool written = InOneTransaction(m_conns.mac, [&] {
            // Both writers get 0 as their last argument because the transaction around them is
            // already open; the second one does not run when the first fails.
            return MacItemWriter::UpdateBasicData(m_conns.mac, machine, 0) &&
                   MacItemWriter::UpdateModifyDate(m_conns.mac, machineID, now, 0);
        });
        if (!written) {
            machine->SetModifyTime(previous);
            machine->SetModified(1);
        }
        return written;
    }
    case MACLIB_NODE_MAC_PARAM:
        // The modify date is written only after the parameters were saved, as the && stops at the
        // first failure. The next two kinds follow the same order.
        return MacItemWriter::SaveMacParam(m_conns.mac, machineID, m_pages.GetMacParam(), 0, 1) &&
               MacItemWriter::UpdateModifyDate(m_conns.mac, machineID, now, 1);
    case MACLIB_NODE_MAC_COND:
        return MacItemWriter::SaveMacConds(m_conns.mac, machineID, m_pages.GetMacConds(), 0, 1) &&
               MacItemWriter::UpdateModifyDate(m_conns.mac, machineID, now, 1);
    case MACLIB_NODE_NC_CONFIG:
        return MacItemWriter::SaveNCConfigTypes(m_conns.mac, machineID, m_pages.GetNCConfigTypeList(), 0, 1) &&
               MacItemWriter::UpdateModifyDate(m_conns.mac, machineID, now, 1);
    default: return false;
    }
}

LibSaveResult MacMgrController::SaveNodePage(LibTreeItem item, bool ask)
{
    const int kind = m_tree.GetItemKind(item);
    const boost::shared_ptr<IData> edited = EditedObject(kind);
    // An unchanged object ends here, before the question, so the user is asked only when there is
    // something to write.
    if (!edited || !edited->IsModified())
        return LibSaveResult::Unchanged;
    if (ask && Ask(QuestionOf(kind), BoxYesNo | BoxIconQuestion) != AnswerYes)
        return LibSaveResult::Declined;
    if (!WritePage(kind, m_tree.GetItemDataID(item))) {
        // Marks the object as modified again whatever the writer did to the mark, since otherwise
        // another attempt would stop at Unchanged.
        edited->SetModified(1);
        return LibSaveResult::Failed;
    }
    // Only this page edits the name shown in the tree, so the node's text is renewed from the
    // object just saved.
    if (kind == MACLIB_NODE_MACHINE) {
        m_tree.SetItemText(item, m_pages.GetMac()->GetName());
        m_pages.UpdateModifyDate();
    }
    return LibSaveResult::Saved;
}

bool MacMgrController::IsNodeModified(LibTreeItem item)
{
    const boost::shared_ptr<IData> edited = EditedObject(m_tree.GetItemKind(item));
    return edited && edited->IsModified();
}

void MacMgrController::DisplayNode(LibTreeItem item)
{
    // For the parameter, condition and NC nodes this is the id of the machine they belong to,
    // which is what their loaders expect. The root case does not use it.
    const int64_t id = m_tree.GetItemDataID(item);
    switch (m_tree.GetItemKind(item)) {
    case MACLIB_NODE_ROOT: {
        std::vector<DataProperty> rows;
        const int filter = m_showAll ? 0 : 1;
        MacItemLoader::GetMacItemPropList(m_conns.mac, rows, filter, filter);
        m_pages.DisplayMacList(rows);
        break;
    }
    case MACLIB_NODE_MACHINE: m_pages.DisplayMac(MacItemLoader::LoadMacItem(m_conns.mac, id)); break;
    case MACLIB_NODE_MAC_PARAM: m_pages.DisplayMacParam(MacItemLoader::LoadMacParam(m_conns.mac, id)); break;
    case MACLIB_NODE_MAC_COND: m_pages.DisplayMacConds(MacItemLoader::LoadMacConds(m_conns.mac, id)); break;
    case MACLIB_NODE_NC_CONFIG:
        m_pages.DisplayNCConfigTypeList(MacItemLoader::LoadMacNCConfigType(m_conns.mac, id));
        break;
    default: break;
    }
}

std::vector<LibMenuEntry> MacMgrController::MenuOfKind(int kind) const
{
    switch (kind) {
    case MACLIB_NODE_ROOT: return {{17020, CmdAddMachine}};
    case MACLIB_NODE_MACHINE: return {{17021, CmdDeleteMachine}};
    default: return {};
    }
}

void MacMgrController::OnAddMachine()
{
    const LibTreeItem selected = m_tree.GetSelectedItem();
    // A machine is added only from the root node, which then serves as the parent of the new node.
    if (!selected || m_tree.GetItemKind(selected) != MACLIB_NODE_ROOT)
        return;
    const MachineItemPtr machine = m_dialogs.NewMachine();
    if (!machine)
        return;
    // The machine is saved before any node is built, so a failed save leaves no entry in the tree.
    if (!MacItemWriter::SaveMacItem(m_conns.mac, machine, 1, 1)) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    MachineLibNodePtr node(new MachineLibNode(machine->GetName(), MACLIB_NODE_MACHINE, machine->GetID()));
    auto children = boost::make_shared<MachineLibNodeList>();
    // Each child gets the machine's id, not one of its own; SaveNodePage passes that id on to
    // WritePage as the machine to update.
    for (const auto& [text, kind] : {std::pair{ParamText, MACLIB_NODE_MAC_PARAM}, std::pair{CondText, MACLIB_NODE_MAC_COND},
                                     std::pair{NcText, MACLIB_NODE_NC_CONFIG}})
        children->push_back(MachineLibNodePtr(new MachineLibNode(KbText::Get(text), kind, machine->GetID())));
    node->SetSubNodeList(children);
    // Selecting the appended node loads and shows the new machine through the usual selection
    // change.
    m_tree.SelectItem(m_tree.AppendMachineNode(selected, node));
}

void MacMgrController::OnDeleteMachine()
{
    const LibTreeItem selected = m_tree.GetSelectedItem();
    if (!selected || m_tree.GetItemKind(selected) != MACLIB_NODE_MACHINE)
        return;
    const int64_t machineID = m_tree.GetItemDataID(selected);
    // The reserved machine is refused before the question is asked, and so is a machine that an
    // expert library item still uses; deleting the latter would leave that item without its
    // machine.
    if (machineID == MacItemLoader::GetReserverdMacItem(m_conns.mac)) {
        Warn(ReservedMachineText);
        return;
    }
    // -1 means that no item refers to the machine. The check reads the expert library, which is a
    // separate connection from the one the machine is deleted on.
    if (ExpLibItemLoader::GetExpLibItemID(m_conns.exp, machineID) != -1) {
        Warn(MachineWithItemText);
        return;
    }
    // The base class asks, runs the delete and then moves the display to the parent node, whose
    // list is read anew without the machine.
    DeleteAfterQuestion(selected, DeleteMachineText,
                        [&] { return MacItemWriter::DeleteMacItem(m_conns.mac, machineID, 1); });
}

} // namespace Quorvant
