/*
 * Checks that AdjustPixelsToPaper shifts a rectangle for a printer DC but not for a memory DC or
 * null, and that InitFromScreen takes the screen's horizontal PPI.
 */
#include "utility/QvRect.h"
#include "utility/UnitHelper.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/dcscreen.h>

using namespace Quorvant;

namespace {

TEST(UnitHelperWx, OnlyAPrinterMovesTheRectangle)
{
    wxBitmap bmp(10, 10);
    wxMemoryDC mem(bmp);
    QvRect r{10, 20, 30, 40};
    UnitHelper::AdjustPixelsToPaper(&mem, r);
    EXPECT_EQ(r, (QvRect{10, 20, 30, 40}));
    UnitHelper::AdjustPixelsToPaper(nullptr, r);
    EXPECT_EQ(r, (QvRect{10, 20, 30, 40}));

    wxPrintData data;
    wxPrinterDC printer(data);
    // Only where a printer is set up (a test machine usually has none).
    if (printer.IsOk()) {
        const wxRect paper = printer.GetPaperRect();
        UnitHelper::AdjustPixelsToPaper(&printer, r);
        // Both corners move by the paper's origin: with an origin of (-5, -7) the result is {5,
        // 13, 25, 33}.
        EXPECT_EQ(r, (QvRect{10 + paper.x, 20 + paper.y, 30 + paper.x, 40 + paper.y}));
    }
}

TEST(UnitHelperWx, InitFromScreen)
{
    UnitHelper::InitFromScreen();
    EXPECT_EQ(UnitHelper::GetResolution(), wxScreenDC().GetPPI().GetWidth());
    // The resolution is static state, so the default is put back for later tests.
    UnitHelper::Init(UnitHelper::DefaultResolution);
}

} // namespace
