/*
 * Converts between a micro-joint arrangement and its place in the picture list of its joint count,
 * using two fixed tables. A conversion given a value outside them raises a warning and returns a
 * fallback instead of failing.
 */
#include "expertlib/MicroJointPicture.h"

#include "utility/DebugWarner.h"

#include <array>
#include <vector>

namespace Quorvant {

namespace {

// Must stay the inverse of kTypes: type 9 is image 1 of the three-joint list, and kTypes[3][1] is
// 9.
constexpr std::array<int, 14> kImageOfType = {0, 3, 0, 1, 2, 0, 1, 3, 0, 1, 2, 0, 0, 1};

// The types of a count's images, in image order; empty for a count without pictures.
const std::vector<int>& TypesOfCount(int count)
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<int> kNone;
    static const std::array<std::vector<int>, 7> kTypes = {
        std::vector<int>{0}, {2, 3, 4, 1}, {5, 6}, {8, 9, 10, 7}, {11}, {}, {12, 13}};
    return count >= 0 && count < static_cast<int>(kTypes.size()) ? kTypes[static_cast<size_t>(count)] : kNone;
}

} // namespace

int MicroJointPicture::ImageOfType(int type)
{
    if (type >= 0 && type < static_cast<int>(kImageOfType.size()))
        return kImageOfType[static_cast<size_t>(type)];
    DebugWarner::Warn(TypeWarning);
    return 3;
}

MicroJointPositionType MicroJointPicture::TypeOfImage(int count, int image)
{
    const std::vector<int>& types = TypesOfCount(count);
    // A count without pictures has an empty list, so this one test turns away bad counts too.
    if (image >= 0 && image < static_cast<int>(types.size()))
        return static_cast<MicroJointPositionType>(types[static_cast<size_t>(image)]);
    DebugWarner::Warn(PairWarning);
    return static_cast<MicroJointPositionType>(2);
}

int MicroJointPicture::BitmapOfCount(int count)
{
    // The counts listed here must match those with a non-empty entry in kTypes.
    switch (count) {
    case 0: return 600;
    case 1: return 601;
    case 2: return 602;
    case 3: return 603;
    case 4: return 604;
    case 6: return 605;
    default: return 0;
    }
}

int MicroJointPicture::ImageCount(int count)
{
    return static_cast<int>(TypesOfCount(count).size());
}

} // namespace Quorvant
