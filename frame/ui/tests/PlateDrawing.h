#pragma once
// Test-only: the DXF of a 300 x 100 plate with a round hole (r 20 at 80, 50) and a slot
// (from 200 to 240 along y 50, 20 wide), written where the test says: three loops.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Quorvant::Testing {

inline void WritePlateDrawing(const std::filesystem::path& file)
{
    std::ostringstream entities;
    auto line = [&](double x1, double y1, double x2, double y2) {
        entities << "0\nLINE\n8\n0\n10\n" << x1 << "\n20\n" << y1 << "\n30\n0\n11\n" << x2 << "\n21\n" << y2
                 << "\n31\n0\n";
    };
    auto arc = [&](double x, double y, double r, double from, double to) {
        entities << "0\nARC\n8\n0\n10\n" << x << "\n20\n" << y << "\n30\n0\n40\n" << r << "\n50\n" << from << "\n51\n"
                 << to << "\n";
    };
    line(0, 0, 300, 0);
    line(300, 0, 300, 100);
    line(300, 100, 0, 100);
    line(0, 100, 0, 0);
    entities << "0\nCIRCLE\n8\n0\n10\n80\n20\n50\n30\n0\n40\n20\n";
    line(200, 40, 240, 40);
    arc(240, 50, 10, 270, 90);
    line(240, 60, 200, 60);
    arc(200, 50, 10, 90, 270);
    std::ofstream(file) << "0\nSECTION\n2\nENTITIES\n" << entities.str() << "0\nENDSEC\n0\nEOF\n";
}

} // namespace Quorvant::Testing
