#include "support/PatternDoubles.h"

#include "basedata/DataClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

LinePatternPtr Line(double x1, double y1, double x2, double y2)
{
    return boost::make_shared<LinePattern>(Point2D(x1, y1), Point2D(x2, y2));
}

boost::shared_ptr<TwoLegPattern> Legs(double x, double y, tagPatternType type = PATTERN_RECT, int isStd = 0)
{
    auto p = boost::make_shared<TwoLegPattern>(type, isStd);
    p->SetBasePoint(Point2D(x, y));
    return p;
}

std::vector<int64_t> Ids(PatternList const& list)
{
    std::vector<int64_t> ids;
    for (IPatternPtr const& p : list)
        ids.push_back(p->GetID());
    return ids;
}

std::vector<int64_t> Ids(std::initializer_list<IPatternPtr> patterns)
{
    std::vector<int64_t> ids;
    for (IPatternPtr const& p : patterns)
        ids.push_back(p->GetID());
    return ids;
}

// A list of five lines A..E along the x axis, caches filled.
struct FiveLines {
    PatternListPtr list{new PatternList};
    LinePatternPtr a = Line(0, 0, 1, 0), b = Line(2, 0, 3, 0), c = Line(4, 0, 5, 0), d = Line(6, 0, 7, 0),
                   e = Line(8, 0, 9, 0);
    FiveLines()
    {
        for (auto const& p : {a, b, c, d, e})
            list->push_back(p);
        list->UpdateCache();
    }
};

// [circle-like control pattern C (204), its array R (302), a line L (200)].
struct ControlFixture {
    PatternListPtr list{new PatternList};
    boost::shared_ptr<TwoLegPattern> control = Legs(0, 0, PATTERN_CIRCLE, 1);
    boost::shared_ptr<FakeArray> array = boost::make_shared<FakeArray>(PATTERN_CIRCLEARRAY);
    LinePatternPtr line = Line(10, 10, 12, 10);
    ControlFixture()
    {
        array->SetBasePoint(Point2D(3, 0));
        control->SetBeControlPat(array); // one side only: no cycle to break
        list->push_back(control);
        list->push_back(array);
        list->push_back(line);
        list->UpdateCache();
    }
};

} // namespace

TEST(PatternList, RemovalOrders)
{
    {
        FiveLines f;
        IntegerListPtr ids(new IntegerList);
        ids->AddInt(f.a->GetID());
        ids->AddInt(f.b->GetID());
        f.list->RemovePatternsEx(ids);
        EXPECT_EQ(Ids(*f.list), Ids({f.e, f.d, f.c}));
    }
    {
        FiveLines f;
        PatternListPtr other(new PatternList);
        other->push_back(f.a);
        other->push_back(f.b);
        f.list->RemovePatterns(other);
        EXPECT_EQ(Ids(*f.list), Ids({f.c, f.d, f.e}));
    }
    {
        FiveLines f;
        IntegerListPtr ids(new IntegerList);
        ids->AddInt(f.e->GetID());
        ids->AddInt(f.c->GetID());
        ids->AddInt(424242);
        f.list->RemovePatternsEx(ids);
        EXPECT_EQ(Ids(*f.list), Ids({f.a, f.b, f.d}));
    }
    {
        FiveLines f;
        f.list->RemovePattern(f.b);
        f.list->RemovePattern(f.d->GetID());
        f.list->RemovePattern(int64_t(424242));
        EXPECT_EQ(Ids(*f.list), Ids({f.a, f.c, f.e}));
    }
}

