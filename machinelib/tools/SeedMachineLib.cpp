// qv-seed-maclib --installation DIR --package FILE [--reserved-only] <database>
// Writes the reserved machine (and, without --reserved-only, the sample machine cloned from
// it) with the driver package file into a machine-library database keyed with the
// installation's database key. A database that holds a reserved machine already is left as it is.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MacItemWriter.h"
#include "machinelib/SampleMachine.h"
#include "utility/PathHelper.h"
#include "utility/RandomGen.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace Quorvant;

// Takes the arguments, the package file and the database in that order, so wrong usage or an
// unreadable package ends the run before a connection is opened. The exit code is 2 for wrong
// usage, 1 for a failed read, save or exception, and 0 when the machines are written or a reserved
// machine was already there.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool reservedOnly = false;
    std::string package;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option with a value counts only if another argument follows. With "lib.db --package"
        // the last word falls through to rest, which then holds two entries, and the usage text is
        // shown. The product path is set during parsing, so it is in place before ConnectDB
        // wherever the option stands.
        if (args[i] == "--installation" && i + 1 < args.size())
            QvFolderHelper::SetProductPath(args[++i]);
        else if (args[i] == "--package" && i + 1 < args.size())
            package = args[++i];
        else if (args[i] == "--reserved-only")
            reservedOnly = true;
        else
            rest.push_back(args[i]);
    }
    if (rest.size() != 1 || package.empty()) {
        std::fprintf(stderr, "usage: qv-seed-maclib --installation DIR --package FILE [--reserved-only] <database>\n");
        return 2;
    }
    RandomGen::Initialize(RandomGen::MixedSeed());
    auto driver = DriverDataPtr(new DriverData);
    driver->SetDriName(PathHelper::GetFileName(package));
    DriverData::Bytes bytes;
    if (!DriverPackage::ReadFile(package, bytes)) {
        std::fprintf(stderr, "qv-seed-maclib: the package %s cannot be read\n", package.c_str());
        return 1;
    }
    driver->SetDriData(std::move(bytes));
    try {
        auto conn = DataBaseMgr::ConnectDB(rest[0]);
        // The loader gives -1 when there is no reserved machine; any other id ends the run before
        // anything is written.
        if (MacItemLoader::GetReserverdMacItem(conn) != -1)
            return 0;
        MachineItemPtr reserved = SampleMachine::MakeReserved(driver);
        MachineItemPtr sample = SampleMachine::MakeSample(reserved);
        bool saved = MacItemWriter::SaveMacItem(conn, reserved, 1, 1);
        // The sample is tried only after the reserved machine was saved, and saved then holds the
        // result of the second write.
        if (saved && !reservedOnly)
            saved = MacItemWriter::SaveMacItem(conn, sample, 1, 1);
        conn->CloseConnection();
        if (!saved) {
            std::fprintf(stderr, "qv-seed-maclib: the machines cannot be written into %s\n", rest[0].c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qv-seed-maclib: %s: %s\n", rest[0].c_str(), e.what());
        return 1;
    }
    return 0;
}
