#pragma once
// The design canvas of one template page, without a window: it shows the page at a zoom
// factor, scrolls, tells the cursor position, selects entities (click, Ctrl+click, band,
// select all), moves the selected entities, resizes one entity by its grips, draws new
// entities of the kind the ribbon chose, and copies, cuts, pastes, deletes, groups and
// ungroups them. Every change of the page is one undoable command of the view, recorded
// with RptCmdManager; the property dialog changes an entity through TplEntityMgr.
//
// Positions: client points are the window's pixels; page points are page pixels at zoom 1,
// (int((x + h) / zoom), int((y + v) / zoom)) for the scroll positions h and v.
//
// The selection belongs to the canvas alone: whenever it is taken from another list or
// handed to a command, a group or the clipboard, the list is copied (the entities are
// shared), so that later changes to the selection never change those lists.
#include "templatedesign/canvas/ITplDesignHost.h"

#include "reporttemplate/edit/ITplCanvas.h"
#include "reporttemplate/model/ReportTplPage.h"
#include "reportconfig/TplEditParam.h"
#include "uilib/ViewKeys.h"
#include "utility/ColorRef.h"

#include <utility>
#include <vector>

namespace Quorvant {

class TplCanvasController {
public:
    enum EditState { kIdle = 0, kCreate = 1, kResize = 2, kMove = 3, kBand = 4 };
    // What the scroll requests of a bar ask for.
    enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Top, Bottom, ThumbPosition, ThumbTrack, End };

    // The commands of the context menu, the ribbon's and the view's undo and redo.
    static constexpr int kCmdProperty = 17470;
    static constexpr int kCmdCopy = 17471;
    static constexpr int kCmdCut = 17472;
    static constexpr int kCmdPaste = 17473;
    static constexpr int kCmdDelete = 17474;
    static constexpr int kCmdGroup = 17475;
    static constexpr int kCmdUnGroup = 17476;
    static constexpr int kCmdNoZoom = 17482;
    static constexpr int kCmdUndo = 17401;
    static constexpr int kCmdRedo = 17402;
    // The key code of the Delete key (the letters are their upper-case characters).
    static constexpr int kKeyDelete = 127;
    // The zoom factor never goes below this: the conversion to page points divides by it.
    static constexpr double kMinZoom = 0.05;
    // How far each paste without the pointer over the canvas lands from the originals.
    static constexpr int kPasteOffset = 10;

    // The editing parameters are the design configuration's at construction.
    TplCanvasController(ITplDesignHost& host, ViewKey view, COLORREF paper, COLORREF background);

    // --- State the view writes ---
    void SetReportTplPage(const ReportTplPagePtr& page);
    ReportTplPagePtr GetReportTplPage() const { return m_page; }
    double GetZoom() const { return m_zoom; }
    // Kept at kMinZoom or above; the scroll bars follow; repaints.
    void SetZoom(double zoom);
    // The zoom steps of the wheel, the zoom commands and the view's zoom list, smallest first:
    // 10, 25, 50, 75, 100, 150, 200 and 400 %.
    static const std::vector<double>& ZoomSteps();
    // The nearest step above (up) or below the zoom; the last step when there is none.
    static double NextZoomStep(double zoom, bool up);
    // One step up or down; the page point under the client point stays where it is.
    void StepZoom(bool up, QvPoint about = {0, 0});
    // The zoom set so that the page point under the client point stays there.
    void SetZoomAbout(double zoom, QvPoint about);
    int GetEditState() const { return m_editState; }
    void SetEditState(int state) { m_editState = state; }
    int GetCreateType() const { return m_createType; }
    void SetCreateType(int type) { m_createType = type; }
    ViewKey GetView() const { return m_view; }

    // --- What the window reads ---
    TplEntityListPtr GetSelection() const { return m_selection; }
    TplEntityListPtr GetClipboard() const { return m_clipboard; }
    QvPoint GetContextPoint() const { return m_contextPt; }
    const TplScrollBar& GetHorzBar() const { return m_hBar; }
    const TplScrollBar& GetVertBar() const { return m_vBar; }
    TplEntityListPtr GetDragCopies() const { return m_dragCopies; }
    ITplEntityPtr GetNewEntity() const { return m_newEntity; }

