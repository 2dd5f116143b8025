/*
 * Turns menu commands and page events of the expert library into database reads, writes and tree
 * updates. Tree nodes carry only a kind and a data ID, so handlers take the ID from the selected
 * node and load what they need through m_conns. Most commands follow one order: check the selected
 * kind, ask the user, refuse conflicts, write, and touch the tree only once the write has
 * succeeded. New configurations and new items are clones taken from the reserved machine's item,
 * which is why that item may not be deleted.
 */
#include "views/ExpertLibController.h"

#include "views/ExpertLibExchange.h"
#include "views/KbText.h"

#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ExpertLibNode.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigWriter.h"
#include "machinelib/MacItemLoader.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

namespace {

constexpr int ConfigImage = 1;

} // namespace

// The tree, host, pages and dialogs are kept as references, so they must outlive the controller.
// The tree goes to the base class and is also kept here under its wider interface, which adding
// item nodes needs.
ExpertLibController::ExpertLibController(IExpertLibTree& tree, ILibViewHost& host, IExpLibItemPage& itemPage,
                                         IParamConfigPage& configPage, IExpertLibDialogs& dialogs, LibConnections conns)
    : LibViewController(tree, host, LogTaskText, SaveFailedWarning), m_tree(tree), m_itemPage(itemPage), m_configPage(configPage), m_dialogs(dialogs),
      m_conns(std::move(conns))
{
}

IExpertLibNodePtr ExpertLibController::LoadLibTree(bool showAll) const
{
    // Both flags change together: 0, 0 loads the full tree and 1, 1 the restricted one.
    return showAll ? ExpLibItemLoader::LoadExpLibTree(m_conns.exp, 0, 0) : ExpLibItemLoader::LoadExpLibTree(m_conns.exp, 1, 1);
}

// True means the command was recognised, not that it changed something: a handler that finds the
// wrong node selected or a cancelled dialog still counts as handled.
bool ExpertLibController::OnCommand(int command)
{
    switch (command) {
    case CmdNewConfig: OnNewConfig(); return true;
    case CmdRenameConfig: OnRenameConfig(); return true;
    case CmdDeleteConfig: OnDeleteConfig(); return true;
    case CmdCopyConfig: OnCopyConfig(); return true;
    case CmdDefaultConfig: OnDefaultConfig(); return true;
    case CmdNewItem: OnNewExpLibItem(); return true;
    case CmdDeleteItem: OnDeleteExpLibItem(); return true;
    case CmdImportItem: OnImportExpLibItem(); return true;
    case CmdExportItem: OnExportExpLibItem(); return true;
    default: return false;
    }
}

// Writes the page's pending edits for the given node. The result separates nothing to save, a
// refusal by the user and a failed write; after the last two the edits are still pending.
LibSaveResult ExpertLibController::SaveNodePage(LibTreeItem item, bool ask)
{
    switch (m_tree.GetItemKind(item)) {
    case EXPLIB_NODE_ITEM: {
        const ExpertLibItemPtr libItem = m_itemPage.GetExpLibItem();
        if (!libItem || !libItem->IsModified())
            return LibSaveResult::Unchanged;
        // With ask false the question is skipped and the write goes ahead. Any answer other than
        // yes declines and leaves the item marked as modified.
        if (ask && Ask(AskSaveItemText, BoxYesNo | BoxIconQuestion) != AnswerYes)
            return LibSaveResult::Declined;
        // The new time has to be in the item before the writes, so the old one is kept to put back
        // if either write fails.
        const int64_t previous = libItem->GetModifyTime();
        libItem->SetModifyTime(DateHelper::GetTickCount());
        if (!ExpLibItemWriter::UpdateBasicData(m_conns.exp, libItem, 1) ||
            !ExpLibItemWriter::UpdateModifyDate(m_conns.exp, libItem->GetID(), libItem->GetModifyTime(), 1)) {
            libItem->SetModifyTime(previous);
            // Marks the item as modified again, so that IsNodeModified still reports it and a
            // later save tries once more.
            libItem->SetModified(1);
            return LibSaveResult::Failed;
        }
        // The name may have been edited on the page; the tree takes it over only after both writes
        // succeeded.
        m_tree.SetItemText(item, libItem->GetName());
        m_itemPage.UpdateModifyDate();
        return LibSaveResult::Saved;
    }
    case EXPLIB_NODE_CONFIG: {
        if (!m_configPage.DocModified())
            return LibSaveResult::Unchanged;
        if (m_configPage.SaveModification(ask ? 1 : 0))
            return LibSaveResult::Saved;
        // A zero result from SaveModification covers both a refusal and a failed store, and only
        // LastStoreFailed tells them apart.
        return m_configPage.LastStoreFailed() ? LibSaveResult::Failed : LibSaveResult::Declined;
    }
    default:
        return LibSaveResult::Unchanged;
    }
}

