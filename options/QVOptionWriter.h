#pragma once
// Writes the options file in the layout QVOptionLoader reads.
#include "options/QVOptionInfo.h"

#include <filesystem>

namespace Quorvant {

class QVOptionWriter {
public:
    // Writes every group of options to path, all or nothing: a failed save leaves the file as
    // it was and answers false. Reals are written in the "C" locale with the shortest text
    // that reads back as the same number.
    static bool SaveQVOption(const QVOptionInfo& options, const std::filesystem::path& path);
    static bool SaveQVOption(const QVOptionInfoPtr& options, const std::filesystem::path& path);
};

} // namespace Quorvant
