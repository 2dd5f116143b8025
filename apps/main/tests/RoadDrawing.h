#pragma once
// The drawing of the main road: a 200 x 100 plate with a round hole of radius 15 and a slot
// 60 long and 20 wide, written as a plain ASCII drawing (lines, a circle and two arcs).
#include <filesystem>

namespace Quorvant::Testing {

class RoadDrawing {
public:
    static constexpr double Width = 200;
    static constexpr double Height = 100;
    static constexpr double HoleRadius = 15;
    static constexpr int LoopCount = 3;

    // Writes the drawing into the file (replaced); false when it cannot be written.
    static bool Write(const std::filesystem::path& file);
};

} // namespace Quorvant::Testing
