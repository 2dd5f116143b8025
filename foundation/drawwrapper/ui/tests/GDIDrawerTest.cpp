// The system-colour frames of GDIDrawer on a memory DC, pixel by pixel.
#include "drawwrapper/ui/GDIDrawer.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <functional>
#include <string>

namespace Quorvant {
namespace {

// A pixel still in this colour counts as not drawn on.
#define kBack wxColour(255, 0, 255)

// Draws on a 16 x 16 bitmap filled with kBack and returns the picture; the DC's pen and
// brush afterwards are left in `pen` and `brush`.
wxImage Draw(const std::function<void(wxDC&)>& draw, wxPen* pen = nullptr, wxBrush* brush = nullptr)
{
    wxBitmap bitmap(16, 16, 24);
    {
        // The inner block ends the DC's life before the conversion below: a bitmap should not be
        // read while it is still selected into a memory DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kBack));
        dc.Clear();
        draw(dc);
        // Copied while the DC still exists, after the drawing, so a test sees what the drawing
        // left selected.
        if (pen)
            *pen = dc.GetPen();
        if (brush)
            *brush = dc.GetBrush();
    }
    return bitmap.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The picture as rows of letters, one per pixel of (x0, y0)-(x1, y1), from a key of colours.
std::string Map(const wxImage& image, int x0, int y0, int x1, int y1,
                const std::vector<std::pair<char, wxColour>>& key)
{
    // Covers x0 to x1 - 1 and y0 to y1 - 1, with a newline after each row, so a failed comparison
    // prints both pictures as text.
    std::string rows;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Stays '?' for a colour that the key does not hold; the expected maps have no '?', so
            // a stray colour fails the comparison.
            char c = '?';
            // The first entry with the colour wins, so the order of the key decides the letter
            // when two roles share a colour. Canon follows the same order.
            for (const auto& [letter, colour] : key)
                if (At(image, x, y) == colour) {
                    c = letter;
                    break;
                }
            rows += c;
        }
        rows += '\n';
    }
    return rows;
}

// The expected map in the letters Map gives: themes may give two roles the same colour.
std::string Canon(std::string expected, const std::vector<std::pair<char, wxColour>>& key)
{
    // Replaces each letter by the first one in the key with the same colour. With S, H and W in
    // the key in that order, and H and W both white, Map writes H for a white pixel, and a W
    // expected there becomes H too. Characters outside the key, such as the newline, stay as they
    // are.
    for (char& c : expected)
        for (const auto& [letter, colour] : key)
            if (letter == c) {
                for (const auto& [first, same] : key)
                    if (same == colour) {
                        c = first;
                        break;
                    }
                // The letter has been replaced, so the search stops before the new one can be
                // matched again.
                break;
            }
    return expected;
}

wxColour Sys(wxSystemColour c)
{
    return wxSystemSettings::GetColour(c);
}

TEST(GDIDrawer, PensAndBrushesAreMadeOnceInTheSystemColours)
{
    // Compares pointers: two calls must return the same object, not merely equal ones.
    EXPECT_EQ(GDIDrawer::shadowPen(), GDIDrawer::shadowPen());
    EXPECT_EQ(GDIDrawer::dialogBrush(), GDIDrawer::dialogBrush());
    // The objects keep the colours of their first use, so these checks hold as long as the system
    // colours have not changed since then in this process.
    EXPECT_EQ(GDIDrawer::shadowPen()->GetColour(), Sys(wxSYS_COLOUR_BTNSHADOW));
    EXPECT_EQ(GDIDrawer::darkshadowPen()->GetColour(), Sys(wxSYS_COLOUR_3DDKSHADOW));
    EXPECT_EQ(GDIDrawer::lightPen()->GetColour(), Sys(wxSYS_COLOUR_3DLIGHT));
    EXPECT_EQ(GDIDrawer::highlightPen()->GetColour(), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
    EXPECT_EQ(GDIDrawer::dialogPen()->GetColour(), Sys(wxSYS_COLOUR_BTNFACE));
    EXPECT_EQ(GDIDrawer::windowPen()->GetColour(), Sys(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(GDIDrawer::scrollPen()->GetColour(), Sys(wxSYS_COLOUR_SCROLLBAR));
    EXPECT_EQ(GDIDrawer::windowBrush()->GetColour(), Sys(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(GDIDrawer::scrollBrush()->GetColour(), Sys(wxSYS_COLOUR_SCROLLBAR));
    EXPECT_EQ(GDIDrawer::shadowPen()->GetWidth(), 1);
}

// Frames drawn at (2, 2, 10, 10); the maps cover (1, 1)-(13, 13).
TEST(GDIDrawer, RaisedAndSunkenFramesSplitTheCornersByEdge)
{
    const wxColour highlight = GDIDrawer::highlightPen()->GetColour();
    const wxColour shadow = GDIDrawer::shadowPen()->GetColour();
    // With equal colours Canon would turn both letters into one, and a raised and a sunken frame
    // could not be told apart.
    ASSERT_NE(highlight, shadow) << "the theme gives no contrast to test with";
    const std::vector<std::pair<char, wxColour>> key = {{'.', kBack}, {'H', highlight}, {'S', shadow}};
    // The rectangle's edges lie at 2 and 2 + 10 - 1 = 11, which the map shows in columns and rows
    // 1 and 10. Each line leaves out its end pixel, so the top right corner belongs to the right
    // edge (S) and the bottom left corner to the left edge (H).
    const std::string raised = "............\n"
                               ".HHHHHHHHHS.\n"
                               ".H........S.\n"
                               ".H........S.\n"
                               ".H........S.\n"
                               ".H........S.\n"
                               ".H........S.\n"
                               ".H........S.\n"
                               ".H........S.\n"
                               ".H........S.\n"
                               ".HSSSSSSSSS.\n"
                               "............\n";
    wxPen pen;
    wxBrush brush;
    // A colour of its own, so that a brush replaced by the frame and not put back would show.
    const wxBrush mine(wxColour(1, 2, 3));
    const wxImage up = Draw(
        [&](wxDC& dc) {
            dc.SetBrush(mine);
            GDIDrawer::draw3dFrame(dc, wxRect(2, 2, 10, 10));
        },
        &pen, &brush);
    EXPECT_EQ(Map(up, 1, 1, 13, 13, key), Canon(raised, key));
    EXPECT_EQ(pen, *wxBLACK_PEN);
    EXPECT_EQ(brush.GetColour(), mine.GetColour()); // a frame leaves the brush alone

    // Sunken means the same pixels with the two pens exchanged, corners included, so the expected
    // map is the raised one with H and S swapped.
    std::string sunken = raised;
    for (char& c : sunken)
        c = c == 'H' ? 'S' : c == 'S' ? 'H' : c;
    const wxImage down = Draw([](wxDC& dc) { GDIDrawer::drawsunken3dFrame(dc, wxRect(2, 2, 10, 10)); });
    EXPECT_EQ(Map(down, 1, 1, 13, 13, key), Canon(sunken, key));
}

TEST(GDIDrawer, BoxesFillInsideAnOutlineAndLeaveTheStockObjects)
{
    const wxColour dark = GDIDrawer::darkshadowPen()->GetColour();
    const wxColour face = GDIDrawer::dialogBrush()->GetColour();
    const wxColour highlight = GDIDrawer::highlightPen()->GetColour();
    const wxColour shadow = GDIDrawer::shadowPen()->GetColour();
    wxPen pen;
    wxBrush brush;
    // The outline takes the edge at 2 and 11. Deflating by 1 gives (3, 3, 8, 8) for the raised
    // frame, whose edges are at 3 and 10, and leaves 4 to 9 for the face colour.
    const wxImage box = Draw([](wxDC& dc) { GDIDrawer::drawframed3dBox(dc, wxRect(2, 2, 10, 10)); },
                             &pen, &brush);
    EXPECT_EQ(pen, *wxBLACK_PEN);
    EXPECT_EQ(brush, *wxWHITE_BRUSH);
    // Dark outline on the rectangle's edge, raised frame inside it, the face colour within.
    for (int i = 2; i < 12; ++i) {
        EXPECT_EQ(At(box, i, 2), dark) << i;
        EXPECT_EQ(At(box, i, 11), dark) << i;
        EXPECT_EQ(At(box, 2, i), dark) << i;
        EXPECT_EQ(At(box, 11, i), dark) << i;
    }
    // The four corners show which edge owns them: bottom left goes with the highlighted left edge,
    // top right with the shadowed right edge.
    EXPECT_EQ(At(box, 3, 3), highlight);
    EXPECT_EQ(At(box, 3, 10), highlight);
    EXPECT_EQ(At(box, 10, 3), shadow);
    EXPECT_EQ(At(box, 10, 10), shadow);
    for (int y = 4; y < 10; ++y)
        for (int x = 4; x < 10; ++x)
            EXPECT_EQ(At(box, x, y), face) << x << "," << y;
    // The nearest pixels diagonally outside two corners; 12 is x + width, the first column past
    // the rectangle.
    EXPECT_EQ(At(box, 1, 1), kBack);
    EXPECT_EQ(At(box, 12, 12), kBack);
}

TEST(GDIDrawer, DoubleSunkenFramesNestTwoFrames)
{
    // Where the theme gives several roles one colour, the earlier entry stands for all of them in
    // both maps.
    const std::vector<std::pair<char, wxColour>> key = {
        {'.', kBack},
        {'S', GDIDrawer::shadowPen()->GetColour()},
        {'H', GDIDrawer::highlightPen()->GetColour()},
        {'D', GDIDrawer::darkshadowPen()->GetColour()},
        {'L', GDIDrawer::lightPen()->GetColour()},
        {'W', GDIDrawer::windowBrush()->GetColour()},
    };
    // In a 7 x 7 rectangle the outer frame takes the border and the inner one the 5 x 5 ring
    // within it, leaving 3 x 3 pixels untouched. In both frames the second pen owns the top right
    // corner and the first pen the bottom left one.
    const std::string frame = "SSSSSSH\n"
                              "SDDDDLH\n"
                              "SD...LH\n"
                              "SD...LH\n"
                              "SD...LH\n"
                              "SDLLLLH\n"
                              "SHHHHHH\n";
    const wxImage doubled =
        Draw([](wxDC& dc) { GDIDrawer::drawdoublesunken3dFrame(dc, wxRect(2, 2, 7, 7)); });
    EXPECT_EQ(Map(doubled, 2, 2, 9, 9, key), Canon(frame, key));

    wxPen pen;
    wxBrush brush;
    std::string window = frame;
    // The window variant fills the rectangle before it draws the same two frames over it, so only
    // the untouched middle differs. The background stays in the key, and an unfilled pixel would
    // show as '.'.
    for (char& c : window)
        c = c == '.' ? 'W' : c;
    const wxImage field = Draw(
        [](wxDC& dc) { GDIDrawer::drawsunkenframed3dWindow(dc, wxRect(2, 2, 7, 7)); }, &pen, &brush);
    EXPECT_EQ(Map(field, 2, 2, 9, 9, key), Canon(window, key));
    EXPECT_EQ(pen, *wxBLACK_PEN);
    EXPECT_EQ(brush, *wxWHITE_BRUSH);
}

} // namespace
} // namespace Quorvant
