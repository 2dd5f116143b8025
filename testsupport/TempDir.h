#pragma once
#include <filesystem>

namespace Quorvant::Testing {

// A folder with a unique name under the system's temporary folder (or under `parent`), removed
// with its content when the object goes.
class TempDir {
public:
    TempDir();
    explicit TempDir(const std::filesystem::path& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return m_path / rel; }

private:
    std::filesystem::path m_path;
};

} // namespace Quorvant::Testing
