#pragma once
// The key of every database of the installation, templates included. It is a setting of the
// installation, Option/Database.key (see DatabaseKeyFile.h), which the template maker reads
// as well; without the file the build's default key is used. The key is never written to a
// log, a message or an error text.
#include <filesystem>
#include <string>

namespace Quorvant {

class DatabaseKey {
public:
    // Option/Database.key of the installation.
    static std::filesystem::path SettingPath();
    // The key of the setting file; the build's default when the file is missing or empty.
    static std::string Get();
    // The build's default key.
    static std::string Default();
};

} // namespace Quorvant
