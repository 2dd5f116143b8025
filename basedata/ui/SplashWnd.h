#pragma once
// The splash window of the main program's start-up: a borderless top-level window without a
// taskbar entry, centred on the screen, showing its bitmap at the bitmap's own size (a
// missing bitmap gives an empty 0 x 0 window and no error). Requests to close it are vetoed
// until SetOKToClose; dragging it with the left button moves it.
//
// It lives on the UI thread (GTK has one): the start-up lets events run between its steps,
// so that the window paints.
#include <wx/bitmap.h>
#include <wx/frame.h>

#include <filesystem>
#include <string>

namespace Quorvant {

class SplashWnd : public wxFrame {
public:
    static constexpr int DefaultBitmapId = 453;

    SplashWnd();
    ~SplashWnd() override;

    // The bitmap source, before Create: a file, a resource id, or a resource name ("#453" or
    // "453"; a name that is no number names no bitmap of ours).
    void SetBitmapToUse(const std::filesystem::path& file);
    void SetBitmapToUse(unsigned int resourceId);
    void SetBitmapToUse(const char* resourceName);

    // Loads the bitmap and creates the window, centred and shown; 1.
    int Create();
    void SetOKToClose() { m_okToClose = true; }
    bool IsOKToClose() const { return m_okToClose; }

    // The bitmap's size (0 x 0 when none was loaded).
    wxSize GetBitmapSize() const { return wxSize(m_width, m_height); }
    const wxBitmap& GetBitmap() const { return m_bitmap; }

private:
    bool LoadBitmapW();
    void OnPaint(wxPaintEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnClose(wxCloseEvent& event);

    wxBitmap m_bitmap;
    std::filesystem::path m_bitmapFile;
    bool m_okToClose = false;
    int m_height = 0;
    int m_width = 0;
    bool m_fromFile = false;
    int m_resourceId = DefaultBitmapId;
    // The pointer's offset from the window's corner while dragging.
    wxPoint m_dragOffset;
};

} // namespace Quorvant
