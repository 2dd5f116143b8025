#pragma once
// The layouts of the library exchange files.
//
// An expert library exchange file (".QVExpLib"): the frame of ExchangeFile with
// kind "ExpLibItem", the ids "macID" and "itemID", and the two databases "MachineLib.db" and
// "ExpertLib.db", copies of the machine and expert library templates.
#include "importexport/ExchangeFile.h"

#include <string>
#include <vector>

namespace Quorvant {

struct ExpLibExchangeFile {
    static constexpr const char* Kind = "ExpLibItem";
    static constexpr const char* MachineIdName = "macID";
    static constexpr const char* ItemIdName = "itemID";

    static ExchangeFile::Entry MachineEntry();
    static ExchangeFile::Entry ItemEntry();
    static std::vector<ExchangeFile::Entry> Entries() { return {MachineEntry(), ItemEntry()}; }
    static std::vector<std::string> IdNames() { return {MachineIdName, ItemIdName}; }
};

// The layout of a material exchange file (".QVMatLib"): kind "Material", the id "matID", and
// one database "MaterialLib.db", a copy of the material library template.
struct MatExchangeFile {
    static constexpr const char* Kind = "Material";
    static constexpr const char* MaterialIdName = "matID";

    static ExchangeFile::Entry MaterialEntry();
    static std::vector<ExchangeFile::Entry> Entries() { return {MaterialEntry()}; }
    static std::vector<std::string> IdNames() { return {MaterialIdName}; }
};

} // namespace Quorvant
