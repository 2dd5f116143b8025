// Edges of the rule items that the other rule tests leave open: the lead kinds a lead combo's
// index stands for, and the corner ranges just past their bounds.
#include "basedata/testing/FakeTranslator.h"
#include "expertlib/LeadInOutData.h"
#include "expertlib/RangeCornerInfo.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

using namespace Quorvant;

namespace {

TEST(LeadKinds, ComboIndexGivesTheKindByItsText)
{
    Testing::FakeTranslator translator;
    const std::vector<int> in = {1, 2, 4, 5, 0};
    const std::vector<int> out = {1, 3, 4, 0};
    const auto inTexts = LeadInOutData::GetAllLeadInType();
    const auto outTexts = LeadInOutData::GetAllLeadOutType();
    ASSERT_EQ(inTexts->size(), in.size());
    ASSERT_EQ(outTexts->size(), out.size());
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(LeadInOutData::GetTypeByName((*inTexts)[i]), in[i]) << i;
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(LeadInOutData::GetTypeByName((*outTexts)[i]), out[i]) << i;
}

TEST(CornerRanges, JustPastTheBounds)
{
    struct Case {
        double angle;
        int inRange; // the one range type that holds the angle, -1 for none
    };
    for (const Case& c : {Case{0, -1}, Case{MathEx::PI / 2, 1}, Case{MathEx::PI / 2 + 1e-6, 2}, Case{MathEx::PI / 2 - 1e-6, 0},
                          Case{MathEx::PI, -1}, Case{3 * MathEx::PI / 2, 4}, Case{3 * MathEx::PI / 2 + 1e-6, 5}, Case{2 * MathEx::PI, -1},
                          Case{2 * MathEx::PI - 1e-6, 5}})
        for (int type = 0; type < 6; ++type)
            EXPECT_EQ(RangeCornerInfo(static_cast<tagCornerRangeType>(type), CORNER_NONE, 0).AngleInRange(c.angle),
                      type == c.inRange ? 1 : 0)
                << c.angle << " " << type;
}

} // namespace
