/*
 * Joins a wxWidgets window to its canvas controller in both directions. Toolkit events are turned
 * into controller calls, and the controller calls back through the host interface for painting,
 * scroll bars, cursor, capture, the rubber band, boxes and menus. The controller exists from
 * construction but the native window only from Create, so host calls that need a handle check for
 * one. A band lives in an overlay kept from its first drawing until the button goes up or the
 * capture is lost, and the last pointer position is remembered for that second case.
 */
#include "templatedesign/canvas/ui/TplDesignWnd.h"

#include "drawwrapper/ui/DcTarget.h"
#include "reporttemplate/edit/CairoTplCanvas.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/XMenu.h"
#include "basedata/DataText.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace Quorvant {

namespace {

COLORREF ToColorRef(const wxColour& c)
{
    return RGB(c.Red(), c.Green(), c.Blue());
}

QvPoint ToPoint(const wxPoint& p)
{
    return {p.x, p.y};
}

wxStockCursor StockCursor(const TplCanvasCursor& cursor)
{
    // The cross wins over any grip. With neither, wxCURSOR_NONE serves as the mark for "no special
    // cursor", which SetCanvasCursor turns into the default one.
    if (cursor.cross)
        return wxCURSOR_CROSS;
    switch (cursor.grip) {
    case TplCursor::SizeAll: return wxCURSOR_SIZING;
    case TplCursor::SizeNWSE: return wxCURSOR_SIZENWSE;
    case TplCursor::SizeNS: return wxCURSOR_SIZENS;
    case TplCursor::SizeNESW: return wxCURSOR_SIZENESW;
    case TplCursor::SizeWE: return wxCURSOR_SIZEWE;
    case TplCursor::None: break;
    }
    return wxCURSOR_NONE;
}

} // namespace

// The controller gets this object as its host before there is a native window. The two system
// colours, window and button shadow, are read once here.
TplDesignWnd::TplDesignWnd(ViewKey view)
    : m_controller(std::make_unique<TplCanvasController>(*this, view,
                                                         ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
                                                         ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW))))
{
}

TplDesignWnd::~TplDesignWnd() = default;

bool TplDesignWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style. It also stops the toolkit from erasing
    // the background first, so the paint has to cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE))
        return false;
    BindEvents();
    // Has to follow the creation: a page set earlier may have asked for scroll bars already, and
    // ApplyScrollBar drops such calls while there is no handle.
    m_controller->UpdateScrollBars();
    return true;
}

void TplDesignWnd::BindEvents()
{
    Bind(wxEVT_PAINT, &TplDesignWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &TplDesignWnd::OnSize, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                             wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Bind(type, &TplDesignWnd::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &TplDesignWnd::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &TplDesignWnd::OnKeyDown, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                                   wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                                   wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &TplDesignWnd::OnScroll, this);
    // The binding covers a whole range of ids. Those in it that the controller does not know are
    // passed on by OnMenu.
    Bind(wxEVT_MENU, &TplDesignWnd::OnMenu, this, TplCanvasController::kCmdProperty, TplCanvasController::kCmdNoZoom);
}

void TplDesignWnd::Draw(wxDC& dc)
{
    CairoTplCanvas canvas(DcTarget(dc));
    m_controller->Paint(canvas);
}

void TplDesignWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void TplDesignWnd::OnSize(wxSizeEvent& event)
{
    event.Skip();
    m_controller->OnSize();
    Refresh(false);
}

void TplDesignWnd::OnMouse(wxMouseEvent& event)
{
    const QvPoint p = ToPoint(event.GetPosition());
    const wxEventType type = event.GetEventType();
    // Kept for OnCaptureLost, whose event carries no position.
    if (type != wxEVT_MOUSEWHEEL)
        m_lastPoint = p;
    if (type == wxEVT_LEFT_DOWN) {
        m_controller->OnLButtonDown(p, event.ControlDown());
    } else if (type == wxEVT_LEFT_UP) {
        m_controller->OnLButtonUp(p);
        // After the controller's release, not before: EraseBand does nothing once the band is
        // forgotten, so a band the controller erases on release would stay on the screen.
        EndBand();
    } else if (type == wxEVT_LEFT_DCLICK) {
        m_controller->OnLButtonDblClk();
    } else if (type == wxEVT_RIGHT_DOWN) {
        m_controller->OnRButtonDown(p);
    } else if (type == wxEVT_RIGHT_UP) {
        m_controller->OnRButtonUp(p);
    } else if (type == wxEVT_MOTION) {
        m_controller->OnMouseMove(p);
    } else if (type == wxEVT_MOUSEWHEEL) {
        // The toolkit's wheel turns away from the user are positive, as the controller expects.
        m_controller->OnMouseWheel(event.GetWheelRotation(), event.ControlDown(), p);
        // Without Skip the wheel goes no further; the other mouse events are skipped so that the
        // toolkit's default handling still runs.
        return;
    }
    event.Skip();
}

void TplDesignWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // A drag whose capture is taken away ends as if the button were released.
    m_controller->OnLButtonUp(m_lastPoint);
    EndBand();
}

void TplDesignWnd::OnKeyDown(wxKeyEvent& event)
{
    // Letter keys arrive as upper-case codes, so Ctrl+C is 'C' here. The event is not skipped, so
    // no character event follows it.
    m_controller->OnKeyDown(event.GetKeyCode(), wxGetKeyState(WXK_CONTROL));
}

