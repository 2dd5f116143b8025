#pragma once
// Helpers of the window tests of the geometry kernel: waiting for a window to appear, and
// keeping what a window shows (drawwrapper/ui/tests/ScreenPicture.h takes the picture).

#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace Quorvant::Testing {

// Pumps the event loop until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

inline void PumpFor(int milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

// Saves the picture as <name>.png in the folder named by QV_SCREENSHOT_DIR, when it is set.
inline void KeepScreenshot(const wxImage& image, const std::string& name)
{
    const char* dir = std::getenv("QV_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0')
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(std::string(dir) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

inline int CountColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b ? 1 : 0;
    return n;
}

} // namespace Quorvant::Testing
