/*
 * Creates the folder with mkdtemp, which writes the unique name over the X characters of pattern
 * in place.
 */
#include "testsupport/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Quorvant::Testing {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent)
{
    std::string pattern = (parent / "qvtest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Failures go into ec, since an exception leaving a destructor would end the process.
    std::filesystem::remove_all(m_path, ec);
}

} // namespace Quorvant::Testing
