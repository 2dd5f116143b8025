/*
 * Declares double dispatch over the concrete pattern classes, so that an operation can be added
 * without changing them. LinePattern::Accept shows the path: it passes a shared pointer to itself,
 * the static type of that pointer picks the overload, and the int that Visit returns goes back to
 * the caller unchanged.
 */
#pragma once
// One Visit per concrete pattern class; a pattern's Accept calls the one of its own class.
// The pattern writer is the visitor that saves patterns.
#include <boost/shared_ptr.hpp>

namespace Quorvant {

// Forward declarations are enough here because shared pointers are only named in signatures; a
// visitor that looks inside a pattern includes that pattern's header itself.
class RadSlotPattern;
class OBroundPattern;
class TrianglePattern;
class GridArrayPattern;
class CircleArrayPattern;
class ArcArrayPattern;
class LineArrayPattern;
class DoubleDPattern;
class SingleDPattern;
class RoundCornerPattern;
class RectPattern;
class CirclePattern;
class EllipsePattern;
class PolygonPattern;
class ArcPattern;
class LinePattern;

// Every overload is pure, so a new one added for a new pattern class stops each concrete visitor
// from being instantiated until it implements it.
class IPatternVisitor {
public:
    virtual ~IPatternVisitor() = default;

    virtual int Visit(boost::shared_ptr<RadSlotPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<OBroundPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<TrianglePattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<GridArrayPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<CircleArrayPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<ArcArrayPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<LineArrayPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<DoubleDPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<SingleDPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<RoundCornerPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<RectPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<CirclePattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<EllipsePattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<PolygonPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<ArcPattern> pattern) = 0;
    virtual int Visit(boost::shared_ptr<LinePattern> pattern) = 0;

protected:
    // Protected, so that copying is left to derived visitors.
    IPatternVisitor() = default;
    IPatternVisitor(const IPatternVisitor&) = default;
    IPatternVisitor& operator=(const IPatternVisitor&) = default;
};

} // namespace Quorvant
