#pragma once
// Reads a picture file that the user chose into the bytes a static picture stores: the whole
// file, never cut off.
#include "basedata/ImgData.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class PictureFileReader {
public:
    // The largest picture file taken, 4 MiB.
    static constexpr int64_t MaxBytes = 4 * 1024 * 1024;

    // The whole content of the regular file at `path` as a new ImgData with the extension
    // (without its dot). Null when the file cannot be opened or read, is empty, or holds more
    // than MaxBytes.
    static ImgDataPtr Read(const std::string& path, const std::string& ext);
    // The extension of the file name without its dot; empty when it has none.
    static std::string ExtensionOf(const std::string& path);
};

} // namespace Quorvant
