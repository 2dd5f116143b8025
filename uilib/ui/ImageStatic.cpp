/*
 * Draws one picture of a borrowed image list and steps through the list on clicks. A press moves
 * m_current and asks for a repaint; Draw reads the list, the count and the index only when the
 * window is painted. SetPicImageList neither repaints nor resets the index, so SetCurrentImage
 * should follow it to put a new list on screen.
 */
#include "uilib/ui/ImageStatic.h"

#include "uilib/ui/ControlRecorder.h"


namespace Quorvant {

namespace {
constexpr const char* kCheckComment = "验证对话框[%s]上的图像静态控件是否可被鼠标点到";
constexpr const char* kClickComment = "点击对话框[%s]上的图像静态控件";
constexpr int kParentCode = 987802;
} // namespace

ImageStatic::ImageStatic() = default;

ImageStatic::ImageStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool ImageStatic::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!BufferedStatic::Create(parent, id, pos, size, style))
        return false;
    Bind(wxEVT_LEFT_DOWN, &ImageStatic::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click, not as a plain press; without
    // this binding fast clicking would lose steps.
    Bind(wxEVT_LEFT_DCLICK, &ImageStatic::OnLeftDown, this);
    return true;
}

void ImageStatic::SetPicImageList(wxImageList* images, int count)
{
    m_images = images;
    m_count = count;
}

void ImageStatic::SetCurrentImage(int index)
{
    m_current = index;
    Refresh();
}

void ImageStatic::Draw(wxDC& dc, const wxSize& size) const
{
    CrispLines(dc);
    if (!m_images || m_count == 0)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxBitmap bitmap = m_images->GetBitmap(m_current);
    // The inset takes 1 pixel on each side and Scale needs a positive size. A 100 x 60 area gets a
    // 98 x 58 picture at (1, 1).
    if (!bitmap.IsOk() || size.x <= 2 || size.y <= 2)
        return;
    dc.DrawBitmap(wxBitmap(bitmap.ConvertToImage().Scale(size.x - 2, size.y - 2)), 1, 1);
}

void ImageStatic::OnLeftDown(wxMouseEvent& event)
{
    ControlRecorder::RecordChecked(this, kParentCode, kCheckComment, kClickComment, false,
        [](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_ClickImageStaticOnDialogEvent(templateId, itemId, comment);
        });
    if (m_count > 0) {
        // With a count of 3 the index runs 0, 1, 2, 0; an index set beyond the count also returns
        // to 0.
        m_current = m_current + 1 >= m_count ? 0 : m_current + 1;
        Refresh();
    }
    event.Skip();
}

} // namespace Quorvant
