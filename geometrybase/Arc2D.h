#pragma once

#include "geometrybase/LineArc2DBase.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace Quorvant {

class Arc2D;
class Line2D;

// How two arcs of one circle overlap.
enum ARC_COINCIDE_TYPE {
    ARC_COINCIDE_SAME = 0,    // the same stretch of the circle
    ARC_COINCIDE_PARTIAL = 1, // one end of one arc lies strictly inside the other
    ARC_COINCIDE_INSIDE = 2,  // this arc lies within the other
    ARC_COINCIDE_CONTAIN = 3  // the other lies within this arc
};

using Arc2DList = std::vector<boost::shared_ptr<Arc2D>>;

// The circular arc, full circles included. Stored as the centre C (base point), the start
// vector b (base vector, its length the radius R), the mid vector m (b turned by half the
// sweep), a circle flag and a circle direction; the start and end points are caches. The
// sweep is signed (counter-clockwise positive) and derived from b and m, so it lies in
// (-2pi, 2pi], or is +-2pi for a full circle. The end is the mirror image of the start in the
// line through C along m, so both ends lie exactly on the radius. The start angle and the
// sweep are worked out from b, m and the flags whenever they change and kept, so a read costs
// no atan2.
class Arc2D : public LineArc2DBase, public boost::enable_shared_from_this<Arc2D> {
public:
    // C (0, 0), b = m = (1, 0), direction 1, both caches (0, 0) until a setter runs.
    Arc2D();
    // The circle direction follows the sign of the sweep (1 for sweep >= 0).
    Arc2D(Point2D const& centre, double radius, double startAngle, double sweep);
    Arc2D(Arc2D const& other);
    Arc2D& operator=(Arc2D const& other);

    Point2D const& GetStartPoint() const override { return m_startPoint; }
    // The end and the sweep stay; centre and radius follow.
    void SetStartPoint(Point2D const& p) override;
    Point2D const& GetEndPoint() const override { return m_endPoint; }
    // The start and the sweep stay; centre and radius follow.
    void SetEndPoint(Point2D const& p) override;
    Point2D GetClosestPt(Point2D const& p) const override;
    boost::shared_ptr<Point2DList> GetCrossPt(ILineArc2D const* other, double tol) const override;
    Point2D GetPointByPercent(double t) const override;
    Point2D MoveForward(Point2D const& p, double dist) const override;
    // The flags are kept: a mirror turns an ordinary arc's sweep (through m) but not a full
    // circle's direction. A transform that is not a similarity gives the circular arc of the
    // transformed vectors.
    void Transform(Matrix2D const& m) override;
    // A full circle changes its direction.
    void Reverse() override;
    // A full circle answers 0 at its start, never 1.
    double GetPercentByPoint(Point2D const& p) const override;
    double Distance(Point2D const& p) const override;
    LineArc2DType GetType() const override { return ARC_2D; }
    // The tight box, with the axis extremes that the arc passes (tested at 1e-4).
    Rect2D GetRectBox() const override;
    boost::shared_ptr<ILineArc2D> Clone() const override;
    void UpdateCache() override;

    Point2D const& GetCenterPoint() const { return m_basePoint; }
    // The start angle, atan2 of b, in [-pi, pi].
    double GetBaseAngle() const { return m_baseAngle; }
    double GetStartAngle() const { return GetBaseAngle(); }
    // Turns the arc about its centre so that it starts at angle a; the sweep stays.
    void SetBaseAngle(double a);
    double GetSweepAngle() const { return m_sweepAngle; }
    // GetBaseAngle and GetSweepAngle together.
    void GetBaseAndSweepAngle(double& base, double& sweep) const
    {
        base = m_baseAngle;
        sweep = m_sweepAngle;
    }
    // Within 1e-9 of +-2pi a full circle of direction 1 or 0; otherwise reduced by
    // MathEx::GetSignedAngEx (3pi becomes pi, 4pi becomes 0).
    void SetSweepAngle(double s);
    double GetRadius() const { return m_baseVector.Length(); }
    void SetRadius(double r);
    double GetDiameter() const { return 2 * GetRadius(); }
    Vector2D const& GetMidVector() const { return m_midVector; }
    // Sets m alone: the end point is not updated, the flags stay (the angles follow m).
    void SetMidVector(Vector2D const& m)
    {
        m_midVector = m;
        RefreshAngles();
    }
    int IsCircle() const { return m_isCircle; }
    int GetCircleDirection() const { return m_circleDir; }
    double GetArcLen() const;
    double GetChordLen() const;
    // The height over the chord; 2R - h beyond a half circle.
    double GetBowHeight() const;
    // The signed area between chord and arc (negative for clockwise arcs).
    double GetArcArea() const;
    Point2D GetMiddlePoint() const;
    double GetArcAngle() const { return -GetSweepAngle() / 4; }
    int LikeLine() const { return std::fabs(GetArcAngle()) < 1e-9 ? 1 : 0; }
    // The number of chords whose height stays within tol.
    int ExplodeLineNum(double tol) const;

