#include "reporttemplate/model/TplFontSize.h"

#include "utility/UnitHelper.h"

#include <cmath>

namespace Quorvant {

int TplFontSize::ToTenths(int size)
{
    if (size > 0)
        return size;
    if (size == 0)
        return DefaultTenths;
    // 72 points of ten tenths each to the inch.
    return static_cast<int>(std::lround(-static_cast<double>(size) * 720.0 / UnitHelper::GetResolution()));
}

int TplFontSize::ToPixels(int size, int resolution)
{
    return UnitHelper::PointsToPixels(ToTenths(size), resolution);
}

} // namespace Quorvant