// Uses the same conditions that make SaveNodePage return Unchanged; change both together, or a
// node could be reported as modified with nothing to save.
bool ExpertLibController::IsNodeModified(LibTreeItem item)
{
    switch (m_tree.GetItemKind(item)) {
    case EXPLIB_NODE_ITEM: {
        const ExpertLibItemPtr libItem = m_itemPage.GetExpLibItem();
        return libItem && libItem->IsModified();
    }
    case EXPLIB_NODE_CONFIG: return m_configPage.DocModified() != 0;
    default: return false;
    }
}

// An item is loaded here together with its machine, found through the item's own ID, while the
// configuration page gets just the ID.
void ExpertLibController::DisplayNode(LibTreeItem item)
{
    const int64_t id = m_tree.GetItemDataID(item);
    switch (m_tree.GetItemKind(item)) {
    case EXPLIB_NODE_ITEM:
        m_itemPage.DisplayExpLibItem(ExpLibItemLoader::LoadExpLibItemEx(
            m_conns.exp, id, EXPLIB_ITEM_LOAD_BASIC,
            MacItemLoader::LoadMacItem(m_conns.mac, ExpLibItemLoader::GetMacIDByExpLibItem(m_conns.exp, id))));
        break;
    case EXPLIB_NODE_CONFIG: m_configPage.DisplayPage(id, 0); break;
    default: break;
    }
}

// Each entry pairs a text number with a command. Creating an item, importing and choosing the
// default are handled by OnCommand but do not appear in these menus.
std::vector<LibMenuEntry> ExpertLibController::MenuOfKind(int kind) const
{
    switch (kind) {
    case EXPLIB_NODE_ITEM: return {{10644, CmdDeleteItem}, {10581, CmdExportItem}, {15051, CmdNewConfig}};
    case EXPLIB_NODE_CONFIG: return {{10643, CmdCopyConfig}, {10644, CmdDeleteConfig}, {10645, CmdRenameConfig}};
    default: return {};
    }
}

// In each pair the saved text is one above the unchanged text: a tool node gives 15325 when saved
// and 15324 when not. Other node types give 0.
int ExpertLibController::ConfigSaveMessage(ExpertLibNodeType ruleNode, bool saved)
{
    switch (ruleNode) {
    case EXPLIB_NODE_TOOL: return saved ? 15325 : 15324;
    case EXPLIB_NODE_LEAD: return saved ? 15262 : 15261;
    case EXPLIB_NODE_PIERCE: return saved ? 15267 : 15266;
    case EXPLIB_NODE_MICROJOINT: return saved ? 15272 : 15271;
    case EXPLIB_NODE_CORNER: return saved ? 15277 : 15276;
    case EXPLIB_NODE_SEQUENCE: return saved ? 15287 : 15286;
    case EXPLIB_NODE_NC: return saved ? 15292 : 15291;
    case EXPLIB_NODE_NESTING: return saved ? 15257 : 15256;
    default: return 0;
    }
}

// For a configuration the text depends on the rule node open in the configuration page, not on the
// tree node alone.
int ExpertLibController::SaveMessage(LibTreeItem item, bool saved) const
{
    switch (m_tree.GetItemKind(item)) {
    case EXPLIB_NODE_ITEM: return saved ? ItemSavedText : ItemUnchangedText;
    case EXPLIB_NODE_CONFIG: return ConfigSaveMessage(m_configPage.GetCurNodeType(), saved);
    default: return 0;
    }
}

int ExpertLibController::LeaveLogMessage(int kind) const { return kind == EXPLIB_NODE_ITEM ? ItemSavedText : 0; }

