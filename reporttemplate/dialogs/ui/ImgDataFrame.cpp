/*
 * Paints a picture panel in layers: white ground, picture, black frame. The source is asked on
 * each Draw and its picture is not kept, so a changed picture appears at the next paint.
 */
#include "reporttemplate/dialogs/ui/ImgDataFrame.h"

#include "basedata/ui/ImgDataDrawer.h"

namespace Quorvant {

ImgDataFrame::ImgDataFrame(wxWindow* parent, wxWindowID id, Source source) : m_source(std::move(source))
{
    Create(parent, id);
}

void ImgDataFrame::Draw(wxDC& dc, const wxSize& size) const
{
    const wxRect all(wxPoint(0, 0), size);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(all);
    // An empty std::function would throw when called, so it is tested first.
    const ImgDataPtr image = m_source ? m_source() : ImgDataPtr();
    if (image)
        ImgDataDrawer::DrawImgData(image, dc, all);
    CrispLines(dc);
    dc.SetPen(*wxBLACK_PEN);
    // With a solid brush the frame's rectangle would paint over the picture.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(all);
}

} // namespace Quorvant
