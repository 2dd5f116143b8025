#include "drawwrapper/ui/GDIDrawer.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/settings.h>

namespace Quorvant {
namespace {

// Kept until the program ends (owned by the function-local pointer).
wxPen* SystemPen(wxSystemColour colour)
{
    return new wxPen(wxSystemSettings::GetColour(colour), 1, wxPENSTYLE_SOLID);
}

wxBrush* SystemBrush(wxSystemColour colour)
{
    return new wxBrush(wxSystemSettings::GetColour(colour), wxBRUSHSTYLE_SOLID);
}

// Move-to/line-to drawing in the colour of the DC's pen, where a line leaves out its end
// pixel. Lines are horizontal or vertical and each is filled as a one-pixel-wide rectangle,
// so that no toolkit line-end rule or antialiasing changes which pixels are set. The DC's
// brush is put back after each line.
class PixelPath {
public:
    explicit PixelPath(wxDC& dc) : m_dc(dc) {}

    void MoveTo(int x, int y) { m_x = x, m_y = y; }

    void LineTo(int x, int y)
    {
        if (x == m_x && y != m_y)
            Fill(x, y > m_y ? m_y : y + 1, 1, y > m_y ? y - m_y : m_y - y);
        else if (y == m_y && x != m_x)
            Fill(x > m_x ? m_x : x + 1, y, x > m_x ? x - m_x : m_x - x, 1);
        m_x = x;
        m_y = y;
    }

    // A rectangle as GDI draws it: outline in the pen's colour, inside in the brush.
    void Rectangle(int left, int top, int right, int bottom)
    {
        if (right - left <= 0 || bottom - top <= 0)
            return;
        const wxPen pen = m_dc.GetPen();
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.DrawRectangle(left, top, right - left, bottom - top);
        m_dc.SetPen(pen);
        MoveTo(left, top);
        LineTo(right - 1, top);
        LineTo(right - 1, bottom - 1);
        LineTo(left, bottom - 1);
        LineTo(left, top);
    }

private:
    void Fill(int x, int y, int w, int h)
    {
        const wxPen pen = m_dc.GetPen();
        const wxBrush brush = m_dc.GetBrush();
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.SetBrush(wxBrush(pen.GetColour(), wxBRUSHSTYLE_SOLID));
        m_dc.DrawRectangle(x, y, w, h);
        m_dc.SetBrush(brush);
        m_dc.SetPen(pen);
    }

    wxDC& m_dc;
    int m_x = 0;
    int m_y = 0;
};

// The path of a raised frame through the four corners, first pen for the left and top
// edges, second for the right and bottom ones.
void Frame(wxDC& dc, int left, int top, int right, int bottom, const wxPen& first,
           const wxPen& second)
{
    PixelPath path(dc);
    dc.SetPen(first);
    path.MoveTo(left, bottom);
    path.LineTo(left, top);
    path.LineTo(right, top);
    dc.SetPen(second);
    path.LineTo(right, bottom);
    path.LineTo(left, bottom);
}

} // namespace

#define QV_SYSTEM_OBJECT(type, name, factory, colour) \
    type* GDIDrawer::name()                           \
    {                                                 \
        static type* object = factory(colour);        \
        return object;                                \
    }

QV_SYSTEM_OBJECT(wxPen, shadowPen, SystemPen, wxSYS_COLOUR_BTNSHADOW)
QV_SYSTEM_OBJECT(wxPen, darkshadowPen, SystemPen, wxSYS_COLOUR_3DDKSHADOW)
QV_SYSTEM_OBJECT(wxPen, lightPen, SystemPen, wxSYS_COLOUR_3DLIGHT)
QV_SYSTEM_OBJECT(wxPen, highlightPen, SystemPen, wxSYS_COLOUR_BTNHIGHLIGHT)
QV_SYSTEM_OBJECT(wxPen, dialogPen, SystemPen, wxSYS_COLOUR_BTNFACE)
QV_SYSTEM_OBJECT(wxPen, windowPen, SystemPen, wxSYS_COLOUR_WINDOW)
QV_SYSTEM_OBJECT(wxPen, scrollPen, SystemPen, wxSYS_COLOUR_SCROLLBAR)
QV_SYSTEM_OBJECT(wxBrush, dialogBrush, SystemBrush, wxSYS_COLOUR_BTNFACE)
QV_SYSTEM_OBJECT(wxBrush, windowBrush, SystemBrush, wxSYS_COLOUR_WINDOW)
QV_SYSTEM_OBJECT(wxBrush, scrollBrush, SystemBrush, wxSYS_COLOUR_SCROLLBAR)

#undef QV_SYSTEM_OBJECT

void GDIDrawer::draw3dFrame(wxDC& dc, const wxRect& rect)
{
    Frame(dc, rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1, *highlightPen(),
          *shadowPen());
    dc.SetPen(*wxBLACK_PEN);
}

void GDIDrawer::drawsunken3dFrame(wxDC& dc, const wxRect& rect)
{
    Frame(dc, rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1, *shadowPen(),
          *highlightPen());
    dc.SetPen(*wxBLACK_PEN);
}

void GDIDrawer::drawdoublesunken3dFrame(wxDC& dc, const wxRect& rect)
{
    const int left = rect.x;
    const int top = rect.y;
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    Frame(dc, left, top, right, bottom, *shadowPen(), *highlightPen());
    Frame(dc, left + 1, top + 1, right - 1, bottom - 1, *darkshadowPen(), *lightPen());
    dc.SetPen(*wxBLACK_PEN);
}

void GDIDrawer::drawframed3dBox(wxDC& dc, const wxRect& rect)
{
    dc.SetPen(*darkshadowPen());
    dc.SetBrush(*dialogBrush());
    PixelPath(dc).Rectangle(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    draw3dFrame(dc, wxRect(rect).Deflate(1));
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
}

void GDIDrawer::drawsunkenframed3dWindow(wxDC& dc, const wxRect& rect)
{
    dc.SetPen(*windowPen());
    dc.SetBrush(*windowBrush());
    PixelPath(dc).Rectangle(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    drawdoublesunken3dFrame(dc, rect);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
}

} // namespace Quorvant
