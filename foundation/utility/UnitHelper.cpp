/*
 * Converts between pixels and inches, centimetres or points, using one process-wide resolution in
 * pixels per inch unless the caller passes its own.
 */
#include "utility/UnitHelper.h"

#include <atomic>

namespace Quorvant {

namespace {
std::atomic<int> g_resolution{UnitHelper::DefaultResolution};
}

void UnitHelper::Init(int resolution)
{
    // Zero or a negative value is ignored, as the resolution is used as a divisor.
    if (resolution > 0)
        g_resolution.store(resolution, std::memory_order_relaxed);
}

int UnitHelper::GetResolution()
{
    return g_resolution.load(std::memory_order_relaxed);
}

int UnitHelper::RoundToPixels(double value)
{
    return static_cast<int>(value + 0.5);
}

double UnitHelper::PixelsToInches(int px)
{
    // The cast avoids integer division: 48 pixels at 96 give 0.5, not 0.
    return static_cast<double>(px) / GetResolution();
}

double UnitHelper::PixelsToCentimeters(int px)
{
    return px / (GetResolution() / 2.54);
}

int UnitHelper::PointsToPixels(int size)
{
    return PointsToPixels(size, GetResolution());
}

int UnitHelper::InchesToPixels(double inches)
{
    return InchesToPixels(inches, GetResolution());
}

int UnitHelper::PointsToPixels(int size, int resolution)
{
    // Size counts tenths of a point: 120 at 96 gives 96 / 72 * 12 = 16 pixels.
    return RoundToPixels(resolution / 72.0 * (size / 10.0));
}

int UnitHelper::InchesToPixels(double inches, int resolution)
{
    return RoundToPixels(resolution * inches);
}

int UnitHelper::CentimeterToPixels(double cm)
{
    return RoundToPixels(GetResolution() / 2.54 * cm);
}

} // namespace Quorvant