// Goes from the reserved machine to its item and loads that item with its configurations. The
// value -1 stands for not found at both steps, so a missing machine skips the item lookup as well.
ExpertLibItemPtr ExpertLibController::LoadTemplateItem() const
{
    const int64_t reserved = MacItemLoader::GetReserverdMacItem(m_conns.mac);
    const int64_t itemID = reserved == -1 ? -1 : ExpLibItemLoader::GetExpLibItemID(m_conns.exp, reserved);
    ExpertLibItemPtr item;
    if (itemID != -1)
        item = ExpLibItemLoader::LoadExpLibItemEx(m_conns.exp, itemID, EXPLIB_ITEM_LOAD_CONFIGS,
                                                  MacItemLoader::LoadMacItem(m_conns.mac, reserved));
    // Callers use the first configuration without checking it, so a missing list, an empty list
    // and a null first entry are all rejected here.
    if (!item || !item->GetParamConfigList() || item->GetParamConfigList()->empty() ||
        !item->GetParamConfigList()->front()) {
        DebugWarner::Warn(NoTemplateWarning);
        return ExpertLibItemPtr();
    }
    return item;
}

// Names are compared within one item only, so two items may each have a configuration of the same
// name.
bool ExpertLibController::NameTaken(int64_t itemID, const std::string& name) const
{
    return ParamConfigLoader::GetConfigIDByName(m_conns.exp, itemID, name) != -1;
}

// The node stores the configuration's ID, which later commands read back from the tree, so call
// this only after the configuration has been saved.
void ExpertLibController::AddConfigNode(LibTreeItem parent, const ParamConfigPtr& config)
{
    m_tree.AppendChild(parent, config->GetName(), ConfigImage, EXPLIB_NODE_CONFIG, config->GetID());
}

void ExpertLibController::OnNewConfig()
{
    const LibTreeItem selected = m_tree.GetSelectedItem();
    if (!selected || m_tree.GetItemKind(selected) != EXPLIB_NODE_ITEM)
        return;
    const int64_t itemID = m_tree.GetItemDataID(selected);
    std::string name;
    if (!m_dialogs.AskConfigName(std::string(), name))
        return;
    if (NameTaken(itemID, name)) {
        Warn(ConfigExistsText);
        return;
    }
    const ExpertLibItemPtr templ = LoadTemplateItem();
    if (!templ)
        return;
    auto config = boost::dynamic_pointer_cast<ParamConfig>(templ->GetParamConfigList()->front()->Clone());
    // Parent and name must be set before the save, so that the clone is filed under the selected
    // item and not under the template's.
    config->SetParentID(itemID);
    config->SetName(name);
    if (!ParamConfigWriter::SaveParamConfig(m_conns.exp, config, 1)) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    AddConfigNode(selected, config);
}

void ExpertLibController::OnCopyConfig()
{
    const LibTreeItem selected = m_tree.GetSelectedItem();
    if (!selected || m_tree.GetItemKind(selected) != EXPLIB_NODE_CONFIG)
        return;
    std::string name;
    if (!m_dialogs.AskConfigName(std::string(), name))
        return;
    const ParamConfigPtr source = ParamConfigLoader::LoadParamConfig(m_conns.exp, m_tree.GetItemDataID(selected));
    if (!source)
        return;
    // The owning item comes from the loaded source. If the source belongs to item 7, the name is
    // checked within item 7 and the copy is stored there too.
    const int64_t itemID = source->GetParentID();
    if (NameTaken(itemID, name)) {
        Warn(ConfigExistsText);
        return;
    }
    auto config = boost::dynamic_pointer_cast<ParamConfig>(source->Clone());
    config->SetParentID(itemID);
    config->SetName(name);
    if (!ParamConfigWriter::SaveParamConfig(m_conns.exp, config, 1)) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    AddConfigNode(m_tree.GetParentItem(selected), config);
}

void ExpertLibController::OnRenameConfig()
{
    const LibTreeItem selected = m_tree.GetSelectedItem();
    if (!selected || m_tree.GetItemKind(selected) != EXPLIB_NODE_CONFIG)
        return;
    std::string name;
    if (!m_dialogs.AskConfigName(m_tree.GetItemText(selected), name))
        return;
    const int64_t configID = m_tree.GetItemDataID(selected);
    // The configuration's own name counts as taken: an unchanged name is refused too.
    if (NameTaken(ParamConfigLoader::GetExpLibItemID(m_conns.exp, configID), name)) {
        Warn(ConfigExistsText);
        return;
    }
    if (!ParamConfigWriter::UpdateConfigName(m_conns.exp, configID, name, 1)) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    m_tree.SetItemText(selected, name);
}

