/*
 * Turns an object in memory into one archive by way of a temporary staging folder: CreateEntry
 * makes the template copies, the library writers fill them, the connections are closed, and
 * ExchangeFile::Pack gets the folder with the object's ids. Both exports keep this order, and Pack
 * is reached only when the writers have reported success. Failures, standard exceptions included,
 * end as a 0 and a line logged through ExchangeFile::Fail.
 */
#include "importexport/ExportManager.h"

#include "expertlib/ExpLibItemWriter.h"
#include "importexport/ExchangeFiles.h"
#include "importexport/StagingFolder.h"
#include "machinelib/MacItemWriter.h"
#include "materiallib/MatLibWriter.h"

#include <exception>

namespace Quorvant {

namespace fs = std::filesystem;

int ExportManager::ExportExpLibItem(const ExpertLibItemPtr& item, const std::string& path)
{
    // The machine is tested here because its id is read further down without another test.
    if (!item || !item->GetMacItem() || !item->GetParamConfigList()) {
        ExchangeFile::Fail(path, "no expert library item with its machine and configurations to export.");
        return 0;
    }
    try {
        // Declared before the connections, so it is destroyed after them.
        StagingFolder folder(fs::temp_directory_path(), "qv-explib-");
        ExchangeFile::DBConnectPtr mac = ExchangeFile::CreateEntry(folder.Path(), ExpLibExchangeFile::MachineEntry());
        ExchangeFile::DBConnectPtr exp = ExchangeFile::CreateEntry(folder.Path(), ExpLibExchangeFile::ItemEntry());
        // The && chain stops at the first failure, so neither writer is given an empty connection;
        // both connections are still closed below, before Pack reads the files.
        const bool written = mac && exp && MacItemWriter::SaveMacItem(mac, item->GetMacItem(), 1, 1) &&
                             ExpLibItemWriter::SaveExpLibItem(exp, item, 1);
        if (mac)
            mac->CloseConnection();
        if (exp)
            exp->CloseConnection();
        if (!written) {
            ExchangeFile::Fail(path, "the item cannot be written to the exchange file.");
            return 0;
        }
        const ExchangeFile::IdMap ids{{ExpLibExchangeFile::MachineIdName, item->GetMacItem()->GetID()},
                                      {ExpLibExchangeFile::ItemIdName, item->GetID()}};
        return ExchangeFile::Pack(folder.Path(), ExpLibExchangeFile::Kind, ids, ExpLibExchangeFile::Entries(), path) ? 1
                                                                                                                    : 0;
    } catch (const std::exception& e) {
        ExchangeFile::Fail(path, e.what());
        return 0;
    }
}

int ExportManager::ExportMat(const MaterialPtr& material, const std::string& path)
{
    if (!material) {
        ExchangeFile::Fail(path, "no material to export.");
        return 0;
    }
    try {
        StagingFolder folder(fs::temp_directory_path(), "qv-matlib-");
        ExchangeFile::DBConnectPtr conn = ExchangeFile::CreateEntry(folder.Path(), MatExchangeFile::MaterialEntry());
        // An empty conn makes this false, so a failed CreateEntry logs two lines: its own reason,
        // then the one below.
        const bool written = conn && MatLibWriter::SaveMat(conn, material, 1, 1, 1);
        if (conn)
            conn->CloseConnection();
        if (!written) {
            ExchangeFile::Fail(path, "the material cannot be written to the exchange file.");
            return 0;
        }
        return ExchangeFile::Pack(folder.Path(), MatExchangeFile::Kind, {{MatExchangeFile::MaterialIdName, material->GetID()}},
                                  MatExchangeFile::Entries(), path)
                   ? 1
                   : 0;
    } catch (const std::exception& e) {
        ExchangeFile::Fail(path, e.what());
        return 0;
    }
}

} // namespace Quorvant
