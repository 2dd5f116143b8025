#include "testsupport/TempInstallation.h"

#include "testsupport/TestPaths.h"

namespace Quorvant::Testing {

TempInstallation::TempInstallation()
{
    namespace fs = std::filesystem;
    const fs::path bin = BinDir();
    for (const char* d : {"Data", "Option", "Cache", "Journal", "Help", "Resource"}) {
        const fs::path src = bin / d;
        if (fs::exists(src))
            fs::copy(src, Root() / d, fs::copy_options::recursive);
        else
            fs::create_directories(Root() / d);
    }
    // A fresh installation holds no part, sheet or task of the developer's own runs.
    for (const char* d : {"Part", "Sheet", "Task"}) {
        fs::remove_all(DataDir() / d);
        fs::create_directories(DataDir() / d);
    }
}

} // namespace Quorvant::Testing