TEST(PatternList, AddInsertAndLookups)
{
    FiveLines f;
    LinePatternPtr x = Line(-5, 0, -4, 0);
    f.list->InsertBefore(x, 0);
    LinePatternPtr y = Line(20, 0, 21, 0);
    f.list->InsertBefore(y, static_cast<int>(f.list->size()));
    EXPECT_THROW(f.list->InsertBefore(Line(0, 0, 1, 1), -1), std::out_of_range);
    EXPECT_THROW(f.list->InsertBefore(Line(0, 0, 1, 1), 8), std::out_of_range);
    EXPECT_EQ(Ids(*f.list), Ids({x, f.a, f.b, f.c, f.d, f.e, y}));

    // A duplicated id: lookups find the first.
    LinePattern twin(*f.c);
    f.list->push_back(boost::make_shared<LinePattern>(twin));
    EXPECT_EQ(f.list->GetPatternFromID(f.c->GetID()), f.c);
    EXPECT_EQ(f.list->GetIndexByID(f.c->GetID()), 3);
    EXPECT_EQ(f.list->GetPatternIndex(f.c), 3);
    EXPECT_EQ(f.list->GetIndexByID(424242), -1);
    EXPECT_FALSE(f.list->GetPatternFromID(424242));

    PatternListPtr more(new PatternList);
    more->push_back(x);
    size_t const before = f.list->size();
    f.list->AddPatterns(more);
    f.list->AddPatterns(f.list);
    EXPECT_EQ(f.list->size(), 2 * (before + 1));
    EXPECT_EQ(f.list->back(), x);
}

TEST(PatternList, NearestPatternAndSnapPoint)
{
    PatternListPtr list(new PatternList);
    LinePatternPtr below = Line(0, -1, 10, -1), above = Line(0, 1, 10, 1);
    list->push_back(below);
    list->push_back(above);
    list->UpdateCache();
    // Equally near: the later pattern wins.
    EXPECT_EQ(list->GetPatternClosestTo(Point2D(5, 0), 0), above);
    EXPECT_EQ(list->GetPatternClosestTo(Point2D(5, -0.5), 0), below);
    EXPECT_FALSE(PatternList().GetPatternClosestTo(Point2D(), 0));

    // Snap points (5,-1) and (5,1) tie at (5,0): the later one.
    boost::shared_ptr<Point2D> snap = list->GetCtrlPtClosestTo(Point2D(5, 0), 1.0);
    ASSERT_TRUE(snap);
    EXPECT_TRUE(snap->IsEqual(Point2D(5, 1), 1e-12));
    EXPECT_FALSE(list->GetCtrlPtClosestTo(Point2D(5, 0), 0.99));
}

TEST(PatternList, ControlPatternsAreSkippedWhereAsked)
{
    ControlFixture f;
    // The control pattern (0,0) is nearest, yet skipped with the flag.
    EXPECT_EQ(f.list->GetPatternClosestTo(Point2D(0, 0), 0), f.control);
    EXPECT_EQ(f.list->GetPatternClosestTo(Point2D(0, 0), 1), f.array);
    // Snap points never come from a control pattern.
    boost::shared_ptr<Point2D> snap = f.list->GetCtrlPtClosestTo(Point2D(0, 0), 100);
    ASSERT_TRUE(snap);
    EXPECT_TRUE(snap->IsEqual(Point2D(3, 0), 1e-12));

    auto types = [](IntegerListPtr const& l) { return std::vector<int64_t>(l->begin(), l->end()); };
    EXPECT_EQ(types(f.list->GetPatternTypeList(1)), (std::vector<int64_t>{302, 200}));
    EXPECT_EQ(types(f.list->GetPatternTypeList(0)), (std::vector<int64_t>{204, 302, 200}));

    EXPECT_EQ(Ids(*f.list->GetAllCtrlPatterns()), Ids({f.control}));
    EXPECT_EQ(Ids(*f.list->GetClosedPatList(0)), Ids({f.control}));
    EXPECT_TRUE(f.list->GetClosedPatList(1)->empty());
    EXPECT_EQ(Ids(*f.list->GetPatternsByType(PATTERN_CIRCLE, 0)), Ids({f.control}));
    EXPECT_TRUE(f.list->GetPatternsByType(PATTERN_CIRCLE, 1)->empty());
    EXPECT_EQ(Ids(*f.list->GetPatternsByCategory(GEOMETRY_STD_SHAPE, 0)), Ids({f.control}));
    EXPECT_EQ(Ids(*f.list->GetPatternsByCategory(GEOMETRY_ARRAY, 0)), Ids({f.array}));
    EXPECT_EQ(Ids(*f.list->GetPatternsByCategory(GEOMETRY_PLAIN, 1)), Ids({f.line}));

    // Transform moves everything but the control pattern when asked.
    Matrix2D m;
    m.SetTransfer(Vector2D(1, 0));
    f.list->Transform(m, 1);
    EXPECT_DOUBLE_EQ(f.control->GetBasePoint().X(), 0);
    EXPECT_DOUBLE_EQ(f.array->GetBasePoint().X(), 4);
    f.list->Transform(m, 0);
    EXPECT_DOUBLE_EQ(f.control->GetBasePoint().X(), 1);
    // Caches stay stale until UpdateCache.
    EXPECT_DOUBLE_EQ(f.array->GetCacheData()->GetRect().GetXMin(), 3);

    // A lookup list is a new list over the same objects.
    PatternListPtr found = f.list->GetPatternsByType(PATTERN_LINE, 0);
    EXPECT_NE(found->GetID(), f.list->GetID());
    EXPECT_EQ(found->at(0), f.line);
}

