/*
 * Ties the name of each exchange database to the library template it is copied from, asking
 * QvFileHelper for the template's path at each call.
 */
#include "importexport/ExchangeFiles.h"

#include "basedata/QvFileHelper.h"

namespace Quorvant {

ExchangeFile::Entry ExpLibExchangeFile::MachineEntry() { return {"MachineLib.db", QvFileHelper::GetMacLibTplDBPath()}; }
ExchangeFile::Entry ExpLibExchangeFile::ItemEntry() { return {"ExpertLib.db", QvFileHelper::GetExpLibTplDBPath()}; }

ExchangeFile::Entry MatExchangeFile::MaterialEntry() { return {"MaterialLib.db", QvFileHelper::GetMatLibTplDBPath()}; }

} // namespace Quorvant
