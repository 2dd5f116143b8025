// qv-pack-driver [--installation DIR] <folder> <package>
// Packs the plain files at the top of the folder into a driver package enciphered with the
// driver-package key setting of the installation (the program's own folder unless given).
#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/DriverPackageKey.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace Quorvant;

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--installation") {
        QvFolderHelper::SetProductPath(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qv-pack-driver [--installation DIR] <folder> <package>\n");
        return 2;
    }
    std::string error;
    if (!DriverPackage::Pack(args[0], args[1], DriverPackageKey::Get(), error)) {
        std::fprintf(stderr, "qv-pack-driver: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
