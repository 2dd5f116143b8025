/*
 * Provides small stand-alone implementations of the pattern, array, loop and visitor interfaces,
 * so that base class and list behaviour can be tested with geometry simple enough to work out by
 * hand. The pattern and the array build on PatternBase and the loop on PatternLoopBase, so the
 * inherited code is the real one, and the overrides give fixed or test-set answers. An array is
 * linked to its control pattern through relations, which takes one call on each side.
 */
#pragma once
// Test-only patterns and loops for the pattern base, the pattern list and the loop side:
//  - TwoLegPattern: two line elements B -> B+(1,0) -> B+(1,1) meeting at a joint, snap points
//    as given (or B, B+(1,0), B+(1,1)), a configurable type code and category;
//  - FakeArray: an array that keeps its control pattern in a relation of kind 100;
//  - BoxLoop: a loop whose cached rectangle is set directly;
//  - CountingVisitor: counts the Visit calls by class.
#include "geometrybase/Line2D.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternBase.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopBase.h"
#include "geometryfeature/PolygonPattern.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <optional>
#include <vector>

namespace Quorvant::Testing {

// The type code and the two category flags are whatever the test passes in, and they don't affect
// the geometry. Code that branches on them can therefore be run without building the real shape.
class TwoLegPattern : public PatternBase, public boost::enable_shared_from_this<TwoLegPattern> {
public:
    explicit TwoLegPattern(tagPatternType type = PATTERN_RECT, int isStd = 0, int isArray = 0)
        : m_type(type), m_isStd(isStd), m_isArray(isArray)
    {
    }
    TwoLegPattern(const TwoLegPattern&) = default;

    // An empty vector is not the same as never calling this: it makes GetSnapPoints add no points,
    // while an unset value gives the three default ones.
    void SetSnaps(std::vector<Point2D> snaps) { m_snaps = std::move(snaps); }
    // When set, Calculate2DLineArcs returns an empty list, not a null pointer.
    void SetNoElements(bool none) { m_noElements = none; }

    tagPatternType GetPatternType() const override { return m_type; }
    int IsStdPat() const override { return m_isStd; }
    int IsArrayPat() const override { return m_isArray; }
    // Appends to the caller's list without clearing it, so points from several patterns can be
    // gathered in one list.
    void GetSnapPoints(Point2DList& pts) const override
    {
        if (m_snaps) {
            pts.insert(pts.end(), m_snaps->begin(), m_snaps->end());
            return;
        }
        pts.push_back(m_basePoint);
        pts.push_back(m_basePoint + Vector2D(1, 0));
        pts.push_back(m_basePoint + Vector2D(1, 1));
    }
    // Takes over the base point alone. A null pointer or a pattern of another class fails the cast
    // and leaves this one unchanged.
    void UpdateFrom(IPatternPtr const& other) override
    {
        auto p = boost::dynamic_pointer_cast<TwoLegPattern>(other);
        if (p)
            m_basePoint = p->m_basePoint;
    }
    // Builds a new list on each call from the current base point, so moving the pattern moves its
    // elements: from (3, 4) the legs run to (4, 4) and then to (4, 5).
    LineArc2DListPtr Calculate2DLineArcs() const override
    {
        LineArc2DListPtr list(new LineArc2DList);
        if (m_noElements)
            return list;
        Point2D const joint = m_basePoint + Vector2D(1, 0);
        list->push_back(boost::make_shared<Line2D>(m_basePoint, joint));
        list->push_back(boost::make_shared<Line2D>(joint, joint + Vector2D(0, 1)));
        return list;
    }
    // Returns -1 without calling the visitor, so this pattern never adds to a CountingVisitor's
    // counts.
    int Accept(IPatternVisitorPtr const&) override { return -1; }
    IDataPtr Clone() const override
    {
        boost::shared_ptr<TwoLegPattern> c(new TwoLegPattern(m_type, m_isStd, m_isArray));
        c->SetBasePoint(m_basePoint);
        c->SetBaseVector(m_baseVector);
        c->m_snaps = m_snaps;
        UpdateRelation(c);
        return c;
    }

private:
    tagPatternType m_type;
    int m_isStd;
    int m_isArray;
    bool m_noElements = false;
    std::optional<std::vector<Point2D>> m_snaps;
};

// Has no member for its control pattern: the relation list is the only place it is kept, so code
// that edits the relations directly also changes what GetControlPat returns.
class FakeArray : public PatternBase, public IArrayPattern, public boost::enable_shared_from_this<FakeArray> {
public:
    explicit FakeArray(tagPatternType type = PATTERN_CIRCLEARRAY) : m_type(type) {}

