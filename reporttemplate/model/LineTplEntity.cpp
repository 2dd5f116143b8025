/*
 * Picks and clones a straight line. Both picking tests walk the points from (left, top) to (right,
 * bottom), so the rectangle is used as stored: normalising it would turn a rising line into a
 * falling one.
 */
#include "reporttemplate/model/LineTplEntity.h"

#include "reporttemplate/model/TplGeometry.h"

#include <cstdlib>

namespace Quorvant {

LineTplEntity::LineTplEntity() : TplEntityBase("New Line") {}

IDataPtr LineTplEntity::Clone() const
{
    LineTplEntityPtr copy(new LineTplEntity);
    // The name is not among the copied values, so the clone carries the constructor's name.
    copy->SetEntityRect(GetEntityRect());
    copy->SetLineThickness(GetLineThickness());
    copy->SetLineStyle(GetLineStyle());
    copy->SetLineColor(GetLineColor());
    return copy;
}

bool LineTplEntity::IsIntersect(const QvRect& rect) const
{
    const QvRect line = GetEntityRect();
    bool found = false;
    LineDDA(line.TopLeft(), line.BottomRight(), [&](QvPoint q) {
        // Holds the result of the latest point only, so the walk has to end at the first hit or a
        // later miss would overwrite it.
        found = PtInRect(rect, q);
        return !found;
    });
    return found;
}

int LineTplEntity::HitTest(QvPoint p) const
{
    const QvRect line = GetEntityRect();
    int result = GRIP_NONE;
    LineDDA(line.TopLeft(), line.BottomRight(), [&](QvPoint q) {
        if (std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1)
            result = GRIP_BODY;
        return result == GRIP_NONE;
    });
    // The end squares are tested after the body and overwrite it, the second end last. For a line
    // from (0, 0) to (4, 0) the point (2, 0) lies in both squares and gives GRIP_BOTTOM_RIGHT.
    if (PtInRect(GetGripRect(GRIP_TOP_LEFT, line), p))
        result = GRIP_TOP_LEFT;
    if (PtInRect(GetGripRect(GRIP_BOTTOM_RIGHT, line), p))
        result = GRIP_BOTTOM_RIGHT;
    return result;
}

TplCursor LineTplEntity::GetGripCursor(int grip) const
{
    return grip == GRIP_BODY || grip == GRIP_TOP_LEFT || grip == GRIP_BOTTOM_RIGHT ? TplCursor::SizeAll : TplCursor::None;
}

} // namespace Quorvant
