#pragma once

#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Quorvant {

class Arc2D;
class ILineArc2D;
class Line2D;
class Point2D;
class Polygon2D;
class Rect2D;

// One picture of intermediate geometry, for inspecting what an algorithm does. The kernel
// adds geometry with its colour and calls Show at the points where the user should look; the
// scene keeps what was added, so each Show shows everything so far.
class IGeomScene {
public:
    virtual ~IGeomScene() = default;

    virtual void AddPolygon(boost::shared_ptr<Polygon2D> const& poly, COLORREF colour) = 0;
    // number -1: no number of its own.
    virtual void AddLine(boost::shared_ptr<Line2D> const& line, COLORREF colour, int number) = 0;
    virtual void AddArc(boost::shared_ptr<Arc2D> const& arc, COLORREF colour) = 0;
    virtual void AddRectangle(boost::shared_ptr<Rect2D> const& rect, COLORREF colour) = 0;
    virtual void AddPoint(boost::shared_ptr<Point2D> const& pt, COLORREF colour) = 0;
    // A line (number -1) or an arc; other kinds add nothing.
    virtual void AddGeom(boost::shared_ptr<ILineArc2D> const& geom, COLORREF colour) = 0;
    // Shows the scene. Called on a worker thread it must hand the picture to the user
    // interface and return without waiting; the kernel never blocks on it.
    virtual void Show() = 0;
};

// The process-wide source of scenes. None is installed by default, and then the kernel's
// debug and show arguments do nothing. A program with a user interface installs one at
// start-up (and removes it before it goes away); tests install a recording one.
class IGeomVisualizer {
public:
    virtual ~IGeomVisualizer() = default;

    // A new, empty scene with its title.
    virtual std::unique_ptr<IGeomScene> CreateScene(std::string const& title) = 0;

    // The installed visualiser is not owned; nullptr removes it.
    static void Install(IGeomVisualizer* visualizer);
    static IGeomVisualizer* Installed();
    // A scene of the installed visualiser, or nullptr when none is installed.
    static std::unique_ptr<IGeomScene> Scene(std::string const& title);
};

} // namespace Quorvant
