#pragma once
// The key that enciphers every driver package: a setting of the installation,
// Option/DriverPackage.key (its first line), read by the machine library when it checks a
// package and by the NC post-processor when it runs one, both through Get. Without the file
// the build's default is used. The key is never written to a log, a message or an error text.
#include <filesystem>
#include <string>

namespace Quorvant {

class DriverPackageKey {
public:
    // Option/DriverPackage.key of the installation.
    static std::filesystem::path SettingPath();
    // The key of the setting file; the build's default when the file is missing or empty.
    static std::string Get();
    // The build's default key.
    static std::string Default();
};

} // namespace Quorvant
