#pragma once
// One geometric entity of a part's drawing: a line, an arc, a standard hole shape, an array
// or a polyline. Every subsystem reaches a part's geometry through this interface.
//
// Geometry lives in a base point and a base vector (plus a few fields of some kinds); the
// expansion into lines and arcs is cached and refreshed only by UpdateCache, so whoever
// changes the geometry calls UpdateCache before reading positions, distances, closest points
// or boxes. IData and ISubject are virtual bases: a pattern has one identity and one observer
// list whichever interface a caller holds.
#include "basedata/IData.h"
#include "basedata/ISubject.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"
#include "geometryfeature/PatternCache.h"
#include "geometryfeature/PatternPosition.h"
#include "geometryfeature/PatternRelationList.h"
#include "geometryfeature/PatternType.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class IPattern;
class IPatternVisitor;
using IPatternPtr = boost::shared_ptr<IPattern>;
using IPatternVisitorPtr = boost::shared_ptr<IPatternVisitor>;
using LineArc2DListPtr = boost::shared_ptr<LineArc2DList>;

class IPattern : public virtual IData, public virtual ISubject {
public:
    ~IPattern() override = default;

    virtual tagPatternType GetPatternType() const = 0;
    virtual Point2D GetBasePoint() const = 0;
    virtual void SetBasePoint(Point2D const& pt) = 0;
    virtual Vector2D GetBaseVector() const = 0;
    virtual void SetBaseVector(Vector2D const& vect) = 0;
    virtual int IsStdPat() const = 0;
    virtual int IsArrayPat() const = 0;
    // 0 for the shapes with corners; an array answers as its control pattern.
    virtual int IsSmooth() const = 0;
    virtual Point2D GetStartPoint() const = 0;
    virtual void SetStartPoint(Point2D const& pt) = 0;
    virtual Point2D GetEndPoint() const = 0;
    virtual void SetEndPoint(Point2D const& pt) = 0;
    // Appends the characteristic points in the order each kind defines.
    virtual void GetSnapPoints(Point2DList& pts) const = 0;
    // The nearest snap point when it lies within tol (inclusive), else empty.
    virtual boost::shared_ptr<Point2D> GetSnapPtClosestTo(Point2D const& pt, double tol) const = 0;
    // The nearest snap point; the later of equally near ones.
    virtual Point2D GetSnapPtClosestTo(Point2D const& pt) const = 0;
    // Throws std::out_of_range when the index is outside the cached expansion.
    virtual Point2D GetPointByPatPos(PatternPosition const& pos) const = 0;
    // The first cached element holding pt gives the result; every later one overwrites second.
    virtual PatternPosition GetPatternPositionByPoint(Point2D const& pt, PatternPosition& second) const = 0;
    virtual Point2D GetClosestPt(Point2D const& pt, Matrix2D const& mat) const = 0;
    virtual double DistanceTo(Point2D const& pt) const = 0;
    virtual PatternRelationListPtr GetPatRelationList() const = 0;
    virtual void SetPatRelationList(PatternRelationListPtr relations) = 0;
    virtual void AddPatRelation(PatternRelationPtr relation) = 0;
    virtual PatternRelationListPtr GetRelationByType(tagPatRelationType type) const = 0;
    // The array whose control pattern this is, or empty.
    virtual IPatternPtr IsControlPat() const = 0;
    // Records that this pattern is the control pattern of array (empty: of none).
    virtual void SetBeControlPat(IPatternPtr array) = 0;
    // Takes over the geometry of a pattern of the same class; another class changes nothing.
    virtual void UpdateFrom(IPatternPtr const& other) = 0;
    // 1 when other draws the same geometry (0 for a pattern of another class).
    virtual int IsDuplicate(IPatternPtr const& other) const = 0;
    // 1 when other is the same shape at another place.
    virtual int IsSameShape(IPatternPtr const& other) const = 0;
    virtual PatternCachePtr GetCacheData() const = 0;
    virtual void UpdateCache() = 0;
    // A new list of new elements drawing the pattern, in a fixed order.
    virtual LineArc2DListPtr Calculate2DLineArcs() const = 0;
    // Calls the visitor's Visit of the concrete class with a pointer to this pattern and
    // answers what Visit answered.
    virtual int Accept(IPatternVisitorPtr const& visitor) = 0;
    virtual void Transform(Matrix2D const& mat) = 0;
    virtual std::string GetLayerName() const = 0;
    virtual void SetLayerName(std::string const& name) = 0;
    virtual int GetColorIndex() const = 0;
    virtual void SetColorIndex(int index) = 0;

protected:
    IPattern() = default;
    IPattern(const IPattern&) = default;
    IPattern& operator=(const IPattern&) { return *this; }
};

} // namespace Quorvant