    // --- Operations ---
    void ClearSelection();
    // The hit (HitTest not 0) nearest to its own rectangle's edges; on a tie the earlier one.
    static ITplEntityPtr GetEntityAtPoint(const TplEntityListPtr& entities, QvPoint p);
    QvPoint ClientToPage(QvPoint client) const;
    QvRect ClientRectToPage(QvRect client) const;
    // The point on the grid when snapping is on; an axis whose spacing is not positive does
    // not snap.
    QvPoint Snap(QvPoint p) const;
    TplCanvasCursor GetCursor(QvPoint client) const;
    void UpdateScrollBars();
    void SetHorzScrollPos(int pos);
    void SetVertScrollPos(int pos);
    std::pair<int, int> AutoScroll(QvPoint client);
    int ScrollHorz(int delta);
    int ScrollVert(int delta);
    // The page drawn on a canvas of the client's size, origin at the client's top-left.
    void Paint(ITplCanvas& canvas) const;
    // The status text for the page point of the client point.
    std::string StatusText(QvPoint client) const;

    // --- Events ---
    void OnSize() { UpdateScrollBars(); }
    void OnLButtonDown(QvPoint client, bool ctrl);
    void OnMouseMove(QvPoint client);
    void OnLButtonUp(QvPoint client);
    void OnLButtonDblClk();
    void OnRButtonDown(QvPoint client);
    void OnRButtonUp(QvPoint client);
    // With Ctrl a step of zoom about the pointer (a turn away from the user zooms in);
    // without, the page scrolls.
    void OnMouseWheel(int delta, bool ctrl, QvPoint client = {0, 0});
    void OnKeyDown(int key, bool ctrl);
    void OnScroll(bool horizontal, ScrollRequest request, int thumbPos);
    // A command of the context menu; false for one the canvas does not handle.
    bool OnCommand(int command);

    // --- Edit commands ---
    void CopyEntity();
    void CutEntity();
    // The copies' common top-left corner lands on the page point, moved as little as needed
    // to keep them inside the page's margins.
    void PasteEntity(int x, int y);
    // Paste (Ctrl+V, the ribbon): at the pointer when it is over the canvas, otherwise offset
    // from the originals by kPasteOffset more at each paste; inside the margins either way.
    void PasteHere();
    void DeleteEntity();
    void EditEntityProp();
    void GroupEntity();
    void UnGroupEntity();
    // The context menu's items for the present selection and clipboard.
    std::vector<TplMenuItem> BuildContextMenu() const;

private:
    TplEntityListPtr Entities() const;
    EntityGroupListPtr Groups() const;
    // A new list holding the same entities.
    static TplEntityListPtr Copy(const TplEntityListPtr& list);
    static TplEntityListPtr CloneList(const TplEntityListPtr& list);
    // The entity, or all of its group, appended to the selection without doubles.
    void AddWithGroup(const ITplEntityPtr& entity);
    bool IsGrouped(const ITplEntityPtr& entity) const;
    bool IsBeyondPage(QvPoint p) const;
    void PressIdle(QvPoint p, QvPoint client, bool ctrl);
    void DragCreate(QvPoint p);
    void DragMove(QvPoint p);
    void DragResize(QvPoint p);
    void DragBand(QvPoint client);
    void FinishMove();
    void FinishBand();
    void Warn(int textId);
    QvPoint InsideMargins(const TplEntityListPtr& entities, QvPoint topLeft) const;
    void RemoveSelection(bool cut);
    void UpdateBar(TplScrollBar& bar, int client, int extent, bool horizontal);
    void SetScrollPos(TplScrollBar& bar, int pos, bool horizontal);
    int ScrollBy(TplScrollBar& bar, int delta, int client, int pageExtent, bool horizontal);

    ITplDesignHost& m_host;
    ViewKey m_view;

    COLORREF m_paperColor;
    COLORREF m_backColor;
    double m_zoom = 1.0;
    boost::shared_ptr<TplEditParam> m_editParam;
    ReportTplPagePtr m_page;
    TplEntityListPtr m_selection;
    QvPoint m_bandStart;
    QvPoint m_bandCurrent;
    int m_editState = kIdle;
    int m_resizeHandle = 0;
    ITplEntityPtr m_newEntity;
    int m_createType = 0;
    ITplEntityPtr m_dragAnchor;
    QvPoint m_grabOffset;
    TplEntityListPtr m_dragEntities;
    TplEntityListPtr m_dragCopies;
    TplEntityListPtr m_clipboard;
    QvPoint m_contextPt;

    TplScrollBar m_hBar;
    TplScrollBar m_vBar;
    int m_wheelSum = 0;
    int m_pastes = 0;
};

} // namespace Quorvant
