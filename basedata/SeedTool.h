#pragma once
// The command line of the build's seed tools: "<tool> --installation DIR <database>". The
// database is opened with the installation's key and handed to seed, which writes the
// library's sample contents. 0 when seeded, 1 when the write or the database failed, 2 for
// a wrong command line.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "utility/RandomGen.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace Quorvant::SeedTool {

inline int Run(int argc, char** argv, const char* tool,
               const std::function<bool(const boost::shared_ptr<DBConnect>&)>& seed)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--installation" && i + 1 < args.size())
            QvFolderHelper::SetProductPath(args[++i]);
        else
            rest.push_back(args[i]);
    }
    if (rest.size() != 1) {
        std::fprintf(stderr, "usage: %s --installation DIR <database>\n", tool);
        return 2;
    }
    RandomGen::Initialize(RandomGen::MixedSeed());
    try {
        auto lib = DataBaseMgr::ConnectDB(rest[0]);
        const bool seeded = seed(lib);
        lib->CloseConnection();
        if (!seeded) {
            std::fprintf(stderr, "%s: the library cannot be written into %s (see the event log)\n", tool,
                         rest[0].c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s: %s\n", tool, rest[0].c_str(), e.what());
        return 1;
    }
    return 0;
}

} // namespace Quorvant::SeedTool
