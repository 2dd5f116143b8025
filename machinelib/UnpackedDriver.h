#pragma once
// The folder into which one driver package was unpacked, below the installation's Cache
// folder. It belongs to the handle: the folder and everything in it are removed when the
// handle is destroyed.
#include <filesystem>

namespace Quorvant {

class UnpackedDriver {
public:
    explicit UnpackedDriver(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    ~UnpackedDriver();
    UnpackedDriver(const UnpackedDriver&) = delete;
    UnpackedDriver& operator=(const UnpackedDriver&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace Quorvant
