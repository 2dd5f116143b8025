#pragma once

#include "geometrybase/LineArc2DBase.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <set>
#include <span>

namespace Quorvant {

class Arc2D;
class Line2DList;

// How two collinear segments overlap.
enum tagLineCoincideType {
    LINE_COINCIDE_SAME = 0,    // the same extent
    LINE_COINCIDE_PARTIAL = 1, // exactly one end of this line lies inside the other
    LINE_COINCIDE_INSIDE = 2,  // this line lies within the other
    LINE_COINCIDE_CONTAIN = 3  // the other lies within this line
};

// The straight segment: start S (the base point), vector v = E - S (the base vector) and the
// cached end E.
class Line2D : public LineArc2DBase, public boost::enable_shared_from_this<Line2D> {
public:
    // S (0, 0), v (1, 0), and the end cache (0, 0) until a setter runs.
    Line2D() = default;
    Line2D(Line2D const& other);
    Line2D& operator=(Line2D const& other);
    Line2D(Point2D const& start, Vector2D const& v);
    // The end is copied as given, without recomputation.
    Line2D(Point2D const& start, Point2D const& end);

    Point2D const& GetStartPoint() const override { return m_basePoint; }
    // Translates the segment.
    void SetStartPoint(Point2D const& p) override;
    Point2D const& GetEndPoint() const override { return m_endPoint; }
    // Re-aims the segment; the start stays.
    void SetEndPoint(Point2D const& p) override;
    Point2D GetClosestPt(Point2D const& p) const override;
    // With a line: GetLineCrossPoint(other, 1e-4), tol unused; with an arc: the arc's crossing.
    boost::shared_ptr<Point2DList> GetCrossPt(ILineArc2D const* other, double tol) const override;
    Point2D GetPointByPercent(double t) const override;
    Point2D MoveForward(Point2D const& p, double dist) const override;
    void Transform(Matrix2D const& m) override;
    void Reverse() override;
    // 0 or 1 within 1e-4 of an end; -1 when d(p, S) + d(p, E) exceeds the length by 1e-9.
    double GetPercentByPoint(Point2D const& p) const override;
    // The distance to the segment.
    double Distance(Point2D const& p) const override;
    LineArc2DType GetType() const override { return LINE_2D; }
    Rect2D GetRectBox() const override;
    boost::shared_ptr<ILineArc2D> Clone() const override;
    void UpdateCache() override;

    double GetLength() const { return m_baseVector.Length(); }
    double SqrLength() const { return m_baseVector.SqrLength(); }
    double GetDX() const { return m_endPoint.X() - m_basePoint.X(); }
    double GetDY() const { return m_endPoint.Y() - m_basePoint.Y(); }
    double GetBaseAngle() const { return m_baseVector.Angle(); }
    void SetLength(double len);
    void SetBaseAngle(double a);
    // Offsets the segment by d along its left normal (a negative d moves it right).
    void MoveToLeft(double d);

    // The foot of the perpendicular from p on the infinite line.
    Point2D GetVerticalPoint(Point2D const& p) const;
    // 1 when the foot of p lies on the segment.
    int ProjectionOnLine(Point2D const& p) const;
    // The distance from p to the infinite line.
    double GetDistance(Point2D const& p) const;
    // As GetPercentByPoint; dMin receives the distance to the nearer end.
    double GetPercentByPtEx(Point2D const& p, double& dMin) const;

    // 1 left of the directed line, -1 right, 0 on it within tol; the cross term is divided by
    // the squared length only for segments longer than 1.
    int CheckSide(Point2D const& p, double tol) const;
    // The crossing of the infinite lines as percents on each; 0 with both -1 when parallel.
    int LineCrossPercent(Line2D const* other, double& t1, double& t2) const;
    // 1 when the segments cross or touch.
    int CrossWithLine(Line2D const& other) const;
    // 1 when the segments cross properly (touching excluded).
    int InnerCrossWithLine(Line2D const& other) const;
    // The proper crossing of the segments, else the end-point fallback with tol.
    boost::shared_ptr<Point2DList> GetLineCrossPoint(Line2D const* other, double tol) const;
    // What GetLineCrossPoint gives, appended to list (empty before).
    void LineCrossingsInto(Line2D const& other, double tol, Point2DList& list) const;

    boost::shared_ptr<Line2D> GetStartSegment(double t) const;
    boost::shared_ptr<Line2D> GetEndSegment(double t) const;
    boost::shared_ptr<Line2D> GetPercentSegment(double a, double b) const;
    // The pieces between consecutive percents; a percent within 1e-9 of the previous one is
    // skipped, no piece is dropped for being short.
    boost::shared_ptr<Line2DList> CutLineWithPercent(std::set<double> const& ts) const;
    // The same pieces appended to out, the percents given rising and without repeats.
    void CutLineWithPercent(std::span<double const> ts, Line2DList& out) const;
    // Appends S->p and p->E, each when longer than 1e-4.
    void SplitLine(Point2D const& p, boost::shared_ptr<Line2DList> const& list) const;
    // Appends the three pieces in order along the line, each when longer than 1e-4.
    void SplitLine(Point2D const& p1, Point2D const& p2, boost::shared_ptr<Line2DList> const& list) const;

    // Directions equal or opposite within 1e-4, compared by angle.
    int ParallelTo(boost::shared_ptr<Line2D> const& other) const;
    // 1 when the segments lie on one line and share a stretch (touching ends do not count).
    int CoincideWith(Line2D const* other, double tol) const;
    // The overlap of two segments that CoincideWith accepted.
    tagLineCoincideType GetCoincideType(Line2D const* other) const;
    // Makes this line the union of two collinear lines that overlap or touch; a merged line
    // runs from lower left to upper right when it rises, from upper left to lower right when
    // it falls, towards +x when horizontal and downwards when vertical.
    int MergeWith(boost::shared_ptr<Line2D> const& other, double tol);
    // Cuts two overlapping lines at each other's ends: pieces of this line to list1, of the
    // other to list2; idx1 and idx2 receive the position of the overlapping piece.
    void SplitLineByOverLap(boost::shared_ptr<Line2D> const& other, tagLineCoincideType type,
                            boost::shared_ptr<Line2DList> const& list1, int& idx1,
                            boost::shared_ptr<Line2DList> const& list2, int& idx2);
    // Trims or extends both lines to the crossing of their infinite lines.
    void ConnectWith(boost::shared_ptr<Line2D> const& other);
    // Orders by the left ends: x first within 1e-4, then y.
    int SmallerThan(boost::shared_ptr<Line2D> const& other) const;

    // Headings at the common point pt, in (-pi, pi]: arriving ones when bIn is not 0, leaving
    // ones otherwise.
    void GetTwoLineAngle(boost::shared_ptr<Line2D> const& other, Point2D pt, int bIn, double& h1, double& h2) const;
    // As GetTwoLineAngle; the arc's heading h2 is always the arriving one.
    void GetLineArcAngle(boost::shared_ptr<Arc2D> const& arc, Point2D pt, int bIn, double& h1, double& h2) const;
    // The heading of this line at pt, arriving or leaving.
    double GetHeadingAt(Point2D const& pt, bool arriving) const;
};

} // namespace Quorvant
