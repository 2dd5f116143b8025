/*
 * Checks UnitHelper's conversions at 96 pixels an inch and its refusal of a bad resolution. The
 * resolution is shared static state, so the tests set it themselves and leave it at 96.
 */
#include "utility/UnitHelper.h"

#include <gtest/gtest.h>

using namespace Quorvant;

namespace {

TEST(UnitHelper, ConversionsAt96)
{
    // The resolution starts at 96, so nothing divides by zero before Init.
    EXPECT_EQ(UnitHelper::GetResolution(), 96);
    UnitHelper::Init(96);
    // The argument is in tenths of a point: 120 is 12 points, or 1/6 inch, hence 16 pixels.
    EXPECT_EQ(UnitHelper::PointsToPixels(120), 16);
    EXPECT_EQ(UnitHelper::InchesToPixels(1.0), 96);
    EXPECT_EQ(UnitHelper::CentimeterToPixels(2.54), 96);
    EXPECT_NEAR(UnitHelper::PixelsToCentimeters(96), 2.54, 1e-9);
    EXPECT_DOUBLE_EQ(UnitHelper::PixelsToInches(48), 0.5);
    // Add 0.5, then truncate toward zero.
    EXPECT_EQ(UnitHelper::InchesToPixels(-1.7 / 96), -1);
    EXPECT_EQ(UnitHelper::InchesToPixels(-0.4 / 96), 0);
    EXPECT_EQ(UnitHelper::InchesToPixels(0.5 / 96), 1);
    EXPECT_EQ(UnitHelper::RoundToPixels(-2.5), -2);
}

TEST(UnitHelper, RefusesAResolutionThatIsNotPositive)
{
    UnitHelper::Init(300);
    UnitHelper::Init(0);
    UnitHelper::Init(-5);
    EXPECT_EQ(UnitHelper::GetResolution(), 300);
    UnitHelper::Init(96);
}

} // namespace
