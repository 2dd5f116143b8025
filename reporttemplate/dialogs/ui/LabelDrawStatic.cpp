#include "reporttemplate/dialogs/ui/LabelDrawStatic.h"

#include "drawwrapper/ui/DcTarget.h"
#include "reporttemplate/edit/CairoTplCanvas.h"

#include <wx/dcclient.h>

namespace Quorvant {

LabelDrawStatic::LabelDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE)
{
    Bind(wxEVT_PAINT, &LabelDrawStatic::OnPaint, this);
}

void LabelDrawStatic::Init(ReportTplPagePtr page, LabelTplEntityPtr label)
{
    m_page = std::move(page);
    m_label = std::move(label);
}

LabelPreviewLayout LabelDrawStatic::GetLayout() const
{
    const wxSize size = GetClientSize();
    return LabelPreviewLayout::Compute(size.x, size.y, m_page, m_label);
}

void LabelDrawStatic::Draw(wxDC& dc) const
{
    const LabelPreviewLayout layout = GetLayout();
    if (layout.empty)
        return;
    CairoTplCanvas canvas(DcTarget(dc));
    canvas.Rectangle(TplPen::Black(), TplBrush::Null(), layout.paper);
    for (const QvRect& label : layout.labels)
        canvas.Rectangle(TplPen::Black(), TplBrush::Null(), label);
}

void LabelDrawStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

} // namespace Quorvant
