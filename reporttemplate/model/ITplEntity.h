#pragma once
// A template entity: a named rectangle on a report template page with the geometry queries
// the designer uses for picking, selecting, moving and resizing. Lengths are page pixels, y
// grows downwards. Entities are found and compared by id, never by pointer.
#include "basedata/IData.h"
#include "reporttemplate/model/EntityTypes.h"
#include "utility/QvRect.h"
#include <boost/shared_ptr.hpp>
#include <string>

namespace Quorvant {

class ITplEntity;
using ITplEntityPtr = boost::shared_ptr<ITplEntity>;

class ITplEntity : public virtual IData {
public:
    virtual void SetName(const std::string& name) = 0;
    virtual std::string GetName() const = 0;
    virtual tagEntityType GetType() const = 0;
    // The coordinate of one side; another side code reads 0 and sets nothing.
    virtual int GetSidePos(tagEntitySide side) const = 0;
    virtual void SetSidePos(tagEntitySide side, int pos) = 0;
    // The rectangle as stored, never normalised.
    virtual QvRect GetEntityRect() const = 0;
    virtual void SetEntityRect(const QvRect& rect) = 0;
    // Always through SetEntityRect.
    virtual void MoveEntity(int dx, int dy) = 0;
    // Whether the entity touches the rectangle (both normalised).
    virtual bool IsIntersect(const QvRect& rect) const = 0;
    // This entity's top is strictly higher on the page than the other's.
    virtual bool IsAbove(const ITplEntityPtr& other) const = 0;
    // A tagEntityGrip: 0 miss, 1 body, 2 to 9 a grip (the highest grip wins where squares overlap).
    virtual int HitTest(QvPoint p) const = 0;
    // The distance to the nearest of the four side lines, extended without end, truncated.
    virtual int GetDistance(const QvPoint& p) const = 0;
    // The 8 x 8 square of a grip of the given rectangle; the empty rectangle for another value.
    virtual QvRect GetGripRect(int grip, const QvRect& rect) const = 0;
    virtual TplCursor GetGripCursor(int grip) const = 0;
};

} // namespace Quorvant
