// qv-seed-matlib --installation DIR <database>
// Writes the sample materials, their thicknesses and sheet sizes and the default sheet size
// into the material-library database, keyed with the installation's database key (see
// MatLibSeed). A library that holds a material already is left as it is.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "materiallib/MatLibSeed.h"
#include "utility/RandomGen.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace Quorvant;

int main(int argc, char** argv)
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
        std::fprintf(stderr, "usage: qv-seed-matlib --installation DIR <database>\n");
        return 2;
    }
    RandomGen::Initialize(RandomGen::MixedSeed());
    try {
        auto lib = DataBaseMgr::ConnectDB(rest[0]);
        const bool seeded = MatLibSeed::Seed(lib);
        lib->CloseConnection();
        if (!seeded) {
            std::fprintf(stderr, "qv-seed-matlib: the library cannot be written into %s (see the event log)\n",
                         rest[0].c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qv-seed-matlib: %s: %s\n", rest[0].c_str(), e.what());
        return 1;
    }
    return 0;
}