TEST(PatternList, BoxAndElements)
{
    ControlFixture f;
    // Control pattern first: its box (0..1, 0..1) counts.
    Rect2D box = f.list->GetRectBox();
    EXPECT_DOUBLE_EQ(box.GetXMin(), 0);
    EXPECT_DOUBLE_EQ(box.GetYMin(), 0);
    EXPECT_DOUBLE_EQ(box.GetXMax(), 12);
    EXPECT_DOUBLE_EQ(box.GetYMax(), 10);

    // Control pattern elsewhere: left out.
    std::swap((*f.list)[0], (*f.list)[2]);
    box = f.list->GetRectBox();
    EXPECT_DOUBLE_EQ(box.GetXMin(), 3);
    EXPECT_DOUBLE_EQ(box.GetYMin(), 0);
    EXPECT_DOUBLE_EQ(box.GetXMax(), 12);

    EXPECT_THROW(PatternList().GetRectBox(), std::out_of_range);

    // The list's expansion: the array's and the line's cached elements, not the control's.
    LineArc2DListPtr elems = f.list->Calculate2DLineArcs();
    ASSERT_EQ(elems->size(), 2u);
    EXPECT_EQ(elems->at(0), f.line->GetCacheData()->GetLineArc2DList()->at(0));
    EXPECT_EQ(elems->at(1), f.array->GetCacheData()->GetLineArc2DList()->at(0));

    // Boxes inside a rectangle, 1e-4 allowed on each side.
    Rect2D const rect(-0.00005, 5.00005, -1, 1.00005);
    EXPECT_EQ(Ids(*f.list->GetPatternInRect(rect, 0)), Ids({f.array, f.control}));
    EXPECT_EQ(Ids(*f.list->GetPatternInRect(rect, 1)), Ids({f.array}));
}

TEST(PatternList, ModifiedAndStamp)
{
    ScopedFrozenClock clock(1700000000000);
    FiveLines f;
    f.list->SetModified(0);
    for (IPatternPtr const& p : *f.list)
        p->SetModified(0);
    EXPECT_EQ(f.list->IsModified(), 0);
    clock.Advance(50);
    f.c->SetModified(1);
    EXPECT_EQ(f.list->IsModified(), 1);
    EXPECT_EQ(f.list->GetLatestModifyTimeStamp(), 1700000000050);

    // A copy keeps the id and shares the patterns.
    PatternList copy(*f.list);
    EXPECT_EQ(copy.GetID(), f.list->GetID());
    EXPECT_EQ(copy[2], f.c);
}

