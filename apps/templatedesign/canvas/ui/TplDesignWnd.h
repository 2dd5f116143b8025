#pragma once
// The design canvas's window: a child of the designer's view with scroll bars of its own. It
// hands the window's events to its TplCanvasController and carries out what the controller
// asks (painting, scroll bars, cursor, capture, the band, boxes, the context menu).
//
// The status text goes to the top-level window as QvMessageEvent kStatusTextMessage, sent at
// once; its lParam points to the text (UTF-8 std::string), valid while the event is handled.
#include "templatedesign/canvas/TplCanvasController.h"

#include <wx/overlay.h>
#include <wx/window.h>

#include <functional>
#include <memory>

class wxDC;

namespace Quorvant {

class TplDesignWnd : public wxWindow, public ITplDesignHost {
public:
    static constexpr int kStatusTextMessage = 21142;

    // The window itself is made by Create; the page may be set before.
    explicit TplDesignWnd(ViewKey view);
    ~TplDesignWnd() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    TplCanvasController& GetController() { return *m_controller; }
    void SetReportTplPage(const ReportTplPagePtr& page) { m_controller->SetReportTplPage(page); }
    void ClearSelection() { m_controller->ClearSelection(); }

    // The picture of the canvas, as a paint draws it, on any device context of the client's size.
    void Draw(wxDC& dc);

    // Called whenever the zoom or a scroll position changes (the view's rulers follow).
    void SetViewListener(std::function<void()> listener) { m_viewListener = std::move(listener); }

    // ITplDesignHost
    QvSize GetClientSize() const override;
    void Repaint() override;
    void ApplyScrollBar(bool horizontal, const TplScrollBar& bar) override;
    void SetCanvasCursor(const TplCanvasCursor& cursor) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void TakeFocus() override;
    void DrawBand(const QvRect& band) override;
    void EraseBand() override;
    void SendStatusText(const std::string& text) override;
    void SendViewCommand(int command) override;
    void ShowWarning(const std::string& text, const std::string& caption) override;
    void PopupMenu(const std::vector<TplMenuItem>& items, QvPoint client) override;
    void ViewChanged() override;
    bool GetPointer(QvPoint& client) const override;

private:
    void BindEvents();
    // The band's overlay is forgotten once the button is up.
    void EndBand();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMenu(wxCommandEvent& event);

    std::unique_ptr<TplCanvasController> m_controller;
    wxOverlay m_overlay;
    QvPoint m_lastPoint;
    bool m_bandShown = false;
    std::function<void()> m_viewListener;
};

} // namespace Quorvant
