#pragma once
// Writes the report design configuration into its groups of the options file, keeping every
// other group of the file as it stands; the file is replaced whole or not at all.
#include "reportconfig/TplDesignConfig.h"

#include <filesystem>

namespace Quorvant {

class TplDesignConfigWriter {
public:
    static bool SaveTplDesignConfig(const TplDesignConfig& config, const std::filesystem::path& path);
};

} // namespace Quorvant