TEST(PatternList, AcceptVisitsAllInOrder)
{
    ControlFixture f;
    LinePatternPtr first = Line(0, 0, 1, 1);
    f.list->insert(f.list->begin(), first);
    auto visitor = boost::make_shared<CountingVisitor>();
    f.list->Accept(visitor);
    EXPECT_EQ(visitor->order, Ids({first, f.line}));
}

TEST(PatternList, CloneOfPlainPatterns)
{
    FiveLines f;
    auto clone = boost::dynamic_pointer_cast<PatternList>(f.list->Clone());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->size(), 5u);
    EXPECT_NE(clone->GetID(), f.list->GetID());
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto src = boost::dynamic_pointer_cast<LinePattern>((*f.list)[i]);
        auto dst = boost::dynamic_pointer_cast<LinePattern>((*clone)[i]);
        ASSERT_TRUE(dst);
        EXPECT_NE(dst->GetID(), src->GetID());
        EXPECT_TRUE(dst->GetStartPoint().IsEqual(src->GetStartPoint(), 1e-12));
        EXPECT_TRUE(dst->GetEndPoint().IsEqual(src->GetEndPoint(), 1e-12));
    }
}

TEST(PatternList, CloneRemapsControlRelations)
{
    PatternListPtr list(new PatternList);
    auto control = Legs(0, 0, PATTERN_CIRCLE, 1);
    auto array = boost::make_shared<FakeArray>(PATTERN_LINEARRAY);
    Link(control, array);
    // An array whose control pattern is not in the list.
    auto outside = Legs(50, 50, PATTERN_CIRCLE, 1);
    auto orphan = boost::make_shared<FakeArray>(PATTERN_LINEARRAY);
    Link(outside, orphan);
    list->push_back(control);
    list->push_back(array);
    list->push_back(orphan);

    auto clone = boost::dynamic_pointer_cast<PatternList>(list->Clone());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->size(), 3u);
    IPatternPtr control2 = (*clone)[0];
    auto array2 = boost::dynamic_pointer_cast<FakeArray>((*clone)[1]);
    auto orphan2 = boost::dynamic_pointer_cast<FakeArray>((*clone)[2]);
    ASSERT_TRUE(array2 && orphan2);

    EXPECT_EQ(array2->GetControlPat(), control2);
    EXPECT_EQ(control2->IsControlPat(), array2);
    // Exactly one relation on each side of the clones.
    EXPECT_EQ(control2->GetPatRelationList()->GetCount(), 1);
    EXPECT_EQ(array2->GetPatRelationList()->GetCount(), 1);
    // The sources still point to each other.
    EXPECT_EQ(array->GetControlPat(), control);
    EXPECT_EQ(control->IsControlPat(), array);
    // The orphan's clone keeps the source's control pattern.
    EXPECT_EQ(orphan2->GetControlPat(), outside);

    DropRelations(*list);
    DropRelations(*clone);
    outside->SetPatRelationList(PatternRelationListPtr());
}

TEST(PatternList, ASkippedControlPatternNeverTakesATie)
{
    PatternListPtr list(new PatternList);
    LinePatternPtr line = Line(-1, 0, -1, 5);
    auto control = Legs(1, 0, PATTERN_CIRCLE, 1);
    control->SetSnaps({Point2D(1, 0)});
    control->SetBeControlPat(boost::make_shared<FakeArray>());
    list->push_back(line);
    list->push_back(control);
    list->UpdateCache();
    // Both lie 1 from the origin; the later one wins only when it is not left out.
    EXPECT_EQ(list->GetPatternClosestTo(Point2D(0, 0), 0), control);
    EXPECT_EQ(list->GetPatternClosestTo(Point2D(0, 0), 1), line);
    boost::shared_ptr<Point2D> snap = list->GetCtrlPtClosestTo(Point2D(0, 0), 1.0);
    ASSERT_TRUE(snap);
    EXPECT_TRUE(snap->IsEqual(Point2D(-1, 0), 1e-12));
    // Only the control pattern is near: nothing.
    EXPECT_FALSE(list->GetCtrlPtClosestTo(Point2D(1.5, 0), 0.6));
}
