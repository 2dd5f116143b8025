/*
 * Shows a bitmap from a file or the program's resources in a borderless window that can be
 * dragged. SetBitmapToUse only records the source; Create loads it, sizes the window and binds the
 * handlers. From button down to button up the window holds the mouse capture and follows the
 * pointer at the offset kept in m_dragOffset.
 */
#include "basedata/ui/SplashWnd.h"

#include "utility/ui/ResourceUi.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>

namespace Quorvant {

SplashWnd::SplashWnd() = default;

SplashWnd::~SplashWnd()
{
    // The window may be destroyed in the middle of a drag, and wxWidgets expects the capture to be
    // released first.
    if (HasCapture())
        ReleaseMouse();
}

void SplashWnd::SetBitmapToUse(const std::filesystem::path& file)
{
    m_bitmapFile = file;
    m_fromFile = true;
}

void SplashWnd::SetBitmapToUse(unsigned int resourceId)
{
    m_resourceId = static_cast<int>(resourceId);
    m_fromFile = false;
}

void SplashWnd::SetBitmapToUse(const char* resourceName)
{
    m_fromFile = false;
    // Cleared first, so a null or non-numeric name leaves 0, which LoadBitmapW treats as no
    // bitmap.
    m_resourceId = 0;
    if (!resourceName)
        return;
    const char* digits = resourceName[0] == '#' ? resourceName + 1 : resourceName;
    char* end = nullptr;
    const long id = std::strtol(digits, &end, 10);
    // The number must use up the whole text: "#453" gives 453, while "453x" stops at the x and
    // leaves 0.
    if (*digits && end && *end == '\0' && id > 0 && id <= 0xFFFF)
        m_resourceId = static_cast<int>(id);
}

bool SplashWnd::LoadBitmapW()
{
    m_bitmap = wxBitmap();
    if (m_fromFile) {
        wxImage image;
        wxLogNull quiet; // a missing or broken file shows nothing, as a missing resource does
        if (!m_bitmapFile.empty() && image.LoadFile(wxString::FromUTF8(m_bitmapFile.string())))
            m_bitmap = wxBitmap(image);
    } else if (m_resourceId > 0) {
        m_bitmap = ResourceUi::LoadBitmap(m_resourceId);
    }
    if (!m_bitmap.IsOk()) {
        m_width = m_height = 0;
        return false;
    }
    m_width = m_bitmap.GetWidth();
    m_height = m_bitmap.GetHeight();
    return true;
}

int SplashWnd::Create()
{
    LoadBitmapW();
    wxFrame::Create(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxSize(m_width, m_height),
        wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &SplashWnd::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &SplashWnd::OnLButtonDown, this);
    Bind(wxEVT_MOTION, &SplashWnd::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &SplashWnd::OnLButtonUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SplashWnd::OnCaptureLost, this);
    Bind(wxEVT_CLOSE_WINDOW, &SplashWnd::OnClose, this);
    // An empty splash has nothing to show; GTK has no window of 0 x 0.
    if (m_bitmap.IsOk()) {
        Show();
        // A top-level window without children takes its best size when first shown: the
        // bitmap's size is given again, and the window centred at it.
        SetClientSize(m_width, m_height);
        CentreOnScreen();
    }
    return 1;
}

void SplashWnd::OnPaint(wxPaintEvent&)
{
    // wxWidgets requires a wxPaintDC in each paint handler, even when nothing is drawn.
    wxPaintDC dc(this);
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0, false);
}

void SplashWnd::OnLButtonDown(wxMouseEvent& event)
{
    // With the pointer at (510, 320) and the window at (400, 300) the offset is (110, 20); a
    // pointer at (530, 330) then moves the window to (420, 310).
    m_dragOffset = ClientToScreen(event.GetPosition()) - GetPosition();
    if (!HasCapture())
        CaptureMouse();
}

void SplashWnd::OnMotion(wxMouseEvent& event)
{
    if (!HasCapture() || !event.LeftIsDown())
        return;
    Move(ClientToScreen(event.GetPosition()) - m_dragOffset);
}

void SplashWnd::OnLButtonUp(wxMouseEvent& event)
{
    if (!HasCapture())
        return;
    Move(ClientToScreen(event.GetPosition()) - m_dragOffset);
    ReleaseMouse();
}

// The capture is already gone here, so OnMotion ignores further moves. The handler still has to
// exist, since wxWidgets asserts when this event goes unhandled.
void SplashWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {}

void SplashWnd::OnClose(wxCloseEvent& event)
{
    // A forced close cannot be vetoed, so it destroys the window even without SetOKToClose.
    if (!m_okToClose && event.CanVeto()) {
        event.Veto();
        return;
    }
    Destroy();
}

} // namespace Quorvant
