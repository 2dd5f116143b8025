/*
 * Carries an expert library item and its machine between a file and the two library databases. An
 * import is first settled in memory (ids, names, and the binding of the item to its machine), then
 * confirmed if it brings a driver, then written machine first and item second; the tree is touched
 * last, from what was saved. An export goes the other way: the selected item's id leads to its
 * machine, both are loaded and handed to the file writer. No state is kept between calls, so every
 * call reads the databases afresh.
 */
#include "views/ExpertLibExchange.h"

#include "views/KbText.h"
#include "views/MakeUniqueName.h"

#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ExpertLibNode.h"
#include "expertlib/NcGenerationRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ToolAssignmentRule.h"
#include "importexport/ExportManager.h"
#include "importexport/ImportManager.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MacItemWriter.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

namespace {


// Item 1 of a row is taken as the name for both the machine rows and the expert item rows, so the
// two loaders must keep the name at that position.
std::vector<std::string> NamesOf(const std::vector<DataProperty>& rows)
{
    std::vector<std::string> names;
    for (const DataProperty& row : rows)
        names.push_back(row.GetItem(1).GetValue().ToText());
    return names;
}

// Moves the tool condition values and NC values of every configuration from the types of one
// machine to those of another, position by position.
void RepointValues(const ExpertLibItemPtr& item, const MachineItemPtr& from, const MachineItemPtr& to)
{
    if (!item->GetParamConfigList())
        return;
    for (const ParamConfigPtr& config : *item->GetParamConfigList()) {
        if (!config)
            continue;
        // The cast gives an empty pointer when the configuration has no tool rule; the NC part
        // below is still handled then.
        auto tool = boost::dynamic_pointer_cast<ToolAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_TOOL));
        if (tool && tool->GetToolInstanceList())
            for (const ToolInstancePtr& instance : *tool->GetToolInstanceList())
                if (instance && instance->GetCondValList())
                    instance->GetCondValList()->ReplaceCondType(from->GetCondTypeList(), to->GetCondTypeList());
        auto nc = boost::dynamic_pointer_cast<NcGenerationRule>(config->GetItemByType(PARAMCONFIG_ITEM_NC));
        if (nc && nc->GetNCConfigVal())
            nc->GetNCConfigVal()->ReplaceNCConfigType(from->GetNCConfigTypeList(), to->GetNCConfigTypeList());
    }
}

// Whether the item or one of its configurations has an id stored here: saving it as it is
// would replace the local configuration's rows.
bool ItemIdsTaken(const ExpertLibItemPtr& item, const LibConnections& conns)
{
    // -1 is the loader's answer for an id that has no row, so any other value means the id is
    // taken.
    if (ExpLibItemLoader::GetMacIDByExpLibItem(conns.exp, item->GetID()) != -1)
        return true;
    if (item->GetParamConfigList())
        for (const ParamConfigPtr& config : *item->GetParamConfigList())
            if (config && ParamConfigLoader::GetExpLibItemID(conns.exp, config->GetID()) != -1)
                return true;
    return false;
}

bool HasDriver(const MachineItemPtr& machine)
{
    const MachineParamPtr param = machine->GetMacParam();
    return param && param->GetDriverData() && param->GetDriverData()->GetDriSize() > 0;
}

