#include "support/PatternDoubles.h"

#include "basedata/DataClock.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

boost::shared_ptr<TwoLegPattern> MakeLegs(Point2D base = Point2D())
{
    auto p = boost::make_shared<TwoLegPattern>();
    p->SetBasePoint(base);
    return p;
}

void ExpectPointTight(DoublePair const& p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p.X(), x, tol);
    EXPECT_NEAR(p.Y(), y, tol);
}

} // namespace

TEST(PatternBase, NewPatternDefaults)
{
    TwoLegPattern p;
    ExpectPointTight(p.GetBasePoint(), 0, 0);
    ExpectPointTight(p.GetBaseVector(), 1, 0);
    EXPECT_EQ(p.GetPatRelationList()->GetCount(), 0);
    EXPECT_EQ(p.GetLayerName(), "");
    EXPECT_EQ(p.GetColorIndex(), -1);
    EXPECT_EQ(p.IsStdPat(), 0);
    EXPECT_EQ(p.IsArrayPat(), 0);
    EXPECT_EQ(p.IsSmooth(), 1);
    EXPECT_EQ(p.IsDuplicate(MakeLegs()), 0);
    EXPECT_EQ(p.IsSameShape(MakeLegs()), 0);
    ExpectPointTight(p.GetStartPoint(), 0, 0);
    ExpectPointTight(p.GetEndPoint(), 0, 0);
    EXPECT_FALSE(p.IsControlPat());
    EXPECT_EQ(p.IsModified(), 1);
    EXPECT_EQ(p.GetParentID(), -1);
    // An empty cache: zero rectangle, no elements.
    Rect2D const r = p.GetCacheData()->GetRect();
    EXPECT_EQ(r.GetXMin(), 0);
    EXPECT_EQ(r.GetXMax(), 0);
    EXPECT_EQ(r.GetYMin(), 0);
    EXPECT_EQ(r.GetYMax(), 0);
    EXPECT_TRUE(p.GetCacheData()->GetLineArc2DList()->empty());
}

TEST(PatternBase, DistanceReadsTheCacheAndTheBasePoint)
{
    auto p = MakeLegs(Point2D(5, 0));
    // Before UpdateCache only the base point counts.
    EXPECT_DOUBLE_EQ(p->DistanceTo(Point2D(6, 3)), std::hypot(1.0, 3.0));
    p->UpdateCache();
    // The second leg runs (6,0)-(6,1): the point (6,3) is 2 above its end.
    EXPECT_DOUBLE_EQ(p->DistanceTo(Point2D(6, 3)), 2.0);
    // Nearer to the base point than to any leg.
    EXPECT_DOUBLE_EQ(p->DistanceTo(Point2D(4, 0)), 1.0);
}

