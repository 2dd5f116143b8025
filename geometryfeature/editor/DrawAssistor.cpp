/*
 * Works out, for one cursor position, the point to snap to and the marks that explain it.
 * RefreshAssistor drives the work: it clears the last result, collects assist points, derives at
 * most one horizontal and one vertical line from them, and fills m_pSnapPt from the first step
 * that finds something. The steps pass data through m_pCursorPt, m_pAssistPts and m_pAssistLines,
 * so their order matters. DrawAssistInfo only paints what the last refresh left behind.
 */
#include "geometryfeature/editor/DrawAssistor.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/LineArc2DList.h"
#include "options/QVOptionInfo.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace Quorvant {
namespace {

double DistanceOf(Point2D const& a, Point2D const& b)
{
    return std::hypot(a.X() - b.X(), a.Y() - b.Y());
}

} // namespace

DrawAssistor::DrawAssistor(boost::shared_ptr<GlViewPort> viewPort)
    : m_pViewPort(std::move(viewPort))
    , m_pAssistPts(boost::make_shared<Point2DList>())
    , m_pAssistLines(boost::make_shared<Line2DList>())
{
}

// Replaces only the inputs. The snap point, assist points and lines of the last refresh stay as
// they are until RefreshAssistor or Reset runs.
void DrawAssistor::Init(PatternListPtr patterns, boost::shared_ptr<Point2D> basePoint)
{
    m_pPatList = std::move(patterns);
    m_pBasePt = std::move(basePoint);
}

// The two lists are emptied in place, not replaced, so a caller holding one from GetAssistPoints
// or GetAssistLines sees it become empty.
void DrawAssistor::Reset()
{
    m_pSnapPt.reset();
    m_pAssistPts->clear();
    m_pAssistLines->clear();
    m_pBasePt.reset();
}

double DrawAssistor::CaptureDistance() const
{
    double capture = kCapturePixels;
    // DToW converts the value in place from pixels to world units. Without a viewport the capture
    // distance stays 5 world units.
    if (m_pViewPort)
        m_pViewPort->DToW(capture);
    return capture;
}

void DrawAssistor::AddAssistPoint(Point2D const& p)
{
    // The test is made on each axis, not on the straight distance: a point 0.00008 away in both x
    // and y counts as the same one, though it lies about 0.00011 away.
    for (Point2D const& q : *m_pAssistPts) {
        if (std::fabs(q.X() - p.X()) <= kPointTolerance && std::fabs(q.Y() - p.Y()) <= kPointTolerance)
            return;
    }
    m_pAssistPts->push_back(p);
}

void DrawAssistor::RefreshAssistor(double x, double y)
{
    m_pSnapPt.reset();
    m_pAssistPts->clear();
    m_pAssistLines->clear();
    // A new point is allocated each time, so a cursor point handed out earlier keeps its old
    // coordinates.
    m_pCursorPt = boost::make_shared<Point2D>(x, y);
    // The base point is added with no distance test, since it has to offer alignment lines even
    // when the cursor is far from it.
    if (m_pBasePt)
        m_pAssistPts->push_back(*m_pBasePt);

    const double capture = CaptureDistance();
    // The elements of every pattern, computed once for both crossing steps.
    const LineArc2DListPtr elements = m_pPatList ? m_pPatList->Calculate2DLineArcs() : LineArc2DListPtr();
    // Stands in when there are no patterns, so the steps below can take a plain reference. It must
    // live as long as that reference is used.
    const LineArc2DList none;
    LineArc2DList const& all = elements ? *elements : none;

    // Runs first because a control point outranks the rest; the later steps set m_pSnapPt only
    // while it is still empty.
    if (boost::shared_ptr<Point2D> ctrl = CheckPatCtrlPt(capture)) {
        m_pSnapPt = ctrl;
        AddAssistPoint(*ctrl);
    }
    // The crossing becomes an assist point even when a control point has already won the snap, so
    // it can still carry an alignment line.
    if (boost::shared_ptr<Point2D> cross = CheckPatCrossPt(all, capture)) {
        if (!m_pSnapPt)
            m_pSnapPt = cross;
        AddAssistPoint(*cross);
    }
    // Has to follow the two steps above, which supply its assist points, and precede the next one,
    // which reads the lines it makes.
    CalcAssistLines(capture);
    if (boost::shared_ptr<Point2D> onLine = CheckAssistLineCrossPt(all, capture)) {
        if (!m_pSnapPt)
            m_pSnapPt = onLine;
    }
    // Last resort: slide the cursor onto the first line. A horizontal line has the same y at both
    // ends, so its angle is exactly 0 and the plain comparison holds; the snap then keeps the
    // cursor's x and takes the line's y. For a vertical line it is the other way round.
    if (!m_pSnapPt && !m_pAssistLines->empty()) {
        Line2D const& first = *m_pAssistLines->front();
        const double angle = std::atan2(first.GetDY(), first.GetDX());
        if (angle == 0.0)
            m_pSnapPt = boost::make_shared<Point2D>(x, first.GetStartPoint().Y());
        else
            m_pSnapPt = boost::make_shared<Point2D>(first.GetStartPoint().X(), y);
    }
}

boost::shared_ptr<Point2D> DrawAssistor::CheckPatCtrlPt(double capture) const
{
    if (!m_pPatList)
        return {};
    return m_pPatList->GetCtrlPtClosestTo(*m_pCursorPt, capture);
}

