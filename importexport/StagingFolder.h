#pragma once
// A folder of a unique name (mkdtemp) made inside a parent folder for the time of one backup
// or recovery step; deleted with its contents when the object goes, unless Keep was called.
#include <filesystem>
#include <string>

namespace Quorvant {

class StagingFolder {
public:
    // Makes "<parent>/<prefix>XXXXXX"; raises std::runtime_error naming the parent when it
    // cannot be made.
    StagingFolder(const std::filesystem::path& parent, const std::string& prefix);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Deletes the folder now; true when it is gone.
    bool Remove();
    // The folder stays when the object goes.
    void Keep() { m_keep = true; }

private:
    std::filesystem::path m_path;
    bool m_keep = false;
};

} // namespace Quorvant
