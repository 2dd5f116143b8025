#pragma once
#include "testsupport/TempDir.h"

#include <filesystem>

namespace Quorvant::Testing {

// A private copy of the default installation in a temporary folder: the installation
// folders, the template databases, the shared databases and the default files of the
// build, so that a test may change any of them freely.
class TempInstallation {
public:
    TempInstallation();

    const std::filesystem::path& Root() const { return m_dir.Path(); }
    std::filesystem::path DataDir() const { return Root() / "Data"; }
    std::filesystem::path TemplateDir() const { return Root() / "Data" / "DbTemplate"; }

private:
    TempDir m_dir;
};

} // namespace Quorvant::Testing
