#pragma once
// What the design canvas's controller asks of the window it runs in: its client size, a
// repaint, the scroll bars, the cursor, the mouse capture and the keyboard focus, the band
// drawn over the picture while the user drags it, the status text for the main window, a
// command for the view, a warning box and the context menu. The controller itself holds
// every state and rule; a window only carries them out.
#include "reporttemplate/model/EntityTypes.h"
#include "utility/QvRect.h"

#include <string>
#include <vector>

namespace Quorvant {

// One scroll bar: shown with positions 0 to max and a page of page, or hidden (all 0).
struct TplScrollBar {
    bool shown = false;
    int max = 0;
    int page = 0;
    int pos = 0;
    bool operator==(const TplScrollBar&) const = default;
};

// The cursor the canvas wants: the cross while a new entity is drawn, a grip's cursor, or
// none (the window's default arrow).
struct TplCanvasCursor {
    bool cross = false;
    TplCursor grip = TplCursor::None;
    bool operator==(const TplCanvasCursor&) const = default;
};

// One entry of the context menu: a command with its string id, or a separator.
struct TplMenuItem {
    int command = 0;
    int textId = 0;
    bool separator = false;
    bool operator==(const TplMenuItem&) const = default;
};

class ITplDesignHost {
public:
    virtual ~ITplDesignHost() = default;

    virtual QvSize GetClientSize() const = 0;
    virtual void Repaint() = 0;
    virtual void ApplyScrollBar(bool horizontal, const TplScrollBar& bar) = 0;
    virtual void SetCanvasCursor(const TplCanvasCursor& cursor) = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual void TakeFocus() = 0;
    // The band rectangle (client coordinates, normalised) drawn over the picture; Erase takes
    // the last one away again.
    virtual void DrawBand(const QvRect& band) = 0;
    virtual void EraseBand() = 0;
    // The text goes to the main window's status bar.
    virtual void SendStatusText(const std::string& text) = 0;
    // A command of the view the canvas belongs to (undo, redo).
    virtual void SendViewCommand(int command) = 0;
    // A box with the warning icon and only OK, the canvas as its owner.
    virtual void ShowWarning(const std::string& text, const std::string& caption) = 0;
    // Shows the menu at the client point; the chosen command comes back through
    // TplCanvasController::OnCommand.
    virtual void PopupMenu(const std::vector<TplMenuItem>& items, QvPoint client) = 0;
    // The zoom or a scroll position changed (the rulers and the zoom list follow).
    virtual void ViewChanged() {}
    // The pointer's client point when it is over the canvas; false otherwise.
    virtual bool GetPointer(QvPoint& client) const
    {
        (void)client;
        return false;
    }
};

} // namespace Quorvant
