/*
 * Draws the preview from three stored values, shape, angle and direction, and keeps no picture
 * between paints. SnapClick changes the angle and asks for a repaint itself. The plain setters
 * only store, so a change made through them shows at the next paint, which their caller has to
 * request.
 */
#include "expertlib/ui/PierceDrawStatic.h"

#include "drawwrapper/GplusViewPort.h"
#include "drawwrapper/ui/DcTarget.h"
#include "expertlib/PiercePreview.h"
#include "expertlib/ui/RulePageSupport.h"

#include <wx/dcclient.h>

namespace Quorvant {

PierceDrawStatic::PierceDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE)
{
    // OnPaint covers the background itself, so the system need not erase it first, which would
    // flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PierceDrawStatic::OnPaint, this);
}

PierceDrawStatic* PierceDrawStatic::Replace(wxWindow* placeholder, tagPIERCE_SHAPETYPE shape)
{
    if (placeholder == nullptr || placeholder->GetParent() == nullptr)
        return nullptr;
    auto* control =
        new PierceDrawStatic(placeholder->GetParent(), placeholder->GetId(), placeholder->GetPosition(), placeholder->GetSize());
    control->SetShape(shape);
    RulePageSupport::TakePlaceOf(control, placeholder);
    return control;
}

double PierceDrawStatic::SnapClick(const wxPoint& client)
{
    const wxSize size = GetClientSize();
    m_angle = PierceLocationInfo::NormalizeAngle(m_shape, PiercePreview::ClickAngle(client.x, client.y, size.x, size.y));
    Refresh(false);
    return m_angle;
}

std::vector<PreviewPrimitive> PierceDrawStatic::Primitives() const
{
    return PiercePreview::Primitives(m_shape, m_angle, m_direction);
}

void PierceDrawStatic::OnPaint(wxPaintEvent&)
{
    // Made before anything can return: on Windows a paint handler without a paint DC leaves the
    // area invalid and is called again without end.
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    GplusViewPort viewPort;
    if (!PiercePreview::Render(viewPort, size.x, size.y, m_shape, m_angle, m_direction))
        return;
    const DrawTarget target = DcTarget(dc);
    if (target.IsOk())
        target.CopyPicture(viewPort.GetMemDC()->GetMemBMP(), size.x, size.y);
}

} // namespace Quorvant