void ExpertLibController::OnDeleteConfig()
{
    const LibTreeItem selected = m_tree.GetSelectedItem();
    if (!selected || m_tree.GetItemKind(selected) != EXPLIB_NODE_CONFIG)
        return;
    const int64_t configID = m_tree.GetItemDataID(selected);
    // The default configuration must stay, since the stored default refers to it by ID. If no
    // default can be loaded, nothing is refused on that ground.
    const DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(m_conns.exp);
    if (dfl && dfl->GetParamConfigID() == configID) {
        Warn(DefaultConfigText);
        return;
    }
    // The lambda captures configID by reference, so it has to run before this method returns.
    DeleteAfterQuestion(selected, DeleteConfigText,
                        [&] { return ParamConfigWriter::DeleteConfig(m_conns.exp, configID, 1); });
}

void ExpertLibController::OnDefaultConfig()
{
    const DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(m_conns.exp);
    // The order of the conditions matters: the dialog opens only for a loaded default, the save
    // runs only if the dialog is accepted, and the warning appears only if that save fails.
    if (dfl && m_dialogs.EditDefaultConfig(dfl) && !ParamConfigWriter::SaveDflParamConfig(m_conns.exp, dfl))
        DebugWarner::Warn(SaveFailedWarning);
}

// Builds an item for a chosen machine from a clone of the template item, then replaces its name,
// machine and times before saving.
void ExpertLibController::OnNewExpLibItem()
{
    int64_t macID = -1;
    if (!m_dialogs.ChooseMachine(macID))
        return;
    const MachineItemPtr machine = MacItemLoader::LoadMacItem(m_conns.mac, macID);
    if (!machine)
        return;
    const ExpertLibItemPtr templ = LoadTemplateItem();
    if (!templ)
        return;
    auto item = boost::dynamic_pointer_cast<ExpertLibItem>(templ->Clone());
    DataProperty prop;
    MacItemLoader::GetMacItemProp(m_conns.mac, macID, prop);
    // The second property supplies the name, so at least two must exist; with none or one, the
    // machine's own name is used.
    item->SetName(prop.Count() > 1 ? prop.GetItem(1).GetValue().ToText() : machine->GetName());
    item->SetMacItem(machine);
    // One reading serves both times, so a new item starts with equal creation and modification
    // times.
    const int64_t now = DateHelper::GetTickCount();
    item->SetCreateTime(now);
    item->SetModifyTime(now);
    if (!ExpLibItemWriter::SaveExpLibItem(m_conns.exp, item, 1)) {
        DebugWarner::Warn(SaveFailedWarning);
        return;
    }
    // The node is built after the save because it takes the item's ID, and it is initialised from
    // the database before it joins the tree.
    IExpertLibNodePtr node(new ExpertLibNode(item->GetName(), EXPLIB_NODE_ITEM, item->GetID()));
    ExpLibItemLoader::InitExpLibItem(m_conns.exp, node);
    m_tree.SelectItem(m_tree.AppendExpLibItemNode(node, -1));
}

void ExpertLibController::OnDeleteExpLibItem()
{
    const LibTreeItem selected = m_tree.GetSelectedItem();
    if (!selected || m_tree.GetItemKind(selected) != EXPLIB_NODE_ITEM)
        return;
    const int64_t itemID = m_tree.GetItemDataID(selected);
    // Without the reserved machine's item, LoadTemplateItem would find no template and neither
    // configurations nor items could be created.
    if (ExpLibItemLoader::GetMacIDByExpLibItem(m_conns.exp, itemID) == MacItemLoader::GetReserverdMacItem(m_conns.mac)) {
        Warn(ReservedItemText);
        return;
    }
    // The item that holds the default configuration is protected too: with the default in item 12,
    // deleting 12 is refused while 13 goes on to the question.
    const DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(m_conns.exp);
    if (dfl && dfl->GetExpLibItemID() == itemID) {
        Warn(DefaultItemText);
        return;
    }
    DeleteAfterQuestion(selected, DeleteItemText,
                        [&] { return ExpLibItemWriter::DeleteExpLibItem(m_conns.exp, itemID, 1); });
}

void ExpertLibController::OnImportExpLibItem() { ExpertLibExchange::ImportExpertLibItem(m_tree, Host(), m_conns); }

// As with import, the selection is not checked here; the tree is handed over along with the host
// and the connections.
void ExpertLibController::OnExportExpLibItem() { ExpertLibExchange::ExportExpertLibItem(m_tree, Host(), m_conns); }

} // namespace Quorvant
