/*
 * Answers questions about corner angles and corner names from two fixed tables, one indexed by
 * range type and one by corner type. The angle methods share one lookup that gives a null pointer
 * for an index outside the table, and they turn that into 0. The name methods translate the text
 * ids at each call, and the search by name runs over that same translated list. Both tables are
 * positional, so their order must follow the enum values.
 */
#include "expertlib/RangeCornerInfo.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/FreshCopy.h"
#include "utility/MathEx.h"

#include <cmath>
#include <numbers>

namespace Quorvant {

namespace {


struct Range {
    double low, up, representative;
};

constexpr Range kRanges[RangeCornerInfo::RangeCount] = {
    {0, std::numbers::pi / 2, std::numbers::pi / 4},                 {std::numbers::pi / 2, std::numbers::pi / 2, std::numbers::pi / 2},
    {std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 4},           {std::numbers::pi, 3 * std::numbers::pi / 2, 5 * std::numbers::pi / 4},
    {3 * std::numbers::pi / 2, 3 * std::numbers::pi / 2, 3 * std::numbers::pi / 2}, {3 * std::numbers::pi / 2, 2 * std::numbers::pi, 7 * std::numbers::pi / 4},
};

const Range* RangeOf(tagCornerRangeType range)
{
    // The lower check is needed because the enum is stored as an int and a cast can carry a
    // negative value.
    return range >= 0 && range < RangeCornerInfo::RangeCount ? &kRanges[range] : nullptr;
}

constexpr int kNameIDs[] = {ExpLibText::CornerNone, ExpLibText::CrossCorner, ExpLibText::RadiusCorner,
                            ExpLibText::TabCorner, ExpLibText::LoopCorner};

} // namespace

double RangeCornerInfo::RangeAngle(tagCornerRangeType range)
{
    const Range* r = RangeOf(range);
    return r ? r->representative : 0.0;
}

double RangeCornerInfo::GetLowAngle() const
{
    const Range* r = RangeOf(m_range);
    return r ? r->low : 0.0;
}

double RangeCornerInfo::GetUpAngle() const
{
    const Range* r = RangeOf(m_range);
    return r ? r->up : 0.0;
}

int RangeCornerInfo::AngleInRange(double radians) const
{
    const Range* r = RangeOf(m_range);
    if (!r)
        return 0;
    // Ranges 1 and 4 have equal bounds, so no angle lies strictly between them and this test has
    // to answer for them. The other ranges are pi/2 wide, so an angle cannot be within 1e-9 of
    // both bounds.
    if (std::fabs(radians - r->low) <= 1e-9 && std::fabs(radians - r->up) <= 1e-9)
        return 1;
    return MathEx::ValBetween(radians, r->low, r->up) ? 1 : 0;
}

boost::shared_ptr<RangeCornerInfo::TextList> RangeCornerInfo::GetAllCornerType(int withNone)
{
    boost::shared_ptr<TextList> names(new TextList);
    // Without "None" the list starts at type 1, so position i then holds type i + 1.
    for (int type = withNone ? CORNER_NONE : CORNER_CROSS; type <= CORNER_LOOP; ++type)
        names->push_back(ExpLibText::TranslateString(kNameIDs[type]));
    return names;
}

std::string RangeCornerInfo::GetNameByType(tagCornerType type)
{
    if (type < CORNER_NONE || type > CORNER_LOOP)
        return std::string();
    return ExpLibText::TranslateString(kNameIDs[type]);
}

tagCornerType RangeCornerInfo::GetCornerTypeByStr(const std::string& name)
{
    // The list must include "None" here, because the position is cast to the type: a match at
    // position 3 gives CORNER_TAB.
    const boost::shared_ptr<TextList> names = GetAllCornerType(1);
    for (size_t i = 0; i < names->size(); ++i)
        if ((*names)[i] == name)
            return static_cast<tagCornerType>(i);
    return CORNER_NONE;
}

IDataPtr RangeCornerInfo::Clone() const
{
    return FreshCopy(*this);
}

} // namespace Quorvant
