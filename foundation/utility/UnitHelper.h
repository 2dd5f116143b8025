#pragma once

class wxDC;

namespace Quorvant {

struct QvRect;

// Conversions between pixels and inches, centimetres and points with one process-wide
// resolution in dots per inch. The programs set it at start-up to the screen's resolution
// (the report printer sets the printer's while it prints); until then it is 96.
class UnitHelper {
public:
    static constexpr int DefaultResolution = 96;

    // A resolution that is not positive is refused and the current one kept.
    static void Init(int resolution);
    static int GetResolution();

    static double PixelsToInches(int px);
    static double PixelsToCentimeters(int px);
    // size in tenths of a point.
    static int PointsToPixels(int size);
    static int InchesToPixels(double inches);
    // The same at a resolution of the caller's (a device's), the process's left as it is.
    static int PointsToPixels(int size, int resolution);
    static int InchesToPixels(double inches, int resolution);
    static int CentimeterToPixels(double cm);

    // The conversions to pixels round by adding 0.5 and truncating toward zero, so a negative
    // half is not rounded away from zero (-1.7 gives -1).
    static int RoundToPixels(double value);

    // Window-system parts, in QvUtilityUi.
    // Moves rect, measured from the edge of the paper, into the coordinates of a printer's
    // printable area: by minus the printable area's offset from the paper's edge, that is by
    // the (negative) origin of wxPrinterDC::GetPaperRect(). Other contexts leave it alone.
    static void AdjustPixelsToPaper(wxDC* dc, QvRect& rect);
    // Init with the horizontal resolution of the screen.
    static void InitFromScreen();
};

} // namespace Quorvant
