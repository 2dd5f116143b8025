// qv-seed-explib --installation DIR --maclib FILE <database>
// Writes one expert library item per machine of the machine-library database FILE into the
// expert-library database, both keyed with the installation's database key (see ExpLibSeed).
// A library that holds an item already is left as it is.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "expertlib/ExpLibSeed.h"
#include "utility/RandomGen.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace Quorvant;

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string macLib;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--installation" && i + 1 < args.size())
            QvFolderHelper::SetProductPath(args[++i]);
        else if (args[i] == "--maclib" && i + 1 < args.size())
            macLib = args[++i];
        else
            rest.push_back(args[i]);
    }
    if (rest.size() != 1 || macLib.empty()) {
        std::fprintf(stderr, "usage: qv-seed-explib --installation DIR --maclib FILE <database>\n");
        return 2;
    }
    RandomGen::Initialize(RandomGen::MixedSeed());
    try {
        auto mac = DataBaseMgr::ConnectDB(macLib);
        auto exp = DataBaseMgr::ConnectDB(rest[0]);
        const bool seeded = ExpLibSeed::Seed(exp, mac);
        exp->CloseConnection();
        mac->CloseConnection();
        if (!seeded) {
            std::fprintf(stderr, "qv-seed-explib: the library cannot be written into %s (see the event log)\n",
                         rest[0].c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qv-seed-explib: %s: %s\n", rest[0].c_str(), e.what());
        return 1;
    }
    return 0;
}