std::string Formatted(int textID, const std::string& value)
{
    // Only the first "%s" is replaced, and the value goes in as plain text, so a percent sign in a
    // machine name is not interpreted. A text without the placeholder comes back unchanged.
    std::string text = KbText::Get(textID);
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace

ExpertLibItemPtr ExpertLibExchange::AddImportedItem(const ExpertLibItemPtr& imported, ILibViewHost& host,
                                                    const LibConnections& conns)
{
    if (!imported || !imported->GetMacItem())
        return ExpertLibItemPtr();
    // Both name lists are read before anything is saved, so the new entries cannot clash with
    // themselves.
    std::vector<DataProperty> macRows;
    MacItemLoader::GetMacItemPropList(conns.mac, macRows, 1, 1);
    const std::vector<std::string> macNames = NamesOf(macRows);
    const std::vector<std::string> itemNames =
        NamesOf(ExpLibItemLoader::GetExpLibItemInfoList(conns.exp, conns.mac, 1));

    // The machine from the file is kept beside the one to be saved, because RepointValues needs
    // its type lists as the source of the replacement.
    const MachineItemPtr importedMac = imported->GetMacItem();
    MachineItemPtr machine = importedMac;
    const bool machineCloned = static_cast<bool>(MacItemLoader::LoadMacItem(conns.mac, importedMac->GetID()));
    if (machineCloned)
        machine = boost::dynamic_pointer_cast<MachineItem>(importedMac->Clone());
    machine->IsReserved(0);

    ExpertLibItemPtr item = imported;
    const bool itemCloned = ItemIdsTaken(imported, conns);
    if (itemCloned)
        item = boost::dynamic_pointer_cast<ExpertLibItem>(imported->Clone());
    item->SetMacItem(machine);
    // Whenever the machine is a clone the values must follow it, whether or not the item is.
    if (itemCloned || machineCloned)
        RepointValues(item, importedMac, machine);

    // The new name is taken only when MakeUniqueName returns true; otherwise the present one
    // stays. This comes before the driver question so that the box names the machine as it will be
    // saved.
    std::string name;
    if (MakeUniqueName(macNames, machine->GetName(), name))
        machine->SetName(name);
    if (MakeUniqueName(itemNames, item->GetName(), name))
        item->SetName(name);

    // A driver package is a script that runs at the next NC generation: only on the user's word.
    if (HasDriver(machine) &&
        host.ShowBox(Formatted(DriverQuestionText, machine->GetName()), BoxYesNo | BoxIconWarning) != AnswerYes)
        return ExpertLibItemPtr();

    // Nothing has been written up to here, so a No to the driver question needs no cleanup. If the
    // machine fails to save, the item library is still untouched.
    if (!MacItemWriter::SaveMacItem(conns.mac, machine, 1, 1)) {
        DebugWarner::Warn(ImportNotSavedCode);
        return ExpertLibItemPtr();
    }
    if (!ExpLibItemWriter::SaveExpLibItem(conns.exp, item, 1)) {
        // The two libraries are two databases: take the machine back out, so that no half
        // import stays behind.
        MacItemWriter::DeleteMacItem(conns.mac, machine->GetID(), 1);
        DebugWarner::Warn(ImportNotSavedCode);
        return ExpertLibItemPtr();
    }
    return item;
}

bool ExpertLibExchange::ImportExpertLibItem(IExpertLibTree& tree, ILibViewHost& host, const LibConnections& conns)
{
    const std::string path = host.ChooseOpenFile(KbText::Get(DefaultExtText), KbText::Get(FilterText));
    if (path.empty())
        return false;
    // An unreadable result, a refused driver and a failed save all come back as an empty item, and
    // the tree then stays as it was.
    const ExpertLibItemPtr item = AddImportedItem(ImportManager::ImportExpLibItem(path), host, conns);
    if (!item)
        return false;
    // The node takes the name and id of the item as saved, which can differ from those in the
    // file, and is initialised from the database before it is appended.
    IExpertLibNodePtr node(new ExpertLibNode(item->GetName(), EXPLIB_NODE_ITEM, item->GetID()));
    ExpLibItemLoader::InitExpLibItem(conns.exp, node);
    const LibTreeItem added = tree.AppendExpLibItemNode(node, -1);
    tree.SelectItem(added);
    tree.SetFocus();
    return true;
}

bool ExpertLibExchange::ExportExpertLibItem(IExpertLibTree& tree, ILibViewHost& host, const LibConnections& conns)
{
    const LibTreeItem selected = tree.GetSelectedItem();
    if (!selected)
        return false;
    const int64_t itemID = tree.GetItemDataID(selected);
    const int64_t macID = ExpLibItemLoader::GetMacIDByExpLibItem(conns.exp, itemID);
    // The item's machine decides here: an item bound to the reserved machine is refused before the
    // file dialog opens.
    if (macID == MacItemLoader::GetReserverdMacItem(conns.mac)) {
        host.ShowBox(KbText::Get(ReservedText), BoxOk | BoxIconWarning);
        return false;
    }
    const std::string path = host.ChooseSaveFile(KbText::Get(DefaultExtText), KbText::Get(FilterText));
    if (path.empty())
        return false;
    const ExpertLibItemPtr item = ExpLibItemLoader::LoadExpLibItemEx(conns.exp, itemID, EXPLIB_ITEM_LOAD_CONFIGS,
                                                                    MacItemLoader::LoadMacItem(conns.mac, macID));
    if (!ExportManager::ExportExpLibItem(item, path))
        return false;
    host.ShowBox(KbText::Get(ExportedText), BoxOk | BoxIconInformation);
    return true;
}

} // namespace Quorvant
