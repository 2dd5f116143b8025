/*
 * Turns the mouse, wheel, key and scroll events of the design canvas into changes of one template
 * page, and paints it. Client pixels become page units through the scroll positions and the zoom.
 * m_editState says which gesture runs: a press picks it, moves feed it and the release finishes
 * it. Moves and resizes work on clones while the originals keep their places; the release hands
 * both to a command, which is done first and then given to RptCmdManager.
 */
#include "templatedesign/canvas/TplCanvasController.h"

#include "templatedesign/canvas/ShiftedTplCanvas.h"

#include "basedata/DataText.h"
#include "reportconfig/TplDesignConfig.h"
#include "reporttemplate/edit/AddEntityCommand.h"
#include "reporttemplate/edit/MoveEntityCommand.h"
#include "reporttemplate/edit/ReportTplDrawer.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/edit/RszEntityCommand.h"
#include "reporttemplate/edit/TplEntityDrawer.h"
#include "reporttemplate/edit/TplEntityMgr.h"
#include "utility/NumberText.h"
#include "utility/UnitHelper.h"

#include <algorithm>

namespace Quorvant {

namespace {

constexpr int kStatusText = 14100;
constexpr int kUnitPixel = 17200;
constexpr int kUnitInch = 17201;
constexpr int kUnitCentimeter = 17202;
constexpr int kAutoScrollStep = 10;

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search goes on behind the inserted text, so a replacement that contains the marker
    // itself cannot keep the loop running.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

QvRect Normalised(QvPoint a, QvPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

// TplDesignConfig must be set up before this runs, as the edit parameters are fetched once here.
// The host has to outlive the controller. The lists start empty rather than null because the mouse
// code dereferences them unchecked.
TplCanvasController::TplCanvasController(ITplDesignHost& host, ViewKey view, COLORREF paper, COLORREF background)
    : m_host(host), m_view(view), m_paperColor(paper), m_backColor(background),
      m_editParam(TplDesignConfig::GetInstance()->GetTplEditParam()), m_selection(new TplEntityList),
      m_dragEntities(new TplEntityList), m_dragCopies(new TplEntityList), m_clipboard(new TplEntityList)
{
}

void TplCanvasController::SetReportTplPage(const ReportTplPagePtr& page)
{
    m_page = page;
    if (!m_page)
        return;
    // Callers of Entities() and Groups() use these lists without a null check, so a page that
    // lacks them gets empty ones.
    if (!m_page->GetTplEntityList())
        m_page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    if (!m_page->GetEntityGroupList())
        m_page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
}

void TplCanvasController::SetZoom(double zoom)
{
    m_zoom = std::max(zoom, kMinZoom);
    // The bars follow at once: a page zoomed past the window can be scrolled to its end.
    UpdateScrollBars();
    m_host.ViewChanged();
    m_host.Repaint();
}

const std::vector<double>& TplCanvasController::ZoomSteps()
{
    static const std::vector<double> steps{0.10, 0.25, 0.50, 0.75, 1.00, 1.50, 2.00, 4.00};
    return steps;
}

double TplCanvasController::NextZoomStep(double zoom, bool up)
{
    const std::vector<double>& steps = ZoomSteps();
    constexpr double kSame = 1e-6; // a zoom this close to a step counts as on it
    if (up) {
        for (double step : steps)
            if (step > zoom + kSame)
                return step;
        return steps.back();
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (*it < zoom - kSame)
            return *it;
    return steps.front();
}

void TplCanvasController::StepZoom(bool up, QvPoint about)
{
    SetZoomAbout(NextZoomStep(m_zoom, up), about);
}

void TplCanvasController::SetZoomAbout(double zoom, QvPoint about)
{
    // The page point under about needs the old zoom and position, so it is worked out before
    // SetZoom. At zoom 1, position 50 and about.x 100 it is 150; at zoom 2 the new position is 300
    // - 100 = 200, which puts 150 under the pointer again, unless the clamp in SetScrollPos cuts
    // it.
    const double px = (about.x + m_hBar.pos) / m_zoom, py = (about.y + m_vBar.pos) / m_zoom;
    SetZoom(zoom);
    SetHorzScrollPos(static_cast<int>(px * m_zoom) - about.x);
    SetVertScrollPos(static_cast<int>(py * m_zoom) - about.y);
    m_host.Repaint();
}

TplEntityListPtr TplCanvasController::Entities() const
{
    return m_page ? m_page->GetTplEntityList() : TplEntityListPtr(new TplEntityList);
}

EntityGroupListPtr TplCanvasController::Groups() const
{
    return m_page ? m_page->GetEntityGroupList() : EntityGroupListPtr(new EntityGroupList);
}

// Copies the list but shares its entities, so the copy's membership can change without touching
// the source. A null list gives an empty one.
TplEntityListPtr TplCanvasController::Copy(const TplEntityListPtr& list)
{
    TplEntityListPtr copy(new TplEntityList);
    if (list)
        copy->assign(list->begin(), list->end());
    return copy;
}

TplEntityListPtr TplCanvasController::CloneList(const TplEntityListPtr& list)
{
    return boost::dynamic_pointer_cast<TplEntityList>(list->Clone());
}

bool TplCanvasController::IsGrouped(const ITplEntityPtr& entity) const
{
    return Groups()->GetGroupByEntity(entity) != nullptr;
}

// Keeps groups whole: one member brings in its entire group. A lone entity is added only when it
// is not selected yet.
void TplCanvasController::AddWithGroup(const ITplEntityPtr& entity)
{
    if (const EntityGroupPtr group = Groups()->GetGroupByEntity(entity))
        m_selection->AddEntity(group->GetTplEntityList());
    else if (m_selection->GetEntityIndex(entity) < 0)
        m_selection->push_back(entity);
}

bool TplCanvasController::IsBeyondPage(QvPoint p) const
{
    return !m_page || p.x > m_page->GetPaperWidth() || p.y > m_page->GetPaperHeight();
}

void TplCanvasController::ClearSelection()
{
    m_selection = TplEntityListPtr(new TplEntityList);
    m_host.Repaint();
}

// Among the entities hit, the smallest GetDistance wins; on a tie the earlier in the list stays,
// since only a strictly smaller distance replaces it. No hit gives null.
ITplEntityPtr TplCanvasController::GetEntityAtPoint(const TplEntityListPtr& entities, QvPoint p)
{
    ITplEntityPtr best;
    int bestDistance = 0;
    if (!entities)
        return best;
    for (const ITplEntityPtr& entity : *entities) {
        if (!entity || entity->HitTest(p) == GRIP_NONE)
            continue;
        const int distance = entity->GetDistance(p);
        if (!best || distance < bestDistance) {
            best = entity;
            bestDistance = distance;
        }
    }
    return best;
}

// Scrolling and zoom are both undone: client 100 at position 50 and zoom 2 is page 75. Fractions
// are cut off.
QvPoint TplCanvasController::ClientToPage(QvPoint client) const
{
    return {static_cast<int>((client.x + m_hBar.pos) / m_zoom), static_cast<int>((client.y + m_vBar.pos) / m_zoom)};
}

QvRect TplCanvasController::ClientRectToPage(QvRect client) const
{
    const QvRect n = Normalised(client.TopLeft(), client.BottomRight());
    const QvPoint a = ClientToPage(n.TopLeft());
    const QvPoint b = ClientToPage(n.BottomRight());
    return {a.x, a.y, b.x, b.y};
}

QvPoint TplCanvasController::Snap(QvPoint p) const
{
    if (!m_editParam || m_editParam->IsSnapToGrid() == 0)
        return p;
    // Goes back to the grid line before the point: with a spacing of 10, 37 becomes 30. A spacing
    // of zero or less leaves the coordinate alone, which also avoids a division by zero.
    const auto snap = [](int c, int spacing) { return spacing > 0 ? spacing * (c / spacing) : c; };
    return {snap(p.x, m_editParam->GetGridSpaceX()), snap(p.y, m_editParam->GetGridSpaceY())};
}

TplCanvasCursor TplCanvasController::GetCursor(QvPoint client) const
{
    if (m_editState == kCreate)
        return {true, TplCursor::None};
    const QvPoint p = ClientToPage(client);
    for (const ITplEntityPtr& entity : *m_selection) {
        const int code = entity->HitTest(p);
        if (code < GRIP_TOP_LEFT)
            continue;
        if (IsGrouped(entity))
            return {};
        return {false, entity->GetGripCursor(code)};
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Scrolling

void TplCanvasController::UpdateBar(TplScrollBar& bar, int client, int extent, bool horizontal)
{
    const int zoomed = static_cast<int>(extent * m_zoom);
    if (client < zoomed) {
        bar.shown = true;
        bar.max = zoomed;
        bar.page = client;
    } else {
        bar.shown = false;
        bar.max = 0;
        bar.page = 0;
    }
    // The position stays as it is, within what the bar allows.
    SetScrollPos(bar, bar.pos, horizontal);
}

void TplCanvasController::UpdateScrollBars()
{
    const QvSize client = m_host.GetClientSize();
    const int width = m_page ? m_page->GetPaperWidth() : 0;
    const int height = m_page ? m_page->GetPaperHeight() : 0;
    UpdateBar(m_hBar, client.cx, width, true);
    UpdateBar(m_vBar, client.cy, height, false);
}

void TplCanvasController::SetScrollPos(TplScrollBar& bar, int pos, bool horizontal)
{
    // A max of 1000 and a page of 400 give a last position of 601; a hidden bar allows just 0. The
    // host is told below even when the position stays, because UpdateBar may have changed the
    // range.
    const int last = bar.shown ? std::max(0, bar.max - bar.page + 1) : 0;
    bar.pos = std::clamp(pos, 0, last);
    m_host.ApplyScrollBar(horizontal, bar);
    m_host.ViewChanged();
}

void TplCanvasController::SetHorzScrollPos(int pos)
{
    SetScrollPos(m_hBar, std::max(pos, 0), true);
}

void TplCanvasController::SetVertScrollPos(int pos)
{
    SetScrollPos(m_vBar, std::max(pos, 0), false);
}

int TplCanvasController::ScrollBy(TplScrollBar& bar, int delta, int client, int pageExtent, bool horizontal)
{
    if (client >= pageExtent || !bar.shown)
        return 0;
    const int before = bar.pos;
    SetScrollPos(bar, std::max(before + delta, 0), horizontal);
    if (bar.pos != before)
        m_host.Repaint();
    // The distance really moved, which the clamp can make shorter than delta: from 595 with a last
    // position of 601, a delta of 10 gives 6. DragBand relies on this to keep its start corner in
    // place.
    return bar.pos - before;
}

int TplCanvasController::ScrollHorz(int delta)
{
    return ScrollBy(m_hBar, delta, m_host.GetClientSize().cx, m_page ? m_page->GetPaperWidth() : 0, true);
}

int TplCanvasController::ScrollVert(int delta)
{
    return ScrollBy(m_vBar, delta, m_host.GetClientSize().cy, m_page ? m_page->GetPaperHeight() : 0, false);
}

std::pair<int, int> TplCanvasController::AutoScroll(QvPoint client)
{
    const QvSize size = m_host.GetClientSize();
    int dx = 0, dy = 0;
    if (client.x > size.cx)
        dx = ScrollHorz(kAutoScrollStep);
    else if (client.x < 0)
        dx = ScrollHorz(-kAutoScrollStep);
    if (client.y > size.cy)
        dy = ScrollVert(kAutoScrollStep);
    else if (client.y < 0)
        dy = ScrollVert(-kAutoScrollStep);
    return {dx, dy};
}

void TplCanvasController::OnScroll(bool horizontal, ScrollRequest request, int thumbPos)
{
    TplScrollBar& bar = horizontal ? m_hBar : m_vBar;
    const int last = std::max(0, bar.max - bar.page + 1);
    int pos = bar.pos;
    switch (request) {
    case ScrollRequest::LineUp: pos = std::max(pos - 1, 0); break;
    case ScrollRequest::LineDown: pos = std::min(pos + 1, bar.max); break;
    case ScrollRequest::PageUp: pos = std::max(pos - bar.page, 0); break;
    case ScrollRequest::PageDown: pos = std::min(pos + bar.page, bar.max); break;
    case ScrollRequest::Top: pos = 0; break;
    case ScrollRequest::Bottom: pos = last; break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack: pos = thumbPos; break;
    case ScrollRequest::End: break;
    }
    if (horizontal)
        SetHorzScrollPos(pos);
    else
        SetVertScrollPos(pos);
    m_host.Repaint();
}

void TplCanvasController::OnMouseWheel(int delta, bool ctrl, QvPoint client)
{
    if (ctrl) {
        if (delta != 0)
            StepZoom(delta > 0, client);
        return;
    }
    m_wheelSum += delta;
    if (m_vBar.max == 0)
        return;
    // Small turns add up to whole steps: a sum of 25 scrolls up by 2 and keeps 5 for the next
    // event. The division cuts toward zero, so the rest keeps its sign in downward turns too.
    const int rows = m_wheelSum / 10;
    SetVertScrollPos(m_vBar.pos - rows);
    m_wheelSum -= rows * 10;
    m_host.Repaint();
}

// ---------------------------------------------------------------------------------------
// Painting and status

void TplCanvasController::Paint(ITplCanvas& canvas) const
{
    const QvSize client = m_host.GetClientSize();
    const int h = m_hBar.pos, v = m_vBar.pos;
    canvas.Rectangle(TplPen::Null(), TplBrush::Solid(m_backColor), {0, 0, client.cx, client.cy});
    if (!m_page)
        return;
    // This rectangle stays unscrolled because the shifted canvas below adds the offset itself. The
    // one named shown goes straight to the outer canvas and so is moved by hand; passing it on to
    // the shifted canvas would scroll twice.
    const QvRect paper{0, 0, static_cast<int>(m_page->GetPaperWidth() * m_zoom) + 1,
                       static_cast<int>(m_page->GetPaperHeight() * m_zoom) + 1};
    QvRect shown = paper;
    shown.Offset(-h, -v);
    canvas.Rectangle(TplPen::Null(), TplBrush::Solid(m_paperColor), shown);

    ShiftedTplCanvas page(canvas, -h, -v);
    // During a drag the clones are drawn and DrawReportTpl gets the originals; otherwise the
    // selection serves for both. A new entity joins the page list only on release, so until then
    // it is drawn separately.
    switch (m_editState) {
    case kIdle:
    case kBand:
        ReportTplDrawer::DrawReportTpl(m_page, m_selection, page, paper, m_zoom);
        TplEntityDrawer::DrawEntity(m_selection, page, m_zoom, 1);
        break;
    case kCreate:
        ReportTplDrawer::DrawReportTpl(m_page, page, paper, m_zoom);
        if (m_newEntity)
            TplEntityDrawer::DrawEntity(m_newEntity, page, m_zoom, 1);
        break;
    case kResize:
    case kMove:
        ReportTplDrawer::DrawReportTpl(m_page, m_dragEntities, page, paper, m_zoom);
        TplEntityDrawer::DrawEntity(m_dragCopies, page, m_zoom, 1);
        break;
    default: break;
    }
}

std::string TplCanvasController::StatusText(QvPoint client) const
{
    const QvPoint p = ClientToPage(client);
    std::string text = DataText::TranslateString(kStatusText);
    std::string coordinates, unitName;
    switch (TplDesignConfig::GetInstance()->GetTplDisplayParam()->GetDisplayUnit()) {
    case 0:
        coordinates = NumberText::Format("%d , %d", p.x, p.y);
        unitName = DataText::TranslateString(kUnitPixel);
        break;
    case 1:
        coordinates = NumberText::Format("%f , %f", UnitHelper::PixelsToInches(p.x), UnitHelper::PixelsToInches(p.y));
        unitName = DataText::TranslateString(kUnitInch);
        break;
    case 2:
        coordinates = NumberText::Format("%f , %f", UnitHelper::PixelsToCentimeters(p.x),
                                         UnitHelper::PixelsToCentimeters(p.y));
        unitName = DataText::TranslateString(kUnitCentimeter);
        break;
    default: break;
    }
    ReplaceAll(text, "WILLBEREPLACED1", coordinates);
    ReplaceAll(text, "WILLBEREPLACED2", unitName);
    return text;
}

// ---------------------------------------------------------------------------------------
// Mouse and keys

void TplCanvasController::OnLButtonDown(QvPoint client, bool ctrl)
{
    m_host.TakeFocus();
    // Captured before the early return for a press beyond the page: OnLButtonUp releases the mouse
    // in every state, so the two stay paired.
    m_host.CaptureMouse();
    QvPoint p = ClientToPage(client);
    if (IsBeyondPage(p)) {
        m_editState = kIdle;
        m_newEntity.reset();
        return;
    }
    switch (m_editState) {
    case kCreate:
        p = Snap(p);
        m_newEntity = TplEntityMgr::BuildDflTplEntity(static_cast<tagEntityType>(m_createType));
        // The rectangle starts without size at the snapped point, which DragCreate keeps as the
        // fixed corner. If no entity was built, the state stays kCreate and the next press on the
        // page tries again.
        if (m_newEntity)
            m_newEntity->SetEntityRect({p.x, p.y, p.x, p.y});
        m_selection = TplEntityListPtr(new TplEntityList);
        break;
    case kIdle: PressIdle(p, client, ctrl); break;
    default: break;
    }
    m_host.Repaint();
}

// A first press on an entity only selects it; moving or resizing takes a press on one already
// selected. A press on an empty place starts a band only when nothing is selected; otherwise it
// clears the selection, unless Ctrl is down.
void TplCanvasController::PressIdle(QvPoint p, QvPoint client, bool ctrl)
{
    const TplEntityListPtr entities = Entities();
    if (m_selection->empty()) {
        if (const ITplEntityPtr g = GetEntityAtPoint(entities, p)) {
            AddWithGroup(g);
        } else {
            m_bandStart = m_bandCurrent = client;
            m_editState = kBand;
        }
        return;
    }
    ITplEntityPtr h = GetEntityAtPoint(entities, p);
    if (h && m_selection->GetEntityIndex(h) < 0)
        h.reset();
    if (!h) {
        if (!ctrl)
            m_selection = TplEntityListPtr(new TplEntityList);
        if (const ITplEntityPtr g = GetEntityAtPoint(entities, p))
            AddWithGroup(g);
        return;
    }
    if (ctrl) {
        if (const EntityGroupPtr group = Groups()->GetGroupByEntity(h))
            m_selection->DeleteEntity(group->GetTplEntityList());
        else
            m_selection->DeleteEntity(h);
        return;
    }
    const int code = h->HitTest(p);
    if (code == GRIP_BODY) {
        m_dragEntities = Copy(m_selection);
        m_dragCopies = CloneList(m_dragEntities);
        // The clone of the grabbed entity leads the move. It is found by the original's index, so
        // CloneList has to keep the order; FinishMove pairs the two lists the same way.
        m_dragAnchor = m_dragCopies->at(m_dragEntities->GetEntityIndex(h));
        const QvRect anchor = m_dragAnchor->GetEntityRect();
        // Where in the entity the pointer took hold; without it the entity's corner would jump to
        // the pointer.
        m_grabOffset = {p.x - anchor.left, p.y - anchor.top};
        m_host.SetCanvasCursor({false, h->GetGripCursor(GRIP_BODY)});
        m_editState = kMove;
    } else if (code >= GRIP_TOP_LEFT && code <= GRIP_MIDDLE_RIGHT && !IsGrouped(h)) {
        // DragResize and OnLButtonUp use only the front of the drag lists, so the selection is
        // narrowed to the entity whose grip was taken.
        m_selection = TplEntityListPtr(new TplEntityList);
        m_selection->push_back(h);
        m_dragEntities = Copy(m_selection);
        m_dragCopies = CloneList(m_dragEntities);
        m_resizeHandle = code;
        m_editState = kResize;
    }
}

void TplCanvasController::OnMouseMove(QvPoint client)
{
    m_host.TakeFocus();
    m_host.SendStatusText(StatusText(client));
    const QvPoint p = ClientToPage(client);
    switch (m_editState) {
    case kCreate:
        if (m_newEntity) {
            DragCreate(Snap(p));
            AutoScroll(client);
            m_host.Repaint();
        }
        break;
    case kMove:
        DragMove(p);
        m_host.Repaint();
        break;
    case kResize:
        DragResize(Snap(p));
        AutoScroll(client);
        m_host.Repaint();
        break;
    case kBand: DragBand(client); break;
    default: break;
    }
    // A move keeps the cursor set by PressIdle; GetCursor would test the originals, which still
    // lie at their old places.
    if (m_editState != kMove)
        m_host.SetCanvasCursor(GetCursor(client));
}

void TplCanvasController::DragCreate(QvPoint p)
{
    QvRect r = m_newEntity->GetEntityRect();
    // A line may run in any direction, so its end follows freely. Other entities grow only right
    // and down; a point on the wrong side of the start corner leaves that edge at its last value.
    if (m_newEntity->GetType() == ENTITY_LINE) {
        r.right = p.x;
        r.bottom = p.y;
    } else {
        if (p.x > r.left)
            r.right = p.x;
        if (p.y > r.top)
            r.bottom = p.y;
    }
    m_newEntity->SetEntityRect(r);
}

void TplCanvasController::DragMove(QvPoint p)
{
    if (!m_dragAnchor)
        return;
    // The anchor's corner is snapped, not the pointer, and the others move by the same distance,
    // so their spacing holds. With a grab offset of 5 and a grid of 10, a pointer at 52 gives 47,
    // then 40; an anchor at 30 moves by 10.
    const QvPoint n = Snap({p.x - m_grabOffset.x, p.y - m_grabOffset.y});
    const QvRect anchor = m_dragAnchor->GetEntityRect();
    const int dx = n.x - anchor.left, dy = n.y - anchor.top;
    for (const ITplEntityPtr& copy : *m_dragCopies)
        copy->MoveEntity(dx, dy);
}

void TplCanvasController::DragResize(QvPoint p)
{
    if (m_dragCopies->empty())
        return;
    const ITplEntityPtr& copy = m_dragCopies->front();
    // The sides come from the copy as the last mouse move left it, so a refused point keeps the
    // latest accepted edge. With sides 20 and 60, a left grip pulled to 70 leaves the left edge at
    // 20, and the box does not turn over.
    const int L = copy->GetSidePos(SIDE_LEFT), T = copy->GetSidePos(SIDE_TOP);
    const int R = copy->GetSidePos(SIDE_RIGHT), B = copy->GetSidePos(SIDE_BOTTOM);
    const bool line = copy->GetType() == ENTITY_LINE;
    // Each edge the grip names follows the point while it stays on its side (a line's always).
    const int left = line || p.x < R ? p.x : L;
    const int top = line || p.y < B ? p.y : T;
    const int right = line || p.x > L ? p.x : R;
    const int bottom = line || p.y > T ? p.y : B;
    QvRect r{L, T, R, B};
    switch (m_resizeHandle) {
    case GRIP_TOP_LEFT: r.left = left; r.top = top; break;
    case GRIP_TOP_MIDDLE: r.top = top; break;
    case GRIP_TOP_RIGHT: r.top = top; r.right = right; break;
    case GRIP_BOTTOM_LEFT: r.left = left; r.bottom = bottom; break;
    case GRIP_BOTTOM_MIDDLE: r.bottom = bottom; break;
    case GRIP_BOTTOM_RIGHT: r.right = right; r.bottom = bottom; break;
    case GRIP_MIDDLE_LEFT: r.left = left; break;
    case GRIP_MIDDLE_RIGHT: r.right = right; break;
    default: return;
    }
    copy->SetEntityRect(r);
}

void TplCanvasController::DragBand(QvPoint client)
{
    // Straight after the press both corners are equal and no band is drawn yet. An existing one
    // must go before AutoScroll moves the picture under it.
    if (!(m_bandStart == m_bandCurrent))
        m_host.EraseBand();
    const auto [dx, dy] = AutoScroll(client);
    // The start corner is in client coordinates, so it moves against the scrolling to stay on its
    // page point: after a scroll of 10, a start at 100 becomes 90.
    m_bandStart.x -= dx;
    m_bandStart.y -= dy;
    m_bandCurrent = client;
    m_host.DrawBand(Normalised(m_bandStart, m_bandCurrent));
}

void TplCanvasController::OnLButtonUp(QvPoint /*client*/)
{
    m_host.ReleaseMouse();
    switch (m_editState) {
    case kCreate:
        if (m_newEntity) {
            // The command is done first, so the manager receives a finished one. The press emptied
            // the selection, which leaves the new entity as the only one selected.
            IRptCmdPtr add(new AddEntityCommand(m_view, Entities(), m_newEntity));
            add->Do();
            RptCmdManager::GetInstance()->AddCommand(add);
            m_selection->push_back(m_newEntity);
            m_newEntity.reset();
            m_editState = kIdle;
        }
        break;
    case kMove: FinishMove(); break;
    case kResize: {
        IRptCmdPtr resize(new RszEntityCommand(m_view, Entities(), m_dragEntities->front(), m_dragCopies->front()));
        resize->Do();
        RptCmdManager::GetInstance()->AddCommand(resize);
        // New lists rather than emptied ones, because the entities' lists must not be shared with
        // the next drag.
        m_dragEntities = TplEntityListPtr(new TplEntityList);
        m_dragCopies = TplEntityListPtr(new TplEntityList);
        m_editState = kIdle;
        break;
    }
    case kBand: FinishBand(); break;
    default: break;
    }
    m_host.Repaint();
}

void TplCanvasController::FinishMove()
{
    // A press and release that changes no rectangle adds no undo step; one differing pair is
    // enough to count as a move.
    bool moved = false;
    for (std::size_t i = 0; i < m_dragEntities->size() && i < m_dragCopies->size() && !moved; ++i)
        moved = !(m_dragEntities->at(i)->GetEntityRect() == m_dragCopies->at(i)->GetEntityRect());
    if (moved) {
        IRptCmdPtr move(new MoveEntityCommand(m_view, Entities(), m_dragEntities, m_dragCopies));
        move->Do();
        RptCmdManager::GetInstance()->AddCommand(move);
    }
    m_dragEntities = TplEntityListPtr(new TplEntityList);
    m_dragCopies = TplEntityListPtr(new TplEntityList);
    m_dragAnchor.reset();
    m_editState = kIdle;
}

void TplCanvasController::FinishBand()
{
    m_editState = kIdle;
    m_host.EraseBand();
    QvRect r = ClientRectToPage({m_bandStart.x, m_bandStart.y, m_bandCurrent.x, m_bandCurrent.y});
    // A plain click gives a rectangle without size, so it grows by one page unit on each side: a
    // click at 50, 50 searches from 49 to 51.
    if (r.TopLeft() == r.BottomRight())
        r = {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    const TplEntityListPtr found = Entities()->GetEntityInRect(r);
    // The loop runs over a copy because AddEntity can extend found and would upset its iterators.
    // Catching one member selects its whole group.
    for (const ITplEntityPtr& entity : TplEntityList(*found)) {
        if (const EntityGroupPtr group = Groups()->GetGroupByEntity(entity))
            found->AddEntity(group->GetTplEntityList());
    }
    m_selection = found;
}

void TplCanvasController::OnRButtonDown(QvPoint client)
{
    if (m_editState == kIdle) {
        const QvPoint p = ClientToPage(client);
        m_contextPt = p;
        // A right click on a selected entity keeps the selection as it is. Elsewhere on the page
        // the selection becomes the one entity hit, or empty; beyond the page it stays.
        if (!IsBeyondPage(p) && (m_selection->empty() || !GetEntityAtPoint(m_selection, p))) {
            m_selection = TplEntityListPtr(new TplEntityList);
            if (const ITplEntityPtr entity = GetEntityAtPoint(Entities(), p))
                m_selection->push_back(entity);
        }
    }
    m_host.Repaint();
}

void TplCanvasController::OnKeyDown(int key, bool ctrl)
{
    if (key == kKeyDelete) {
        DeleteEntity();
        return;
    }
    if (!ctrl)
        return;
    switch (key) {
    case 'C': CopyEntity(); break;
    case 'V':
        PasteHere();
        m_host.Repaint();
        break;
    case 'A':
        // A copy, because the selection is later changed in place: with the page's own list,
        // deselecting an entity would take it off the page.
        m_selection = Copy(Entities());
        m_host.Repaint();
        break;
    case 'Z': m_host.SendViewCommand(kCmdUndo); break;
    case 'Y': m_host.SendViewCommand(kCmdRedo); break;
    default: break;
    }
}

} // namespace Quorvant
