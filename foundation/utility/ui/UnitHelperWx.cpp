// The window-system parts of UnitHelper.
#include "utility/QvRect.h"
#include "utility/UnitHelper.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/dcscreen.h>

namespace Quorvant {

void UnitHelper::AdjustPixelsToPaper(wxDC* dc, QvRect& rect)
{
#if wxUSE_PRINTING_ARCHITECTURE
    if (const auto* printer = dynamic_cast<wxPrinterDC*>(dc)) {
        // The paper's corner is relative to the printable area and usually negative: (-50, -40)
        // moves a rect at (100, 100) to (50, 60).
        const wxRect paper = printer->GetPaperRect();
        rect.Offset(paper.x, paper.y);
    }
#else
    (void)dc;
    (void)rect;
#endif
}

void UnitHelper::InitFromScreen()
{
    // The horizontal resolution; Init ignores it unless positive.
    Init(wxScreenDC().GetPPI().GetWidth());
}

} // namespace Quorvant