TEST(PatternBase, NearestSnapPoint)
{
    struct Case {
        const char* name;
        std::vector<Point2D> snaps;
        Point2D pt;
        double tol;
        bool within;
        Point2D expected;
    };
    const Case cases[] = {
        {"a tie goes to the later snap point", {Point2D(0, 0), Point2D(2, 0)}, Point2D(1, 0), 1.0, true, Point2D(2, 0)},
        {"exactly tol away counts as within", {Point2D(0, 0), Point2D(10, 0)}, Point2D(0, 0.5), 0.5, true, Point2D(0, 0)},
        {"beyond tol gives none", {Point2D(0, 0), Point2D(10, 0)}, Point2D(0, 0.5), 0.4999, false, Point2D(0, 0)},
        {"the nearest wins over order", {Point2D(9, 9), Point2D(1, 1), Point2D(5, 5)}, Point2D(0, 0), 2.0, true, Point2D(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoLegPattern p;
        p.SetSnaps(c.snaps);
        Point2D const best = p.GetSnapPtClosestTo(c.pt);
        ExpectPointTight(best, c.expected.X(), c.expected.Y());
        boost::shared_ptr<Point2D> within = p.GetSnapPtClosestTo(c.pt, c.tol);
        ASSERT_EQ(static_cast<bool>(within), c.within);
        if (within)
            ExpectPointTight(*within, c.expected.X(), c.expected.Y());
    }
}

TEST(PatternBase, NoSnapPointsSnapsNowhere)
{
    TwoLegPattern p;
    p.SetSnaps({});
    ExpectPointTight(p.GetSnapPtClosestTo(Point2D(0.1, 0)), 0, 0);
    // (0, 0) is no snap point of this pattern, so nothing lies within any tolerance.
    EXPECT_FALSE(p.GetSnapPtClosestTo(Point2D(0.1, 0), 1.0));
}

TEST(PatternBase, PositionsOnTheCachedExpansion)
{
    auto p = MakeLegs();
    p->UpdateCache();

    PatternPosition second(7, 0.5);
    PatternPosition pos = p->GetPatternPositionByPoint(Point2D(1, 0), second);
    EXPECT_EQ(pos.GetIndex(), 0);
    EXPECT_DOUBLE_EQ(pos.GetPercent(), 1.0);
    EXPECT_EQ(second.GetIndex(), 1);
    EXPECT_DOUBLE_EQ(second.GetPercent(), 0.0);

    PatternPosition untouched(7, 0.5);
    pos = p->GetPatternPositionByPoint(Point2D(0.25, 0), untouched);
    EXPECT_EQ(pos.GetIndex(), 0);
    EXPECT_NEAR(pos.GetPercent(), 0.25, 1e-12);
    EXPECT_EQ(untouched.GetIndex(), 7);

    pos = p->GetPatternPositionByPoint(Point2D(5, 5), untouched);
    EXPECT_EQ(pos.GetIndex(), -1);
    EXPECT_DOUBLE_EQ(pos.GetPercent(), 0.0);
    EXPECT_EQ(untouched.GetIndex(), 7);
    EXPECT_DOUBLE_EQ(untouched.GetPercent(), 0.5);

    ExpectPointTight(p->GetPointByPatPos(PatternPosition(1, 0.5)), 1, 0.5);
    EXPECT_THROW(p->GetPointByPatPos(PatternPosition(2, 0)), std::out_of_range);
    EXPECT_THROW(p->GetPointByPatPos(PatternPosition()), std::out_of_range);
}

TEST(PatternBase, ClosestPointUnderATransform)
{
    auto p = MakeLegs();
    EXPECT_TRUE(p->GetCacheData()->GetLineArc2DList()->empty());
    ExpectPointTight(p->GetClosestPt(Point2D(3, 3), Matrix2D()), 0, 0);
    p->UpdateCache();
    Matrix2D move;
    move.SetTransfer(Vector2D(10, 0));
    ExpectPointTight(p->GetClosestPt(Point2D(12, 0.5), move), 11, 0.5);
    // The cache itself is not moved.
    ExpectPointTight(p->GetCacheData()->GetLineArc2DList()->at(0)->GetStartPoint(), 0, 0);
    // The joint is equally near on both legs: the first element's point is kept.
    ExpectPointTight(p->GetClosestPt(Point2D(2, -1), Matrix2D()), 1, 0);
}

TEST(PatternBase, CacheUnitesTheElementBoxes)
{
    auto p = MakeLegs(Point2D(-2, 3));
    p->UpdateCache();
    Rect2D r = p->GetCacheData()->GetRect();
    EXPECT_DOUBLE_EQ(r.GetXMin(), -2);
    EXPECT_DOUBLE_EQ(r.GetXMax(), -1);
    EXPECT_DOUBLE_EQ(r.GetYMin(), 3);
    EXPECT_DOUBLE_EQ(r.GetYMax(), 4);

    // A copy of a cache copies the rectangle and shares the list.
    PatternCache copy(*p->GetCacheData());
    EXPECT_EQ(copy.GetLineArc2DList(), p->GetCacheData()->GetLineArc2DList());
    PatternLoopCache loopCache;
    PatternLoopCache loopCopy(loopCache);
    EXPECT_EQ(loopCopy.GetLoopLineArc2Ds(), loopCache.GetLoopLineArc2Ds());

    p->SetNoElements(true);
    p->UpdateCache();
    r = p->GetCacheData()->GetRect();
    EXPECT_DOUBLE_EQ(copy.GetRect().GetXMin(), -2);
    EXPECT_EQ(r.GetXMin(), 0);
    EXPECT_EQ(r.GetXMax(), 0);
    EXPECT_EQ(r.GetYMin(), 0);
    EXPECT_EQ(r.GetYMax(), 0);
}

// A relation list makes its vector, and a cache its element list, when first needed: a copy
// taken before either exists still shares it with its source, as when both were made at once.
TEST(PatternBase, CopiesTakenBeforeTheListsAreMadeShareThem)
{
    auto p = MakeLegs();
    auto array = MakeLegs(Point2D(5, 5));
    EXPECT_FALSE(p->IsControlPat());
    EXPECT_EQ(p->GetRelationByType(PAT_RELATION_CONTROL_TO_ARRAY)->GetCount(), 0);
    TwoLegPattern copy(*p);
    p->SetBeControlPat(array);
    EXPECT_EQ(copy.IsControlPat(), array);
    EXPECT_EQ(copy.GetPatRelationList(), p->GetPatRelationList());
    EXPECT_EQ(copy.GetRelationByType(PAT_RELATION_CONTROL_TO_ARRAY)->GetCount(), 1);

    // An emptied relation list is a new one of the pattern's own.
    p->SetPatRelationList(PatternRelationListPtr());
    ASSERT_TRUE(p->GetPatRelationList());
    EXPECT_EQ(p->GetPatRelationList()->GetCount(), 0);
    EXPECT_EQ(copy.GetPatRelationList()->GetCount(), 1);

    // A cache copied before it is filled shares its list with the source.
    PatternCache fresh;
    PatternCache cacheCopy(fresh);
    fresh.GetLineArc2DList()->push_back(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(1, 0)));
    EXPECT_EQ(cacheCopy.GetLineArc2DList(), fresh.GetLineArc2DList());
    EXPECT_EQ(cacheCopy.GetLineArc2DList()->size(), 1u);
    PatternCache assigned;
    PatternCache unfilled;
    assigned = unfilled;
    EXPECT_EQ(assigned.GetLineArc2DList(), unfilled.GetLineArc2DList());
    EXPECT_TRUE(assigned.GetLineArc2DList()->empty());
}

TEST(PatternBase, TransformLeavesTheCacheStale)
{
    auto p = MakeLegs();
    p->UpdateCache();
    Matrix2D m;
    m.SetTransfer(Vector2D(5, 5));
    m.Rotate(MathEx::PI / 2);
    p->Transform(m);
    // Base point moved and turned, base vector only turned.
    ExpectPointTight(p->GetBasePoint(), -5, 5, 1e-12);
    ExpectPointTight(p->GetBaseVector(), 0, 1, 1e-12);
    Rect2D const r = p->GetCacheData()->GetRect();
    EXPECT_DOUBLE_EQ(r.GetXMin(), 0);
    EXPECT_DOUBLE_EQ(r.GetXMax(), 1);
    EXPECT_DOUBLE_EQ(r.GetYMax(), 1);
}

TEST(PatternBase, ControlRelation)
{
    auto p = MakeLegs();
    auto a1 = boost::make_shared<FakeArray>();
    auto a2 = boost::make_shared<FakeArray>();
    p->SetBeControlPat(a1);
    p->SetBeControlPat(a2);
    PatternRelationListPtr marks = p->GetRelationByType(PAT_RELATION_CONTROL_TO_ARRAY);
    ASSERT_EQ(marks->GetCount(), 1);
    EXPECT_EQ(marks->GetPatRelationByIndex(0)->GetTargetPat(), a2);
    EXPECT_EQ(marks->GetPatRelationByIndex(0)->GetParentID(), p->GetID());
    EXPECT_EQ(p->IsControlPat(), a2);

    // A relation of the other kind stays where it is.
    p->AddPatRelation(boost::make_shared<PatternRelation>(p->GetID(), a1, PAT_RELATION_ARRAY_TO_CONTROL));
    p->SetBeControlPat(IPatternPtr());
    EXPECT_FALSE(p->IsControlPat());
    EXPECT_EQ(p->GetRelationByType(PAT_RELATION_CONTROL_TO_ARRAY)->GetCount(), 0);
    EXPECT_EQ(p->GetPatRelationList()->GetCount(), 1);
}

TEST(PatternBase, CopiesShareAndClonesSnapshotTheRelations)
{
    ScopedFrozenClock clock(1700000000000);
    auto src = MakeLegs(Point2D(2, 2));
    src->SetLayerName("CUT");
    src->SetColorIndex(3);
    src->SetParentID(42);
    auto a1 = boost::make_shared<FakeArray>();
    src->SetBeControlPat(a1);

    TwoLegPattern copy(*src);
    auto clone = boost::dynamic_pointer_cast<TwoLegPattern>(src->Clone());
    ASSERT_TRUE(clone);
    PatternRelationPtr const atCloning = src->GetPatRelationList()->GetPatRelationByIndex(0);

    auto a2 = boost::make_shared<FakeArray>();
    src->AddPatRelation(boost::make_shared<PatternRelation>(src->GetID(), a2, PAT_RELATION_ARRAY_TO_CONTROL));

    // The copy: same identity, layer and colour, the very relation list.
    EXPECT_EQ(copy.GetID(), src->GetID());
    EXPECT_EQ(copy.GetParentID(), 42);
    EXPECT_EQ(copy.GetLayerName(), "CUT");
    EXPECT_EQ(copy.GetColorIndex(), 3);
    EXPECT_EQ(copy.GetPatRelationList()->GetCount(), 2);
    EXPECT_EQ(copy.GetCacheData(), src->GetCacheData());

    // The clone: new id, no parent, the layer and colour dropped, the relation objects of
    // cloning time only.
    EXPECT_NE(clone->GetID(), src->GetID());
    EXPECT_EQ(clone->GetParentID(), -1);
    EXPECT_EQ(clone->GetLayerName(), "");
    EXPECT_EQ(clone->GetColorIndex(), -1);
    EXPECT_EQ(clone->IsModified(), 1);
    ExpectPointTight(clone->GetBasePoint(), 2, 2);
    ASSERT_EQ(clone->GetPatRelationList()->GetCount(), 1);
    EXPECT_EQ(clone->GetPatRelationList()->GetPatRelationByIndex(0), atCloning);
    EXPECT_EQ(clone->IsControlPat(), a1);
    EXPECT_NE(clone->GetCacheData(), src->GetCacheData());

    // A cache refreshed through the copy is the source's too.
    copy.UpdateCache();
    EXPECT_EQ(src->GetCacheData()->GetLineArc2DList()->size(), 2u);
}

TEST(PatternBase, SettersRefuseNonFiniteValues)
{
    TwoLegPattern p;
    p.SetBasePoint(Point2D(1, 2));
    p.SetBaseVector(Vector2D(3, 4));
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    p.SetBasePoint(Point2D(nan, 0));
    p.SetBasePoint(Point2D(0, inf));
    p.SetBaseVector(Vector2D(-inf, 0));
    ExpectPointTight(p.GetBasePoint(), 1, 2);
    ExpectPointTight(p.GetBaseVector(), 3, 4);
}

TEST(PatternRelationList, CopiesShareTheVector)
{
    auto target = MakeLegs();
    PatternRelationList list;
    PatternRelationList copy(list);
    PatternRelationListPtr byType = list.GetRelationByType(PAT_RELATION_ARRAY_TO_CONTROL);
    EXPECT_FALSE(list.GetPatRelationByIndex(0));

    auto r1 = boost::make_shared<PatternRelation>(7, target, PAT_RELATION_ARRAY_TO_CONTROL);
    auto r2 = boost::make_shared<PatternRelation>(99, 7, target, PAT_RELATION_CONTROL_TO_ARRAY);
    list.AddPatRelation(r1);
    list.AddPatRelation(r2);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(byType->GetCount(), 0);
    EXPECT_EQ(r1->GetParentID(), 7);
    EXPECT_EQ(r2->GetID(), 99);
    EXPECT_FALSE(list.GetPatRelationByIndex(2));
    EXPECT_FALSE(list.GetPatRelationByIndex(-1));

    PatternRelationListPtr kind101 = list.GetRelationByType(PAT_RELATION_CONTROL_TO_ARRAY);
    ASSERT_EQ(kind101->GetCount(), 1);
    EXPECT_EQ(kind101->GetPatRelationByIndex(0), r2);

    // Removal by id keeps the order of the rest; an unknown relation changes nothing.
    copy.RemovePatRelation(boost::make_shared<PatternRelation>(12345, 7, target, PAT_RELATION_ARRAY_TO_CONTROL));
    EXPECT_EQ(list.GetCount(), 2);
    copy.RemovePatRelation(r1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetPatRelationByIndex(0), r2);
    copy.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

// A polyline's cache lists the chain's own curves as they were at its last refresh, whether
// the refresh fills the cache's list again in place (nobody else holds it) or sets a new one
// (someone holds the old list, which keeps what it had).
TEST(PatternBase, PolylineCacheListsTheChainOfItsLastRefresh)
{
    auto curve = [](double x0, double y0, double x1, double y1) -> boost::shared_ptr<ILineArc2D> {
        return boost::make_shared<Line2D>(Point2D(x0, y0), Point2D(x1, y1));
    };
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "the old list held" : "the old list not held");
        auto chain = boost::make_shared<LineArc2DList>();
        chain->push_back(curve(0, 0, 4, 0));
        chain->push_back(curve(4, 0, 4, 3));
        chain->push_back(curve(4, 3, 0, 0));
        auto p = boost::make_shared<PolygonPattern>(chain);
        p->UpdateCache();
        PolygonPattern copy(*p); // shares the cache
        LineArc2DList const before = *p->GetCacheData()->GetLineArc2DList();
        LineArc2DListPtr old = held ? p->GetCacheData()->GetLineArc2DList() : LineArc2DListPtr();

        chain->pop_back();
        chain->push_back(curve(4, 3, -2, 5));
        chain->push_back(curve(-2, 5, 0, 0));
        p->UpdateCache();
        LineArc2DListPtr const now = p->GetCacheData()->GetLineArc2DList();
        ASSERT_EQ(now->size(), chain->size());
        for (size_t i = 0; i < chain->size(); ++i)
            EXPECT_EQ((*now)[i], (*chain)[i]) << i;
        Rect2D const r = p->GetCacheData()->GetRect();
        EXPECT_DOUBLE_EQ(r.GetXMin(), -2);
        EXPECT_DOUBLE_EQ(r.GetYMax(), 5);
        EXPECT_EQ(copy.GetCacheData()->GetLineArc2DList(), now);
        if (held) {
            EXPECT_NE(old, now);
            EXPECT_EQ(*old, before) << "a list someone holds is not changed by the refresh";
        }
        // Elements dropped from the chain leave the cache at the next refresh only.
        chain->pop_back();
        EXPECT_EQ(p->GetCacheData()->GetLineArc2DList()->size(), 4u);
        p->UpdateCache();
        EXPECT_EQ(p->GetCacheData()->GetLineArc2DList()->size(), 3u);
    }
}
