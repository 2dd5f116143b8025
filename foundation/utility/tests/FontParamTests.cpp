/*
 * Checks that FontParam and LogFont carry the same font description in both directions, and that
 * ColorSelector maps nine colour types to fixed values. Sample gives one FontParam, which is
 * turned into a LogFont and matched against it with FitLogicFont; other FontParams are then filled
 * from a LogFont or from a FontParam.
 */
#include "utility/ColorSelector.h"
#include "utility/FontParam.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Quorvant;

namespace {

FontParam Sample()
{
    FontParam p;
    p.SetFontName("Arial");
    p.SetFontSize(-16);
    // Given an argument these functions set the flag; without one they read it.
    p.IsFontBold(1);
    p.IsFontItalic(1);
    p.IsFontUnderline(0);
    p.IsFontStrikeout(1);
    p.SetFontColor(RGB(1, 2, 3));
    p.SetCharset(134);
    return p;
}

TEST(FontParam, LogicalFontRoundTrip)
{
    const FontParam p = Sample();
    const LogFont f = p.GetLogicFont();
    EXPECT_EQ(f.GetFaceName(), "Arial");
    EXPECT_EQ(f.height, -16);
    EXPECT_EQ(f.weight, 700);
    EXPECT_EQ(f.italic, 1);
    EXPECT_EQ(f.strikeOut, 1);
    EXPECT_EQ(f.charSet, 134);
    // The colour is passed beside the LogFont, and one step in its blue part breaks the match.
    EXPECT_EQ(p.FitLogicFont(f, RGB(1, 2, 3)), 1);
    EXPECT_EQ(p.FitLogicFont(f, RGB(1, 2, 4)), 0);

    LogFont heavy = f;
    heavy.weight = 800; // only 700 is bold
    EXPECT_EQ(p.FitLogicFont(heavy, RGB(1, 2, 3)), 0);
    LogFont otherCase = f;
    otherCase.SetFaceName("arial");
    EXPECT_EQ(p.FitLogicFont(otherCase, RGB(1, 2, 3)), 0);

    FontParam q;
    q.UpdateFromLogicFont(heavy, RGB(9, 9, 9));
    EXPECT_EQ(q.IsFontBold(), 0);
    EXPECT_EQ(q.GetFontName(), "Arial");
    EXPECT_EQ(q.GetCharset(), 134);
    EXPECT_EQ(q.GetFontColor(), RGB(9, 9, 9));

    FontParam r;
    EXPECT_EQ(r.GetLogicFont().weight, 400);
    r.UpdateFrom(boost::make_shared<FontParam>(p));
    EXPECT_EQ(r.FitLogicFont(f, RGB(1, 2, 3)), 1);

    FontParam longName;
    // A LogFont keeps 31 characters of the face name, so a name of 40 is cut.
    longName.SetFontName(std::string(40, 'n'));
    EXPECT_EQ(longName.GetLogicFont().GetFaceName(), std::string(31, 'n'));
}

TEST(ColorSelector, NineColours)
{
    const COLORREF expected[] = {RGB(255, 0, 0),   RGB(255, 128, 128), RGB(255, 255, 0),
                                 RGB(255, 255, 128), RGB(128, 255, 0), RGB(0, 128, 192),
                                 RGB(255, 128, 0), RGB(0, 0, 0),       RGB(255, 255, 255)};
    for (int t = 0; t < 9; ++t)
        EXPECT_EQ(ColorSelector::GetColor(static_cast<ColorType>(t)), expected[t]) << t;
    // COLORREF holds red in the lowest byte, so RGB(0, 128, 192) reads as 0xC08000.
    EXPECT_EQ(ColorSelector::GetColor(COLOR_STEEL_BLUE), 0xC08000u);
}

} // namespace
