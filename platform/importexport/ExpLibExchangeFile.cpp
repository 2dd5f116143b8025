/*
 * Supplies two exchange file entries, each pairing a fixed database file name with a path from
 * QvFileHelper.
 */
#include "importexport/ExpLibExchangeFile.h"

#include "basedata/QvFileHelper.h"

namespace Quorvant {

ExchangeFile::Entry ExpLibExchangeFile::MachineEntry() { return {"MachineLib.db", QvFileHelper::GetMacLibTplDBPath()}; }
ExchangeFile::Entry ExpLibExchangeFile::ItemEntry() { return {"ExpertLib.db", QvFileHelper::GetExpLibTplDBPath()}; }

} // namespace Quorvant
