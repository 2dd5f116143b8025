#pragma once
// The pattern of one circular arc (type 203). The base point is the centre, the base vector
// the start vector (centre to start point: its length the radius, its angle the start angle).
// The sweep is signed, counter-clockwise positive, and held by the direction of the mid
// vector (the start vector turned by half the sweep; its length does not count), so a partial
// arc sweeps within (-2pi, 2pi]. A whole turn sets the full-circle flag, and its direction
// tells +2pi (counter-clockwise, 1) from -2pi (clockwise, 0); the direction keeps its last
// value while the flag is clear. The arc is plain geometry, not a standard shape. The start
// angle and the sweep are worked out from the vectors and the flags whenever they change and
// kept, so a read costs no atan2.
#include "geometrybase/GeomLoop.h"
#include "geometryfeature/PatternBase.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class ArcPattern : public PatternBase, public boost::enable_shared_from_this<ArcPattern> {
public:
    // Centre (0, 0), start and mid vector (1, 0), flag 0, direction 1: radius 1, sweep 0.
    ArcPattern();
    ArcPattern(Point2D const& centre, double radius, double startAngle, double moveAngle);
    // The geometry the constructor of (centre, radius, startAngle, moveAngle) gives, on a
    // pattern made before: a pattern used again to stand for one element after another (the
    // id and the rest kept).
    void Reset(Point2D const& centre, double radius, double startAngle, double moveAngle);
    // The loader's constructor: as the one above, then the id is set.
    ArcPattern(int64_t id, Point2D const& centre, double radius, double startAngle, double moveAngle);
    ArcPattern(Point2D const& centre, Vector2D const& startVector, Vector2D const& midVector, int fullCircle,
               tagDirection direction);
    ArcPattern(const ArcPattern& other);
    ArcPattern& operator=(const ArcPattern& other);
    ~ArcPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_ARC; }

    double GetRadius() const { return m_baseVector.Length(); }
    // Rescales the start vector (a zero one takes the direction (1, 0)); the mid vector stays.
    void SetRadius(double radius);
    double GetStartAngle() const { return m_startAngle; }
    // Turns the arc about its centre so that it starts at the angle; radius and sweep stay.
    void SetStartAngle(double angle);
    // +-6.283185307179586 for a whole turn, else twice the signed angle from the start vector
    // to the mid vector: 0 below 1e-9, and +2pi for a mid vector opposite the start vector.
    double GetMoveAngle() const { return m_moveAngle; }
    // Within 1e-9 of +2pi or -2pi a whole turn of that direction; otherwise whole turns are
    // removed with the sign kept (3pi gives pi), the flag is cleared and the direction stays.
    // Centre, radius and start stay. A value that is not finite is refused.
    void SetMoveAngle(double sweep);
    // Start angle plus sweep, not reduced.
    double GetEndAngle() const { return GetStartAngle() + GetMoveAngle(); }
    Vector2D GetMidVector() const { return m_midVector; }
    int GetFullCircle() const { return m_fullCircle; }
    tagDirection GetFullCircleDirection() const { return m_direction; }
    Point2D GetMiddlePoint() const;
    // GetStartPoint, GetEndPoint and GetMiddlePoint at once, the angles found once.
    void GetEndsAndMiddle(Point2D& start, Point2D& end, Point2D& middle) const;

    // As the base's; the angles follow the new start vector.
    void SetBaseVector(Vector2D const& vect) override;

    Point2D GetStartPoint() const override;
    Point2D GetEndPoint() const override;
    // Keep the end point and the sweep; the centre moves. An arc of sweep 0 or a whole turn
    // defines no centre through two points and stays as it is; so does one for which the
    // point or the new centre is not finite.
    void SetStartPoint(Point2D const& pt) override;
    // Keeps the start point and the sweep, as SetStartPoint.
    void SetEndPoint(Point2D const& pt) override;
    // Centre, start point, middle point, end point.
    void GetSnapPoints(Point2DList& pts) const override;
    // The radius for the centre itself (within 1e-9); |d - r| where the point's direction lies
    // within the sweep; else the distance to the nearer end point. The cache is not read.
    double DistanceTo(Point2D const& pt) const override;
    // Takes the other arc's centre, start vector, mid vector, flag and direction, so that an
    // arc restored from its clone has its exact sweep.
    void UpdateFrom(IPatternPtr const& other) override;
    // The same centre (|dx| + |dy| < 1e-4) and exactly the same radius, with exactly the same
    // start angle and sweep, or the same arc run the other way (exactly).
    int IsDuplicate(IPatternPtr const& other) const override;
    // One Arc2D of the arc's centre, radius, start angle and sweep: Curve in a list.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    boost::shared_ptr<ILineArc2D> Curve() const;
    // Transforms the mid vector too: a mirror turns a partial sweep to the other sign, while a
    // whole turn keeps its flag and direction.
    void Transform(Matrix2D const& mat) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    // A new arc of the five fields (new id, no layer) with this arc's relations.
    IDataPtr Clone() const override;

    // Type "Arc" (read-only), Center X, Center Y, Radius, Start Angle, Sweep Angle (degrees).
    DataProperty GetProperty() const override;
    // Applies one row by its name; the values are not validated.
    void UpdateProperty(DataPropItem& item) override;

    // Joins another arc of the same circle that it overlaps or touches (Arc2D::MergeWith):
    // this arc becomes the union; 0 with this arc unchanged otherwise. The cache stays.
    int MergeWith(IPatternPtr const& other);

private:
    // The start angle (atan2 of the start vector) and the sweep from the vectors and the flags;
    // every change of any of them ends here.
    void RefreshAngles();
    // The sweep alone, for a change that leaves the start vector (and the kept start angle).
    void RefreshSweep();
    void Construct(Point2D const& centre, double radius, double startAngle, double moveAngle);
    // The point at the angle on the arc's circle.
    Point2D PointAt(double angle) const;
    // Whether two end points and the sweep fix a centre.
    bool SweepDefinesCentre(double sweep) const;
    // Moves the centre so that an arc of the current sweep runs from start to end.
    void Refit(Point2D const& start, Point2D const& end);

    Vector2D m_midVector;
    int m_fullCircle = 0;
    tagDirection m_direction = DIRECTION_CCW;
    double m_startAngle = 0.0;
    double m_moveAngle = 0.0;
};

using ArcPatternPtr = boost::shared_ptr<ArcPattern>;

} // namespace Quorvant
