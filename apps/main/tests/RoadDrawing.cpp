/*
 * Builds the test plate as DXF text in memory and writes it to the file in one go. Each shape adds
 * one entity on layer 0, and Text wraps them all in a single ENTITIES section.
 */
#include "main/tests/RoadDrawing.h"

#include <fstream>
#include <locale>
#include <sstream>

namespace Quorvant::Testing {

namespace {

class DrawingText {
public:
    // The classic locale keeps a decimal point and no digit grouping, whatever the global locale
    // is.
    DrawingText() { m_out.imbue(std::locale::classic()); }

    void Line(double x0, double y0, double x1, double y1)
    {
        Entity("LINE");
        Point(10, x0, y0);
        Point(11, x1, y1);
    }
    void Circle(double x, double y, double r)
    {
        Entity("CIRCLE");
        Point(10, x, y);
        Pair(40, r);
    }
    // Counter-clockwise from a0 to a1 (degrees).
    void Arc(double x, double y, double r, double a0, double a1)
    {
        Entity("ARC");
        Point(10, x, y);
        Pair(40, r);
        Pair(50, a0);
        Pair(51, a1);
    }
    std::string Text() const { return "0\nSECTION\n2\nENTITIES\n" + m_out.str() + "0\nENDSEC\n0\nEOF\n"; }

private:
    void Entity(const char* kind) { m_out << "0\n" << kind << "\n8\n0\n"; }
    // A point's y and z codes follow from its x code: 10 gives 20 and 30, 11 gives 21 and 31. z is
    // always 0.
    void Point(int code, double x, double y) { m_out << code << '\n' << x << '\n' << code + 10 << '\n' << y << '\n' << code + 20 << "\n0\n"; }
    void Pair(int code, double value) { m_out << code << '\n' << value << '\n'; }

    std::ostringstream m_out;
};

} // namespace

bool RoadDrawing::Write(const std::filesystem::path& file)
{
    DrawingText d;
    d.Line(0, 0, Width, 0);
    d.Line(Width, 0, Width, Height);
    d.Line(Width, Height, 0, Height);
    d.Line(0, Height, 0, 0);
    d.Circle(50, 50, HoleRadius);
    // The slot: two straight sides and two half circles of radius 10.
    d.Line(120, 40, 160, 40);
    // From 270 through 0 to 90 degrees the arc bulges right, from (160, 40) to (160, 60), joining
    // both sides.
    d.Arc(160, 50, 10, 270, 90);
    d.Line(160, 60, 120, 60);
    d.Arc(120, 50, 10, 90, 270);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << d.Text();
    return static_cast<bool>(out.flush());
}

} // namespace Quorvant::Testing