    tagPatternType GetPatternType() const override { return m_type; }
    int IsArrayPat() const override { return 1; }
    void GetSnapPoints(Point2DList& pts) const override { pts.push_back(m_basePoint); }
    void UpdateFrom(IPatternPtr const&) override {}
    LineArc2DListPtr Calculate2DLineArcs() const override
    {
        LineArc2DListPtr list(new LineArc2DList);
        list->push_back(boost::make_shared<Line2D>(m_basePoint, m_basePoint + Vector2D(2, 0)));
        return list;
    }
    int Accept(IPatternVisitorPtr const&) override { return -1; }
    IDataPtr Clone() const override
    {
        boost::shared_ptr<FakeArray> c(new FakeArray(m_type));
        c->SetBasePoint(m_basePoint);
        UpdateRelation(c);
        return c;
    }

    // Returns null until a control pattern has been set.
    IPatternPtr GetControlPat() const override
    {
        PatternRelationPtr r = GetPatRelationList()->GetFirstRelationByType(PAT_RELATION_ARRAY_TO_CONTROL);
        return r ? r->GetTargetPat() : IPatternPtr();
    }
    // The old relation is removed before the new one is added. Otherwise GetFirstRelationByType
    // could still find the earlier control pattern.
    void SetControlPat(IPatternPtr pattern) override
    {
        PatternRelationPtr old = GetPatRelationList()->GetFirstRelationByType(PAT_RELATION_ARRAY_TO_CONTROL);
        if (old)
            GetPatRelationList()->RemovePatRelation(old);
        AddPatRelation(boost::make_shared<PatternRelation>(GetID(), pattern, PAT_RELATION_ARRAY_TO_CONTROL));
    }
    // This double has no instances: the first instance is null and the matrix and repeat data are
    // default-made. Code that dereferences the first instance, as InstancePoints does, needs a
    // real array.
    IPatternPtr GetFirstInst() const override { return IPatternPtr(); }
    Matrix2D GetFirstInstMat() const override { return Matrix2D(); }
    boost::shared_ptr<RepeatData> GetRepeatData() const override { return boost::make_shared<RepeatData>(); }
    int OffsetArrayPat(int, double) override { return 0; }

private:
    tagPatternType m_type;
};

// Ties a control pattern and an array both ways, as a builder does.
inline void Link(IPatternPtr const& control, boost::shared_ptr<FakeArray> const& array)
{
    // This call records the link on the array's side and the next one records the way back on the
    // control. Both are needed for a lookup from either end.
    array->SetControlPat(control);
    control->SetBeControlPat(array);
}

// Direction, loop type and closedness are constants that ignore the nodes, and ReverseDirection
// does nothing. A test can thus give the loop a rectangle without adding patterns that would
// produce it.
class BoxLoop : public PatternLoopBase {
public:
    // Writes the rectangle straight into the cache object that GetCacheData returns, so it doesn't
    // come from any node.
    explicit BoxLoop(Rect2D const& box = Rect2D()) { GetCacheData()->SetLoopRect(box); }

    tagDirection GetDirection() const override { return DIRECTION_CCW; }
    void ReverseDirection() override {}
    Vector2D GetDirectionOnPt(int64_t, PatternPosition const&) const override { return Vector2D(); }
    tagLoopType GetLoopType() const override { return LOOP_POLYGON; }
    int IsOpenPath(double) const override { return 0; }
    IDataPtr Clone() const override
    {
        // The nodes are cloned one by one, so the new loop has node objects of its own and adding
        // or removing nodes in one loop leaves the other's list alone.
        boost::shared_ptr<BoxLoop> c(new BoxLoop);
        for (PatternLoopNodePtr const& n : *GetLoopNodes())
            c->GetLoopNodes()->push_back(boost::dynamic_pointer_cast<PatternLoopNode>(n->Clone()));
        return c;
    }
};

// The return value tells the caller which overload ran and how often: the first line gives 101 and
// the second 102, the first polygon gives 201, and the remaining classes share one counter that
// starts at 1. The ranges stay apart as long as fewer than 100 of a kind are visited.
class CountingVisitor : public IPatternVisitor {
public:
    int lines = 0;
    int polygons = 0;
    int others = 0;
    // Holds the ids of visited lines and polygons in visiting order. The other classes raise their
    // counter but leave no id here.
    std::vector<int64_t> order;

    int Visit(boost::shared_ptr<RadSlotPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<OBroundPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<TrianglePattern>) override { return ++others; }
    int Visit(boost::shared_ptr<GridArrayPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<CircleArrayPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<ArcArrayPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<LineArrayPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<DoubleDPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<SingleDPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<RoundCornerPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<RectPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<CirclePattern>) override { return ++others; }
    int Visit(boost::shared_ptr<EllipsePattern>) override { return ++others; }
    int Visit(boost::shared_ptr<PolygonPattern> p) override
    {
        order.push_back(p->GetID());
        return 200 + ++polygons;
    }
    int Visit(boost::shared_ptr<ArcPattern>) override { return ++others; }
    int Visit(boost::shared_ptr<LinePattern> p) override
    {
        order.push_back(p->GetID());
        return 100 + ++lines;
    }
};

} // namespace Quorvant::Testing