boost::shared_ptr<Point2D> DrawAssistor::CheckPatCrossPt(LineArc2DList const& elements, double capture) const
{
    const boost::shared_ptr<LineArc2DList> close = elements.GetLineArcsCloseTo(*m_pCursorPt, capture);
    // A crossing needs two elements, so a single one near the cursor ends the search.
    if (!close || close->size() < 2)
        return {};
    return close->GetCrossClosestTo(*m_pCursorPt);
}

void DrawAssistor::CalcAssistLines(double capture)
{
    double worldWidth = 0, clientWidth = 0, clientHeight = 0, leftX = 0, bottomY = 0;
    if (m_pViewPort)
        m_pViewPort->GetDrawingArea(worldWidth, clientWidth, clientHeight, leftX, bottomY);
    // The height arrives in pixels and is converted here, while the width is already in world
    // units. Together they let the lines span the whole drawing area.
    double worldHeight = clientHeight;
    if (m_pViewPort)
        m_pViewPort->DToW(worldHeight);

    Point2D const& c = *m_pCursorPt;
    boost::shared_ptr<Line2D> horizontal;
    boost::shared_ptr<Line2D> vertical;
    double bestH = std::numeric_limits<double>::infinity();
    double bestV = std::numeric_limits<double>::infinity();
    for (Point2D const& p : *m_pAssistPts) {
        const double dx = std::fabs(p.X() - c.X());
        const double dy = std::fabs(p.Y() - c.Y());
        // Lined up means near on one axis and far on the other. With a capture of 5, a point 3
        // across and 40 up gives a vertical line, while one 3 across and 4 up gives none because
        // it is near on both axes.
        if (dx <= capture && dy > capture) {
            auto line = boost::make_shared<Line2D>(Point2D(p.X(), bottomY), Point2D(p.X(), bottomY + worldHeight));
            const double d = line->Distance(c);
            // The nearest line wins, and on a tie the assist point that comes later in the list.
            if (d <= bestV) {
                bestV = d;
                vertical = line;
            }
        }
        if (dy <= capture && dx > capture) {
            auto line = boost::make_shared<Line2D>(Point2D(leftX, p.Y()), Point2D(leftX + worldWidth, p.Y()));
            const double d = line->Distance(c);
            if (d <= bestH) {
                bestH = d;
                horizontal = line;
            }
        }
    }
    // Horizontal goes in first, so when both lines exist the fallback in RefreshAssistor uses the
    // horizontal one.
    if (horizontal)
        m_pAssistLines->push_back(horizontal);
    if (vertical)
        m_pAssistLines->push_back(vertical);
}

boost::shared_ptr<Point2D> DrawAssistor::CheckAssistLineCrossPt(LineArc2DList const& elements, double capture) const
{
    Point2D const& c = *m_pCursorPt;
    // With one line, only elements near the cursor are tried, and one that yields anything but a
    // single crossing is passed over. The nearest crossing counts only if it is itself within the
    // capture distance.
    if (m_pAssistLines->size() == 1) {
        Line2D const& line = *m_pAssistLines->front();
        const boost::shared_ptr<LineArc2DList> close = elements.GetLineArcsCloseTo(c, capture);
        boost::shared_ptr<Point2D> best;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (auto const& element : *close) {
            const boost::shared_ptr<Point2DList> crossings = element->GetCrossPt(&line, kPointTolerance);
            if (!crossings || crossings->size() != 1)
                continue;
            const double d = DistanceOf(crossings->front(), c);
            if (d < bestDistance) {
                bestDistance = d;
                best = boost::make_shared<Point2D>(crossings->front());
            }
        }
        return best && bestDistance <= capture ? best : boost::shared_ptr<Point2D>();
    }
    // With two lines, only their mutual crossing is tried. It can be out of reach though each line
    // is near: at 4 off on both axes it lies about 5.7 away, beyond a capture of 5, and the
    // fallback takes over.
    if (m_pAssistLines->size() == 2) {
        const boost::shared_ptr<Point2DList> crossings =
            (*m_pAssistLines)[0]->GetCrossPt((*m_pAssistLines)[1].get(), kPointTolerance);
        if (crossings && crossings->size() == 1 && DistanceOf(crossings->front(), c) <= capture)
            return boost::make_shared<Point2D>(crossings->front());
    }
    return {};
}

void DrawAssistor::DrawAssistInfo()
{
    if (!m_pViewPort)
        return;
    COLORREF previous = 0;
    // The old colour is put back at the end only if it could be read here.
    const bool knownColour = m_pViewPort->GetDrawColor(previous);
    m_pViewPort->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetCtrlPtColor());
    if (m_pSnapPt) {
        m_pViewPort->SetLineWidth(2);
        m_pViewPort->DrawRectPoint2D(m_pSnapPt->X(), m_pSnapPt->Y(), kMarkPixels, 0);
    }
    for (Point2D const& p : *m_pAssistPts)
        m_pViewPort->DrawCrossPoint2D(p.X(), p.Y(), kMarkPixels, 0);
    bool stippleOn = false;
    int factor = 1;
    unsigned short pattern = 0xFFFF;
    m_pViewPort->GetLineStipple(stippleOn, factor, pattern);
    for (auto const& line : *m_pAssistLines) {
        m_pViewPort->SetLineStipple(true, 0, 0xF0F0);
        m_pViewPort->DrawLinePoint2D(line->GetStartPoint().X(), line->GetStartPoint().Y(), line->GetEndPoint().X(),
            line->GetEndPoint().Y());
    }
    // Off, with the factor and pattern that were in force (turning it off keeps the last).
    m_pViewPort->SetLineStipple(true, factor, pattern);
    m_pViewPort->SetLineStipple(false, factor, pattern);
    if (knownColour)
        m_pViewPort->SetDrawColor(previous);
}

} // namespace Quorvant
