#pragma once
// Reads the report design configuration from its groups of the options file
// (TplTemplateParam, TplDisplayParam, TplEditParam), by the options file's rules.
#include "reportconfig/TplDesignConfig.h"

#include <filesystem>

namespace Quorvant {

class TplDesignConfigLoader {
public:
    // A missing file, group or value gives the default of what is missing; a file that does
    // not parse gives every default and a warning in the event log, a value that cannot be
    // read its default and a warning. The file is never changed. warn = 0 keeps the
    // warnings out of the log.
    static TplDesignConfigPtr LoadTplDesignConfig(const std::filesystem::path& path, int warn = 1);
};

} // namespace Quorvant
