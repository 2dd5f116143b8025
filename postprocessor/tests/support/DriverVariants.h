#pragma once
// The folder of a test driver package: the sample driver's sources (its DriFacade.py also as
// sample_facade.py for overlays to build on), the row helper, then the variant's files from
// postprocessor/tests/fixtures/drivers/<name> over them. "sample" is the sample as it is;
// "no_module" lacks DriFacade.py.
#include "testsupport/TestPaths.h"

#include <filesystem>
#include <string>

namespace Quorvant::Testing {

inline std::filesystem::path DriverFixtures() { return SourceDir() / "postprocessor/tests/fixtures/drivers"; }

inline void FillDriverVariant(const std::filesystem::path& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path sample = SourceDir() / "machinelib/driver/sample";
    for (const auto& e : fs::directory_iterator(sample))
        if (e.is_regular_file())
            fs::copy_file(e.path(), folder / e.path().filename());
    fs::copy_file(sample / "DriFacade.py", folder / "sample_facade.py");
    fs::copy_file(DriverFixtures() / "rows.py", folder / "rows.py");
    if (name == "no_module")
        fs::remove(folder / "DriFacade.py");
    else if (fs::exists(DriverFixtures() / name))
        for (const auto& e : fs::directory_iterator(DriverFixtures() / name))
            fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing);
}

} // namespace Quorvant::Testing
