#pragma once
// The snapping assistant of the geometry editor. While a drawing or editing action with the
// draw-assist flag is current, the editor hands it the part's patterns and the action's first
// input point (Init) and refreshes it with every cursor position (RefreshAssistor). It finds
// the point the cursor snaps to, in this order of priority: a control point of a pattern, a
// crossing of two pattern elements, a crossing of an alignment line with an element or with
// the other alignment line, the foot on the (first) alignment line. The alignment lines run
// through the first input point or a crossing found, horizontally or vertically, when the
// cursor is lined up with it in one direction only. Every distance test uses 5 pixels in
// world units of the mapping in force, so it follows the zoom. The host reads the snap point
// (GetSnapPt) and paints the marks (DrawAssistInfo).
//
// Copies share the seven members (the viewport, the lists and the points).
#include "geometrybase/Line2DList.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/Point2DList.h"
#include "geometryfeature/PatternList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;
class LineArc2DList;

class DrawAssistor {
public:
    static constexpr double kCapturePixels = 5.0;
    // Assist points closer than this are one point; crossings use it as their tolerance.
    static constexpr double kPointTolerance = 1e-4;
    // Snap square and assist crosses, in pixels.
    static constexpr double kMarkPixels = 10.0;

    explicit DrawAssistor(boost::shared_ptr<GlViewPort> viewPort);

    // The patterns to snap to and the base point (the action's first input, may be empty).
    void Init(PatternListPtr patterns, boost::shared_ptr<Point2D> basePoint);
    // No snap point, no assist points or lines, no base point; patterns and cursor stay.
    void Reset();
    // Recomputes the snap point, the assist points and the assist lines for the cursor.
    void RefreshAssistor(double x, double y);
    // Empty when nothing snaps.
    boost::shared_ptr<Point2D> GetSnapPt() const { return m_pSnapPt; }
    // In the control-point colour: the snap point as a 10 px square at line width 2 (the
    // width is left at 2), each assist point as a 10 px cross, each assist line dashed
    // (factor 0, pattern 0xF0F0); then the stipple off with the factor and pattern it had,
    // and the colour put back.
    void DrawAssistInfo();

    boost::shared_ptr<Point2DList> GetAssistPoints() const { return m_pAssistPts; }
    boost::shared_ptr<Line2DList> GetAssistLines() const { return m_pAssistLines; }
    boost::shared_ptr<Point2D> GetBasePoint() const { return m_pBasePt; }
    boost::shared_ptr<Point2D> GetCursorPoint() const { return m_pCursorPt; }
    PatternListPtr GetPatternList() const { return m_pPatList; }

private:
    double CaptureDistance() const;
    // Appends the point unless one within 1e-4 is there already.
    void AddAssistPoint(Point2D const& p);
    boost::shared_ptr<Point2D> CheckPatCtrlPt(double capture) const;
    boost::shared_ptr<Point2D> CheckPatCrossPt(LineArc2DList const& elements, double capture) const;
    void CalcAssistLines(double capture);
    boost::shared_ptr<Point2D> CheckAssistLineCrossPt(LineArc2DList const& elements, double capture) const;

    friend struct DrawAssistorProbe; // tests reach the steps

    boost::shared_ptr<GlViewPort> m_pViewPort;
    PatternListPtr m_pPatList;
    boost::shared_ptr<Point2D> m_pBasePt;
    boost::shared_ptr<Point2D> m_pCursorPt;
    boost::shared_ptr<Point2D> m_pSnapPt;
    boost::shared_ptr<Point2DList> m_pAssistPts;
    boost::shared_ptr<Line2DList> m_pAssistLines;
};

} // namespace Quorvant
