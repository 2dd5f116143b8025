/*
 * Brings an object back from an archive: Unpack fills a temporary staging folder and the
 * manifest's ids, OpenEntry opens the databases, and the library loaders look the object up by
 * those ids. The connections are closed before the result is returned. Standard exceptions are
 * logged and turned into an empty pointer, like the other failures.
 */
#include "importexport/ImportManager.h"

#include "expertlib/ExpLibItemLoader.h"
#include "importexport/ExchangeFiles.h"
#include "importexport/StagingFolder.h"
#include "machinelib/MacItemLoader.h"
#include "materiallib/MatLibLoader.h"

#include <exception>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// Accepts an empty pointer, since one OpenEntry can fail while the other has left a connection
// open.
void Close(const ExchangeFile::DBConnectPtr& conn)
{
    if (conn)
        conn->CloseConnection();
}

} // namespace

ExpertLibItemPtr ImportManager::ImportExpLibItem(const std::string& path)
{
    try {
        StagingFolder folder(fs::temp_directory_path(), "qv-explib-");
        ExchangeFile::IdMap ids;
        if (!ExchangeFile::Unpack(path, ExpLibExchangeFile::Kind, ExpLibExchangeFile::IdNames(),
                                  ExpLibExchangeFile::Entries(), folder.Path(), ids))
            return ExpertLibItemPtr();
        // Unpack has required every name of IdNames, so operator[] finds both ids here and does
        // not insert a zero.
        const int64_t macID = ids[ExpLibExchangeFile::MachineIdName];
        const int64_t itemID = ids[ExpLibExchangeFile::ItemIdName];
        ExchangeFile::DBConnectPtr mac = ExchangeFile::OpenEntry(path, folder.Path(), ExpLibExchangeFile::MachineEntry());
        ExchangeFile::DBConnectPtr exp = ExchangeFile::OpenEntry(path, folder.Path(), ExpLibExchangeFile::ItemEntry());
        ExpertLibItemPtr item;
        if (mac && exp) {
            // The databases must agree with the manifest: with macID 7 and itemID 12,
            // MachineLib.db must hold machine 7 and ExpertLib.db must give 7 as the machine of
            // item 12.
            MachineItemPtr machine = MacItemLoader::LoadMacItem(mac, macID);
            if (!machine)
                ExchangeFile::Fail(path, "MachineLib.db holds no machine of the manifest's id.");
            else if (ExpLibItemLoader::GetMacIDByExpLibItem(exp, itemID) != macID)
                ExchangeFile::Fail(path, "ExpertLib.db holds no item of the manifest's id for its machine.");
            else {
                item = ExpLibItemLoader::LoadExpLibItemEx(exp, itemID, EXPLIB_ITEM_LOAD_CONFIGS, machine);
                // An item without its configuration list is dropped, so the caller gets a full
                // item or none.
                if (item && !item->GetParamConfigList()) {
                    ExchangeFile::Fail(path, "ExpertLib.db: the item's configurations cannot be read.");
                    item.reset();
                }
            }
        }
        Close(mac);
        Close(exp);
        if (item)
            item->GetMacItem()->IsReserved(0);
        return item;
    } catch (const std::exception& e) {
        ExchangeFile::Fail(path, e.what());
        return ExpertLibItemPtr();
    }
}

MaterialPtr ImportManager::ImportMat(const std::string& path)
{
    try {
        StagingFolder folder(fs::temp_directory_path(), "qv-matlib-");
        ExchangeFile::IdMap ids;
        if (!ExchangeFile::Unpack(path, MatExchangeFile::Kind, MatExchangeFile::IdNames(), MatExchangeFile::Entries(),
                                  folder.Path(), ids))
            return MaterialPtr();
        ExchangeFile::DBConnectPtr conn = ExchangeFile::OpenEntry(path, folder.Path(), MatExchangeFile::MaterialEntry());
        MaterialPtr material;
        if (conn) {
            // The whole list is loaded and one material picked by the manifest's id; a null list
            // counts as not found.
            const MaterialListPtr all = MatLibLoader::LoadAllMat(conn, 0);
            material = all ? all->GetItemByID(ids[MatExchangeFile::MaterialIdName]) : MaterialPtr();
            conn->CloseConnection();
            if (!material)
                ExchangeFile::Fail(path, "MaterialLib.db holds no material of the manifest's id.");
        }
        return material;
    } catch (const std::exception& e) {
        ExchangeFile::Fail(path, e.what());
        return MaterialPtr();
    }
}

} // namespace Quorvant
