#include "basedata/ui/ImgDataDrawer.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/window.h>

namespace Quorvant {

namespace {
void EnsureImageHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
}
} // namespace

void ImgDataDrawer::DrawImgData(const ImgDataPtr& image, wxWindow* window)
{
    if (!window)
        return;
    wxClientDC dc(window);
    DrawImgData(image, dc, wxRect(wxPoint(0, 0), window->GetClientSize()));
}

void ImgDataDrawer::DrawImgData(const ImgDataPtr& image, wxDC& dc, const wxRect& rect)
{
    if (!image) {
        const wxPen pen = dc.GetPen();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
        dc.SetPen(pen);
        return;
    }
    if (!image->GetData() || image->GetSize() <= 0 || rect.IsEmpty())
        return;

    EnsureImageHandlers();
    wxImage decoded;
    {
        wxLogNull quiet; // undecodable bytes draw nothing, without a message
        wxMemoryInputStream stream(image->GetData(), static_cast<size_t>(image->GetSize()));
        if (!decoded.LoadFile(stream, wxBITMAP_TYPE_ANY) || !decoded.IsOk())
            return;
    }
    // Stretched pixel by pixel (each source pixel repeated, as a plain stretch copies them),
    // then copied 1:1: the edges keep the image's own colours instead of fading into what lay
    // below, as a filtered scale with no pixels beyond the border would make them.
    const wxBitmap stretched(decoded.Scale(rect.width, rect.height, wxIMAGE_QUALITY_NORMAL));
    dc.DrawBitmap(stretched, rect.x, rect.y, false);
}

} // namespace Quorvant
