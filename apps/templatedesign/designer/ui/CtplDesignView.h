#pragma once
// The view of one template page: a window in the page's tab holding the corner box (id 102),
// the horizontal ruler (100) and the vertical one (101), each 24 pixels thick, the design
// canvas (99) in the rest, and under them a strip with the zoom list (103: the canvas's zoom
// steps). The rulers and the list follow the canvas's zoom and scrolling. It carries out the
// ribbon's draw, edit and zoom commands on the canvas, and undo and redo on this view's own
// commands. The page's tab is titled after the page and the report templates it belongs to.
#include "templatedesign/designer/TplViewHistory.h"

#include <wx/docview.h>

#include <memory>
#include <string>
#include <vector>

class wxChoice;
class wxPanel;

namespace Quorvant {

class CChildFrame;
class CornerBoxWnd;
class CtplDesignDoc;
class HorzRulerWnd;

class TplDesignWnd;
class VertRulerWnd;

class CtplDesignView : public wxView {
public:
    static constexpr int kCanvasId = 99;
    static constexpr int kHorzRulerId = 100;
    static constexpr int kVertRulerId = 101;
    static constexpr int kCornerId = 102;
    static constexpr int kZoomListId = 103;
    // "Zoom"
    static constexpr int kZoomText = 10700;

    CtplDesignView();
    ~CtplDesignView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // Draws nothing: the child windows draw themselves.
    void OnDraw(wxDC* dc) override;

    // The page is known: the canvas takes it, the rulers the display unit, and the four
    // children are made when they do not exist yet.
    void OnPageReady();

    // 17401 or 17402: this view's undo or redo commands, newest first (cached for Undo and
    // Redo with a count); another id gives nothing.
    std::vector<std::string> UpdateUndoRedoList(int command);
    // -1: the newest one (refreshed); k > 0: the k newest of the cached list; the selection
    // is cleared in every case.
    void Undo(int count);
    void Redo(int count);

    ViewKey GetViewKey() const { return m_key; }
    wxWindow* GetWindow() const { return m_window; }
    TplDesignWnd* GetCanvas() const { return m_canvas; }
    HorzRulerWnd* GetHorzRuler() const { return m_horzRuler; }
    VertRulerWnd* GetVertRuler() const { return m_vertRuler; }
    CornerBoxWnd* GetCornerBox() const { return m_corner; }
    wxChoice* GetZoomList() const { return m_zoomList; }
    // The height of the strip under the canvas.
    int GetZoomStripHeight() const;
    CtplDesignDoc* GetDesignDoc() const;

private:
    void Layout();
    void OnCommand(wxCommandEvent& event);
    // The rulers and the zoom list take the canvas's zoom and scroll positions.
    void FollowCanvas();
    void UpdateTabTitle();

    ViewKey m_key;
    wxWindow* m_window = nullptr;
    CornerBoxWnd* m_corner = nullptr;
    HorzRulerWnd* m_horzRuler = nullptr;
    VertRulerWnd* m_vertRuler = nullptr;
    TplDesignWnd* m_canvas = nullptr;
    wxPanel* m_zoomStrip = nullptr;
    wxChoice* m_zoomList = nullptr;
    TplViewHistory m_history;

    wxDECLARE_DYNAMIC_CLASS(CtplDesignView);
};

} // namespace Quorvant
