/*
 * Supplies the rectangle geometry that entities share: side positions, moving, picking and the
 * grip squares. Changes read the rectangle, alter a copy and store it through SetEntityRect, so an
 * override of that setter sees each of them. HitTest builds on GetGripRect, which a derived class
 * can also use for its own picking.
 */
#include "reporttemplate/model/TplEntityBase.h"

#include "reporttemplate/model/TplGeometry.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

int TplEntityBase::GetSidePos(tagEntitySide side) const
{
    switch (side) {
    case SIDE_BOTTOM: return m_rect.bottom;
    case SIDE_RIGHT: return m_rect.right;
    case SIDE_TOP: return m_rect.top;
    case SIDE_LEFT: return m_rect.left;
    }
    return 0;
}

void TplEntityBase::SetSidePos(tagEntitySide side, int pos)
{
    QvRect rect = GetEntityRect();
    switch (side) {
    case SIDE_BOTTOM: rect.bottom = pos; break;
    case SIDE_RIGHT: rect.right = pos; break;
    case SIDE_TOP: rect.top = pos; break;
    case SIDE_LEFT: rect.left = pos; break;
    // An unknown side leaves before the store, so SetEntityRect is not called at all.
    default: return;
    }
    SetEntityRect(rect);
}

void TplEntityBase::MoveEntity(int dx, int dy)
{
    QvRect rect = GetEntityRect();
    rect.Offset(dx, dy);
    SetEntityRect(rect);
}

bool TplEntityBase::IsIntersect(const QvRect& rect) const
{
    // Normalising both sides lets a rectangle dragged up or to the left, with right less than
    // left, be tested like any other.
    return !IsRectEmpty(IntersectRect(NormalizeRect(GetEntityRect()), NormalizeRect(rect)));
}

bool TplEntityBase::IsAbove(const ITplEntityPtr& other) const
{
    // A null other gives false, and so do equal tops.
    return other && GetSidePos(SIDE_TOP) < other->GetSidePos(SIDE_TOP);
}

int TplEntityBase::HitTest(QvPoint p) const
{
    const QvRect rect = GetEntityRect();
    // Only the body test normalises; the grips follow the stored sides, so they keep their numbers
    // when the rectangle is flipped.
    int result = PtInRect(NormalizeRect(rect), p) ? GRIP_BODY : GRIP_NONE;
    // Grips overwrite the body and reach 4 pixels beyond the sides. With left and top at 10, the
    // point (7, 7) misses the body but lies in the square from 6 to 14, giving GRIP_TOP_LEFT. The
    // loop needs the grip values to stay consecutive.
    for (int grip = GRIP_TOP_LEFT; grip <= GRIP_MIDDLE_RIGHT; ++grip)
        if (PtInRect(GetGripRect(grip, rect), p))
            result = grip;
    return result;
}

int TplEntityBase::GetDistance(const QvPoint& p) const
{
    const QvRect r = GetEntityRect();
    // Working in double keeps the subtraction from overflowing int. For the rectangle (0, 0, 100,
    // 50) and the point (10, 20) the distances are 30, 20, 90 and 10, so the result is 10.
    const double d = std::min({std::fabs(double(p.y) - r.bottom), std::fabs(double(p.y) - r.top),
        std::fabs(double(p.x) - r.right), std::fabs(double(p.x) - r.left)});
    return static_cast<int>(d);
}

QvRect TplEntityBase::GetGripRect(int grip, const QvRect& r) const
{
    // Upper left corner of a square centred on the middle of a side. With left 10 and right 31 the
    // middle is 10 + 21 / 2 = 20, so the square runs from 16 to 24.
    const int cx = r.left + (r.right - r.left) / 2 - 4;
    const int cy = r.top + (r.bottom - r.top) / 2 - 4;
    int x = 0;
    int y = 0;
    switch (grip) {
    case GRIP_TOP_LEFT: x = r.left - 4; y = r.top - 4; break;
    case GRIP_TOP_MIDDLE: x = cx; y = r.top - 4; break;
    case GRIP_TOP_RIGHT: x = r.right - 4; y = r.top - 4; break;
    case GRIP_BOTTOM_LEFT: x = r.left - 4; y = r.bottom - 4; break;
    case GRIP_BOTTOM_MIDDLE: x = cx; y = r.bottom - 4; break;
    case GRIP_BOTTOM_RIGHT: x = r.right - 4; y = r.bottom - 4; break;
    case GRIP_MIDDLE_LEFT: x = r.left - 4; y = cy; break;
    case GRIP_MIDDLE_RIGHT: x = r.right - 4; y = cy; break;
    default: return QvRect{};
    }
    return {x, y, x + 8, y + 8};
}

TplCursor TplEntityBase::GetGripCursor(int grip) const
{
    switch (grip) {
    case GRIP_BODY: return TplCursor::SizeAll;
    // Opposite grips share a cursor because they resize along the same axis.
    case GRIP_TOP_LEFT:
    case GRIP_BOTTOM_RIGHT: return TplCursor::SizeNWSE;
    case GRIP_TOP_MIDDLE:
    case GRIP_BOTTOM_MIDDLE: return TplCursor::SizeNS;
    case GRIP_TOP_RIGHT:
    case GRIP_BOTTOM_LEFT: return TplCursor::SizeNESW;
    case GRIP_MIDDLE_LEFT:
    case GRIP_MIDDLE_RIGHT: return TplCursor::SizeWE;
    default: return TplCursor::None;
    }
}

} // namespace Quorvant
