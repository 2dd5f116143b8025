#pragma once
// Our own SVG drawings (resources/icons/*.svg), built into the frame library by the build
// (frame/EmbedIcons.cmake): the file's name without ".svg" and its text.
#include <cstddef>

namespace Quorvant::OwnIconData {

struct Icon {
    const char* name;
    const char* svg;
};

extern const Icon kIcons[];
extern const std::size_t kCount;

} // namespace Quorvant::OwnIconData