void TplDesignWnd::OnScroll(wxScrollWinEvent& event)
{
    using Request = TplCanvasController::ScrollRequest;
    const wxEventType type = event.GetEventType();
    // End is only the fallback: each of the eight bound event types has its branch below. They are
    // compared with ifs because wx event types are not compile-time constants and cannot be case
    // labels.
    Request request = Request::End;
    if (type == wxEVT_SCROLLWIN_TOP)
        request = Request::Top;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        request = Request::Bottom;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        request = Request::LineUp;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        request = Request::LineDown;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        request = Request::PageUp;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        request = Request::PageDown;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        request = Request::ThumbTrack;
    else if (type == wxEVT_SCROLLWIN_THUMBRELEASE)
        request = Request::ThumbPosition;
    m_controller->OnScroll(event.GetOrientation() == wxHORIZONTAL, request, event.GetPosition());
}

void TplDesignWnd::OnMenu(wxCommandEvent& event)
{
    if (!m_controller->OnCommand(event.GetId()))
        event.Skip();
}

// ---------------------------------------------------------------------------------------
// ITplDesignHost

QvSize TplDesignWnd::GetClientSize() const
{
    // Qualified because this class's own GetClientSize hides the base one; unqualified, the call
    // would recurse.
    const wxSize size = wxWindow::GetClientSize();
    return {size.x, size.y};
}

void TplDesignWnd::Repaint()
{
    Refresh(false);
}

void TplDesignWnd::ApplyScrollBar(bool horizontal, const TplScrollBar& bar)
{
    if (!GetHandle())
        return;
    // The toolkit wants a count of units, while bar.max is the last one, hence the + 1: a max of
    // 999 gives a range of 1000. A range of 0 hides the bar.
    SetScrollbar(horizontal ? wxHORIZONTAL : wxVERTICAL, bar.pos, bar.page, bar.shown ? bar.max + 1 : 0);
}

void TplDesignWnd::SetCanvasCursor(const TplCanvasCursor& cursor)
{
    const wxStockCursor stock = StockCursor(cursor);
    SetCursor(stock == wxCURSOR_NONE ? wxNullCursor : wxCursor(stock));
}

void TplDesignWnd::CaptureMouse()
{
    if (!HasCapture())
        wxWindow::CaptureMouse();
}

void TplDesignWnd::ReleaseMouse()
{
    // The capture may already be gone, as when OnCaptureLost ends a drag, and the toolkit objects
    // to a release without a capture.
    if (HasCapture())
        wxWindow::ReleaseMouse();
}

void TplDesignWnd::TakeFocus()
{
    if (FindFocus() != this)
        SetFocus();
}

void TplDesignWnd::DrawBand(const QvRect& band)
{
    wxClientDC dc(this);
    wxDCOverlay overlay(m_overlay, &dc);
    // Puts back the picture saved when the band was first drawn, which removes the previous
    // rectangle before the next is drawn.
    overlay.Clear();
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // DrawRectangle's last pixel is at left + width - 1, so the + 1 puts the edge on band.right:
    // from 20 to 150 the width is 130 and 131 is passed.
    dc.DrawRectangle(band.left, band.top, band.Width() + 1, band.Height() + 1);
    m_bandShown = true;
}

void TplDesignWnd::EndBand()
{
    // Drops the saved picture, so that the next band saves the window as it looks then and does
    // not restore an old one.
    m_overlay.Reset();
    m_bandShown = false;
}

void TplDesignWnd::EraseBand()
{
    if (!m_bandShown)
        return;
    wxClientDC dc(this);
    wxDCOverlay overlay(m_overlay, &dc);
    // The saved picture and the flag stay, so the same drag can draw the band again.
    overlay.Clear();
}

void TplDesignWnd::SendStatusText(const std::string& text)
{
    wxWindow* main = wxGetTopLevelParent(this);
    if (!main)
        return;
    QvMessageEvent message(kStatusTextMessage, 0, reinterpret_cast<QvMessageEvent::Param>(&text));
    main->GetEventHandler()->ProcessEvent(message);
}

void TplDesignWnd::SendViewCommand(int command)
{
    if (wxWindow* view = GetParent()) {
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(this);
        // Goes straight to the parent's handler, so this window's own OnMenu does not see the
        // command first.
        view->GetEventHandler()->ProcessEvent(event);
    }
}

void TplDesignWnd::ShowWarning(const std::string& text, const std::string& caption)
{
    QvMessageBox(this, wxString::FromUTF8(text), wxString::FromUTF8(caption), MB_OK | MB_ICONWARNING);
}

void TplDesignWnd::ViewChanged()
{
    if (m_viewListener)
        m_viewListener();
}

bool TplDesignWnd::GetPointer(QvPoint& client) const
{
    if (!GetHandle())
        return false;
    const wxPoint p = ScreenToClient(wxGetMousePosition());
    // The far edges are outside: with a client width of 400, x from 0 to 399 counts. On false the
    // caller's point is left unchanged.
    if (!wxRect(wxWindow::GetClientSize()).Contains(p))
        return false;
    client = ToPoint(p);
    return true;
}

void TplDesignWnd::PopupMenu(const std::vector<TplMenuItem>& items, QvPoint client)
{
    XMenu menu;
    for (const TplMenuItem& item : items) {
        if (item.separator)
            menu.AppendMenuW(MF_SEPARATOR, 0);
        else
            menu.AppendMenuW(MF_STRING, item.command, wxString::FromUTF8(DataText::TranslateString(item.textId)));
    }
    menu.TrackPopupMenu(this, wxPoint(client.x, client.y));
}

} // namespace Quorvant