    // The signed angle from the start to p along the arc.
    double GetMoveAngleAtPt(Point2D const& p) const;
    // The signed angle from `from` to `to` along the arc; reaching the start from elsewhere
    // completes the turn.
    double GetMoveAngleByPt(Point2D const& from, Point2D const& to) const;

    boost::shared_ptr<Arc2D> GetStartSegment(double t) const;
    boost::shared_ptr<Arc2D> GetEndSegment(double t) const;
    boost::shared_ptr<Arc2D> GetPercentSegment(double t1, double t2) const;
    // The pieces between consecutive percents, dropping those of length 1e-4 or less; the
    // empty set gives this arc itself.
    boost::shared_ptr<Arc2DList> CutArcWithPercent(std::set<double> const& ts);

    // Crossings with the segment, with the end-point fallback (none when the line passes
    // further than R + tol from the centre). A tangent gives its point twice.
    boost::shared_ptr<Point2DList> GetLineCrossPoint(Line2D const* line, double tol) const;
    // Whether GetLineCrossPoint finds a point, without a list of its own.
    bool MeetsLine(Line2D const& line, double tol) const;
    // What GetLineCrossPoint gives, appended to list (empty before).
    void LineCrossingsInto(Line2D const& line, double tol, Point2DList& list) const;
    // Crossings with the infinite line, in-arc test at tol, no fallback.
    boost::shared_ptr<Point2DList> GetLineCrossPointEx(boost::shared_ptr<Line2D> const& line, double tol) const;
    // Crossings of the two arcs (the point at phi + a first), with the end-point fallback.
    // Tangent circles give the touching point twice; arcs of one circle cross only through
    // the fallback.
    boost::shared_ptr<Point2DList> GetArcCrossPoint(Arc2D const* other, double tol) const;
    // The fillet of radius r between this arc and other: t1 on this arc, t2 on other, c the
    // centre. 0 with nothing written when no offset circles meet; 0 with c written when the
    // fillet centre's direction misses this arc.
    int GetTangArcWith(boost::shared_ptr<Arc2D> const& other, double r, Point2D& t1, Point2D& t2, Point2D& c) const;
    // The fillet of radius r between this arc and the line at its end pt: q on the line, t on
    // this arc, c the centre; 0 with nothing written when none is found.
    int GetTangArcWith(boost::shared_ptr<Line2D> const& line, Point2D const& pt, double r, Point2D& q, Point2D& t,
                       Point2D& c) const;
    // Headings of this arc and of other at pt, in (-pi, pi]: arriving when bIn is not 0.
    void GetTwoArcAngle(boost::shared_ptr<Arc2D> const& other, Point2D const& pt, int bIn, double& h1, double& h2) const;
    // The heading of this arc at pt, arriving or leaving.
    double GetHeadingAt(Point2D const& pt, bool arriving) const;
    // 1 when the arcs lie on one circle and share a stretch (touching ends do not count, nor
    // do two complementary arcs that share both ends).
    int CoincideWith(boost::shared_ptr<Arc2D> const& other, double tol) const;
    // The overlap of two arcs that CoincideWith accepted. An end lies on an arc when a ray from
    // the arc's centre through it crosses the arc.
    ARC_COINCIDE_TYPE GetCoincideType(boost::shared_ptr<Arc2D> const& other) const;
    // The arcs run over the same stretch of one circle (either way round), this arc no full
    // circle: what CoincideWith and then GetCoincideType giving ARC_COINCIDE_SAME say, with
    // each end's ray crossed once.
    bool RunsOverSameStretch(boost::shared_ptr<Arc2D> const& other, double tol) const;
    // Makes this arc the union of two overlapping or adjoining arcs of one circle: counter-
    // clockwise from the start of the arc that begins first to the later end, at most a full
    // circle. 1 when merged or when the arcs are duplicates.
    int MergeWith(boost::shared_ptr<Arc2D> const& other);
    // Cuts two overlapping arcs at each other's ends: pieces of this arc to list1, of the other
    // to list2; idx1 and idx2 receive the position of the overlapping piece. For types 2 and 3
    // the containing arc is cut at the contained one's ends.
    void SplitArcByOverLap(boost::shared_ptr<Arc2D> const& other, ARC_COINCIDE_TYPE type,
                           boost::shared_ptr<Arc2DList> const& list1, int& idx1,
                           boost::shared_ptr<Arc2DList> const& list2, int& idx2);

private:
    // The start angle (atan2 of b) and the sweep from b, m and the flags; every change of any
    // of them ends here.
    void RefreshAngles();
    // The arc's angle at percent t measured back through its point.
    double AngleAtPercent(double t) const;
    Point2D PointAtAngle(double angle) const;
    // The percent of the angle d from the start, wrapped by a full turn when d runs against
    // the arc.
    double PercentOfOffset(double d) const;

    Vector2D m_midVector;
    int m_isCircle = 0;
    int m_circleDir = 1;
    Point2D m_startPoint;
    double m_baseAngle = 0;
    double m_sweepAngle = 0;
};

} // namespace Quorvant
