#pragma once
// Drawings of many short open lines, written for the tests and benchmarks of the drawing road:
// cols x rows lines one unit long, two units apart, as one array insert of a block of one line
// (a file of about 200 bytes) or as one LINE entity each (40 bytes a line).
#include <filesystem>
#include <fstream>

namespace Quorvant::Testing {

inline void WriteArrayOfLines(std::filesystem::path const& path, int cols, int rows)
{
    std::ofstream(path) << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nL\n70\n0\n10\n0\n20\n0\n30\n0\n"
                           "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n0\nENDBLK\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nL\n10\n0\n20\n0\n30\n0\n70\n"
                        << cols << "\n71\n" << rows << "\n44\n2\n45\n2\n0\nENDSEC\n0\nEOF\n";
}

inline void WriteLinesOneByOne(std::filesystem::path const& path, int cols, int rows)
{
    std::ofstream out(path);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            out << "0\nLINE\n8\n0\n10\n" << 2 * col << "\n20\n" << 2 * row << "\n11\n" << 2 * col + 1 << "\n21\n" << 2 * row
                << "\n";
    out << "0\nENDSEC\n0\nEOF\n";
}

} // namespace Quorvant::Testing
