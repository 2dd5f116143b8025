/*
 * Exercises a pattern list through its public calls: removal, insertion, lookups by id, type,
 * category, position and rectangle, the bounding box, cloning, and the id set behind the removals.
 * Small fixtures build lists of lines and test doubles, and outcomes are mostly compared as id
 * sequences, so order counts as well as membership. Boxes and elements come from caches held by
 * the patterns, so a list is filled, then UpdateCache is called, then it is queried. Patterns that
 * control an array can be left out of many answers through an int flag. The last tests compare
 * results with a plain scan and a standard hash set.
 */
#include "support/PatternDoubles.h"

#include "basedata/DataClock.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/IdSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <unordered_set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

LinePatternPtr LineXY(double x1, double y1, double x2, double y2)
{
    return boost::make_shared<LinePattern>(Point2D(x1, y1), Point2D(x2, y2));
}

// The cache is left unfilled, so a test that reads boxes or elements must call UpdateCache on the
// pattern or its list first.
boost::shared_ptr<TwoLegPattern> Legs(double x, double y, tagPatternType type = PATTERN_RECT, int isStd = 0)
{
    auto p = boost::make_shared<TwoLegPattern>(type, isStd);
    p->SetBasePoint(Point2D(x, y));
    return p;
}

// Ids are taken in list order without sorting, so equal results mean the same ids in the same
// places.
std::vector<int64_t> Ids(PatternList const& list)
{
    std::vector<int64_t> ids;
    for (IPatternPtr const& p : list)
        ids.push_back(p->GetID());
    return ids;
}

// Lines, arrays and doubles convert to IPatternPtr here, so an expected order can be written as a
// braced mix such as {f.control, f.array}.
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
    LinePatternPtr a = LineXY(0, 0, 1, 0), b = LineXY(2, 0, 3, 0), c = LineXY(4, 0, 5, 0), d = LineXY(6, 0, 7, 0),
                   e = LineXY(8, 0, 9, 0);
    FiveLines()
    {
        for (auto const& p : {a, b, c, d, e})
            list->push_back(p);
        // Covers the five lines present now; a pattern pushed later needs its own refresh before
        // its box is read.
        list->UpdateCache();
    }
};

// [circle-like control pattern C (204), its array R (302), a line L (200)].
struct ControlFixture {
    PatternListPtr list{new PatternList};
    boost::shared_ptr<TwoLegPattern> control = Legs(0, 0, PATTERN_CIRCLE, 1);
    boost::shared_ptr<FakeArray> array = boost::make_shared<FakeArray>(PATTERN_CIRCLEARRAY);
    LinePatternPtr line = LineXY(10, 10, 12, 10);
    ControlFixture()
    {
        // Three to the right of the control pattern, so the x of an answer tells which of the two
        // gave it.
        array->SetBasePoint(Point2D(3, 0));
        control->SetBeControlPat(array); // one side only: no cycle to break
        list->push_back(control);
        list->push_back(array);
        list->push_back(line);
        list->UpdateCache();
    }
};

} // namespace

// Two removal policies are pinned down. RemovePatternsEx leaves the order that results from
// filling a gap with the last pattern, while RemovePatterns and RemovePattern close the gap and
// keep the remaining order. Callers that depend on order cannot swap one for the other.
TEST(PatternList, RemovalOrders)
{
    {
        FiveLines f;
        IntegerListPtr ids(new IntegerList);
        ids->AddInt(f.a->GetID());
        ids->AddInt(f.b->GetID());
        f.list->RemovePatternsEx(ids);
        // Removing A moves E to the front, giving E B C D; removing B then moves D into its place,
        // giving E D C.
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
        // E is last, so it just drops off; D then fills the gap left by C. The unknown id 424242
        // changes nothing.
        EXPECT_EQ(Ids(*f.list), Ids({f.a, f.b, f.d}));
    }
    {
        FiveLines f;
        f.list->RemovePattern(f.b);
        f.list->RemovePattern(f.d->GetID());
        f.list->RemovePattern(int64_t(424242));
        // Removal by pointer and by id behave alike, and an unknown id is ignored without an
        // error.
        EXPECT_EQ(Ids(*f.list), Ids({f.a, f.c, f.e}));
    }
}

TEST(PatternList, AddInsertAndLookups)
{
    FiveLines f;
    LinePatternPtr x = LineXY(-5, 0, -4, 0);
    f.list->InsertBefore(x, 0);
    LinePatternPtr y = LineXY(20, 0, 21, 0);
    // An index equal to the size is valid and appends.
    f.list->InsertBefore(y, static_cast<int>(f.list->size()));
    EXPECT_THROW(f.list->InsertBefore(LineXY(0, 0, 1, 1), -1), std::out_of_range);
    // The list holds seven patterns by now, so 7 would still append and 8 is the first index past
    // the range. Neither failed call may alter the list, as the order check below confirms.
    EXPECT_THROW(f.list->InsertBefore(LineXY(0, 0, 1, 1), 8), std::out_of_range);
    EXPECT_EQ(Ids(*f.list), Ids({x, f.a, f.b, f.c, f.d, f.e, y}));

    // A duplicated id: lookups find the first.
    LinePattern twin(*f.c);
    // The copy constructor keeps the id, so this pushes a second object with the id of C behind
    // the original.
    f.list->push_back(boost::make_shared<LinePattern>(twin));
    EXPECT_EQ(f.list->GetPatternFromID(f.c->GetID()), f.c);
    // X was inserted in front, so C sits at 3 after X, A and B, although its twin is at the end.
    EXPECT_EQ(f.list->GetIndexByID(f.c->GetID()), 3);
    EXPECT_EQ(f.list->GetPatternIndex(f.c), 3);
    EXPECT_EQ(f.list->GetIndexByID(424242), -1);
    EXPECT_FALSE(f.list->GetPatternFromID(424242));

    PatternListPtr more(new PatternList);
    more->push_back(x);
    size_t const before = f.list->size();
    f.list->AddPatterns(more);
    // Appending a list to itself must stop at the size it had at the start, or it would chase its
    // own growing end.
    f.list->AddPatterns(f.list);
    // Eight patterns before, nine with X added, eighteen after doubling. The last is X again,
    // because X ended the half that was copied.
    EXPECT_EQ(f.list->size(), 2 * (before + 1));
    EXPECT_EQ(f.list->back(), x);
}

TEST(PatternList, NearestPatternAndSnapPoint)
{
    PatternListPtr list(new PatternList);
    LinePatternPtr below = LineXY(0, -1, 10, -1), above = LineXY(0, 1, 10, 1);
    list->push_back(below);
    list->push_back(above);
    list->UpdateCache();
    // Equally near: the later pattern wins.
    EXPECT_EQ(list->GetPatternClosestTo(Point2D(5, 0), 0), above);
    EXPECT_EQ(list->GetPatternClosestTo(Point2D(5, -0.5), 0), below);
    // An empty list answers with a null pointer and does not throw, unlike GetRectBox.
    EXPECT_FALSE(PatternList().GetPatternClosestTo(Point2D(), 0));

    // Snap points (5,-1) and (5,1) tie at (5,0): the later one.
    boost::shared_ptr<Point2D> snap = list->GetCtrlPtClosestTo(Point2D(5, 0), 1.0);
    ASSERT_TRUE(snap);
    EXPECT_TRUE(snap->IsEqual(Point2D(5, 1), 1e-12));
    // The tolerance is inclusive: both snap points lie exactly 1 away, so 1.0 finds one and 0.99
    // finds none.
    EXPECT_FALSE(list->GetCtrlPtClosestTo(Point2D(5, 0), 0.99));
}

// The flag means the same throughout: 0 counts control patterns in, 1 leaves them out. A pattern
// is a control here because IsControlPat answers the array it controls, which is null for the
// others.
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
    // The control is the one closed pattern in the fixture, so leaving controls out gives an empty
    // list, not a null one.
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
    // The array moved from 3 to 4 while its control stayed at 0. The second call, with flag 0,
    // moves both.
    EXPECT_DOUBLE_EQ(f.array->GetBasePoint().X(), 4);
    f.list->Transform(m, 0);
    // After two moves the array's base point is at 5, yet its cached box still begins at 3.
    EXPECT_DOUBLE_EQ(f.control->GetBasePoint().X(), 1);
    // Caches stay stale until UpdateCache.
    EXPECT_DOUBLE_EQ(f.array->GetCacheData()->GetRect().GetXMin(), 3);

    // A lookup list is a new list over the same objects.
    PatternListPtr found = f.list->GetPatternsByType(PATTERN_LINE, 0);
    // The result has an id of its own, so it cannot be mistaken for the source list, but changing
    // a pattern found in it changes the pattern in the source too.
    EXPECT_NE(found->GetID(), f.list->GetID());
    EXPECT_EQ(found->at(0), f.line);
}

// The position of a control pattern matters to the box: it counts as the first entry and is left
// out further back. The swap below turns the order into line, array, control to show both cases
// with the same patterns.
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
    // Without the control the left edge is the array's 3 instead of 0; the right edge is still the
    // end of the line at 12.
    EXPECT_DOUBLE_EQ(box.GetXMin(), 3);
    EXPECT_DOUBLE_EQ(box.GetYMin(), 0);
    EXPECT_DOUBLE_EQ(box.GetXMax(), 12);

    // With no pattern there is no box to start from, so the call throws rather than returning an
    // empty rectangle.
    EXPECT_THROW(PatternList().GetRectBox(), std::out_of_range);

    // The list's expansion: the array's and the line's cached elements, not the control's.
    LineArc2DListPtr elems = f.list->Calculate2DLineArcs();
    ASSERT_EQ(elems->size(), 2u);
    // Elements follow list order, so the line comes first after the swap.
    EXPECT_EQ(elems->at(0), f.line->GetCacheData()->GetLineArc2DList()->at(0));
    EXPECT_EQ(elems->at(1), f.array->GetCacheData()->GetLineArc2DList()->at(0));

    // Boxes inside a rectangle, 1e-4 allowed on each side.
    Rect2D const rect(-0.00005, 5.00005, -1, 1.00005);
    // The line's box starts at x = 10, well outside the right edge near 5, while those of the
    // array and the control fit. Results keep list order.
    EXPECT_EQ(Ids(*f.list->GetPatternInRect(rect, 0)), Ids({f.array, f.control}));
    EXPECT_EQ(Ids(*f.list->GetPatternInRect(rect, 1)), Ids({f.array}));
}

TEST(PatternList, ModifiedAndStamp)
{
    // Frozen before the fixture is built, so the stamps do not depend on how fast the test runs.
    ScopedFrozenClock clock(1700000000000);
    FiveLines f;
    f.list->SetModified(0);
    // The patterns carry flags of their own, so clearing the list's flag is not enough; the list
    // reports itself modified as soon as one of its patterns is.
    for (IPatternPtr const& p : *f.list)
        p->SetModified(0);
    EXPECT_EQ(f.list->IsModified(), 0);
    clock.Advance(50);
    f.c->SetModified(1);
    EXPECT_EQ(f.list->IsModified(), 1);
    // The clock stood 50 further on when C was changed, so C supplies the latest stamp.
    EXPECT_EQ(f.list->GetLatestModifyTimeStamp(), 1700000000050);

    // A copy keeps the id and shares the patterns.
    PatternList copy(*f.list);
    // This differs from Clone, which gives the list and its patterns new ids.
    EXPECT_EQ(copy.GetID(), f.list->GetID());
    EXPECT_EQ(copy[2], f.c);
}

TEST(PatternList, AcceptVisitsAllInOrder)
{
    ControlFixture f;
    LinePatternPtr first = LineXY(0, 0, 1, 1);
    f.list->insert(f.list->begin(), first);
    auto visitor = boost::make_shared<CountingVisitor>();
    f.list->Accept(visitor);
    // The list holds four patterns, but the visitor's record is expected to hold just the two
    // lines, the one inserted in front before the fixture's own.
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

// Cloning has to redirect links between patterns that are both in the list, so that the copied
// array is controlled by the copied control. A link that leaves the list has no copy to point to
// and keeps its original target.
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

}

// A skipped pattern must not influence the tie rule either: it may not replace an equally near
// candidate found before it.
TEST(PatternList, ASkippedControlPatternNeverTakesATie)
{
    PatternListPtr list(new PatternList);
    LinePatternPtr line = LineXY(-1, 0, -1, 5);
    auto control = Legs(1, 0, PATTERN_CIRCLE, 1);
    control->SetSnaps({Point2D(1, 0)});
    auto const array = boost::make_shared<FakeArray>();
    control->SetBeControlPat(array);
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

namespace {

// The lookups' answers by a plain scan: the nearest (the later of equally near ones), the
// nearest snap point within tol, the patterns whose box lies in a rectangle.
struct Scan {
    static IPatternPtr Closest(PatternList const& list, Point2D const& pt, int excludeControl)
    {
        IPatternPtr best;
        double bestDist = 0.0;
        for (IPatternPtr const& p : list) {
            double const d = p->DistanceTo(pt);
            // Strictly greater, so an equally near pattern replaces the earlier one. With nothing
            // found yet the distance is not compared, so the initial 0.0 cannot shut out the first
            // candidate.
            if ((excludeControl && p->IsControlPat()) || (best && d > bestDist))
                continue;
            best = p;
            bestDist = d;
        }
        return best;
    }
    static std::optional<Point2D> Snap(PatternList const& list, Point2D const& pt, double tol)
    {
        std::optional<Point2D> best;
        for (IPatternPtr const& p : list) {
            boost::shared_ptr<Point2D> s = p->GetSnapPtClosestTo(pt, tol);
            // Less or equal gives the same tie rule as Closest: the later pattern wins.
            if (s && !p->IsControlPat() && (!best || s->DistanceTo(pt) <= best->DistanceTo(pt)))
                best = *s;
        }
        return best;
    }
    static std::vector<IPattern*> InRect(PatternList const& list, Rect2D const& rect, int excludeControl)
    {
        std::vector<IPattern*> out;
        for (IPatternPtr const& p : list) {
            if (rect.IncludeRect(p->GetCacheData()->GetRect()) && !(excludeControl && p->IsControlPat()))
                out.push_back(p.get());
        }
        return out;
    }
};

// Bare pointers compare by identity, so a different object with the same geometry or id would not
// pass.
std::vector<IPattern*> Raw(PatternListPtr const& list)
{
    std::vector<IPattern*> out;
    for (IPatternPtr const& p : *list)
        out.push_back(p.get());
    return out;
}

} // namespace

// The lookups are served by an index once a list stays unchanged between two of them; every
// edit of the list or of a pattern's geometry must show in the next answers.
TEST(PatternList, RepeatedLookupsFollowEveryEdit)
{
    PatternListPtr list(new PatternList);
    std::vector<LinePatternPtr> lines;
    for (int i = 0; i < 40; ++i) {
        lines.push_back(LineXY(i % 8 * 3.0, i / 8 * 3.0, i % 8 * 3.0 + 2, i / 8 * 3.0 + 1));
        list->push_back(lines.back());
    }
    list->push_back(LineXY(0, 0, 2, 1)); // the same line as lines[0]: ties go to the later
    auto empty = Legs(30, 30);
    empty->SetNoElements(true);
    list->push_back(empty); // no cached elements: its base point is all it has
    auto legs = Legs(20, 20);
    list->push_back(legs);
    ControlFixture controls;
    list->AddPatterns(controls.list);
    list->UpdateCache();

    boost::shared_ptr<CirclePattern> circle = boost::make_shared<CirclePattern>(Point2D(9, 9), 1);
    struct Edit {
        char const* name;
        std::function<void()> apply;
    };
    // The edits build on each other and run in this order. After the erase, slot 5 holds lines[6],
    // which the circle then replaces without changing the list's size. Several later edits touch a
    // pattern and not the list, so noticing changes to the list alone would not be enough.
    Edit const edits[] = {
        {"none", [] {}},
        {"erase", [&] { list->erase(list->begin() + 3); }},
        {"replace in place", [&] { circle->UpdateCache(); (*list)[5] = circle; }},
        {"radius", [&] { circle->SetRadius(4); circle->UpdateCache(); }},
        {"move", [&] { lines[10]->SetBasePoint(Point2D(11, 11)); lines[10]->UpdateCache(); }},
        {"transform", [&] {
             Matrix2D m;
             m.SetTransfer(Vector2D(-5, 2));
             lines[20]->Transform(m);
             lines[20]->UpdateCache();
         }},
        {"own fields, then UpdateCache", [&] {
             legs->UpdateFrom(Legs(40, 5));
             legs->UpdateCache();
         }},
        {"snap points, then UpdateCache", [&] {
             legs->SetSnaps({Point2D(-8, 8)});
             legs->UpdateCache();
         }},
        {"append", [&] { list->push_back(LineXY(10, 10, 12, 12)); list->back()->UpdateCache(); }},
        {"becomes a control", [&] { lines[12]->SetBeControlPat(controls.array); }},
        {"copy sharing the cache", [&] {
             LinePattern copy(*lines[30]);
             copy.SetBasePoint(Point2D(50, 50));
             copy.UpdateCache();
         }},
        {"clear", [&] { list->clear(); }},
    };
    // Several probes sit beside places that the edits move things to: (40.5, 5) by the legs' new
    // base point, (-8, 8.5) by their new snap point, (50.5, 50.5) by the moved copy.
    Point2D const probes[] = {{1, 0.5}, {0, 0},       {9, 9}, {11, 11},  {30, 30}, {5, 9.5},
                              {-4, 4},  {50.5, 50.5}, {3, 0}, {40.5, 5}, {-8, 8.5}};
    for (Edit const& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        // The first lookup after an edit scans, the second builds the index, the third uses it.
        for (int round = 0; round < 3; ++round) {
            for (Point2D const& pt : probes) {
                SCOPED_TRACE(testing::Message() << round << " at " << pt.X() << ", " << pt.Y());
                for (int ex = 0; ex < 2; ++ex)
                    EXPECT_EQ(list->GetPatternClosestTo(pt, ex), Scan::Closest(*list, pt, ex));
                for (double tol : {0.0, 0.6, 3.0}) {
                    boost::shared_ptr<Point2D> snap = list->GetCtrlPtClosestTo(pt, tol);
                    std::optional<Point2D> const expected = Scan::Snap(*list, pt, tol);
                    // Must stop the test on a mismatch, since the lines below read the expected
                    // point and may do so only if there is one.
                    ASSERT_EQ(static_cast<bool>(snap), expected.has_value());
                    if (snap) {
                        // Compared without a tolerance: the index has to pick the same point as
                        // the scan, not merely one close to it.
                        EXPECT_EQ(snap->X(), expected->X());
                        EXPECT_EQ(snap->Y(), expected->Y());
                    }
                }
                Rect2D const window(pt.X() - 2, pt.X() + 3, pt.Y() - 2, pt.Y() + 3);
                for (int ex = 0; ex < 2; ++ex)
                    EXPECT_EQ(Raw(list->GetPatternInRect(window, ex)), Scan::InRect(*list, window, ex));
            }
        }
    }
    // Undoes the link made by the "becomes a control" edit; clearing the list did not remove it.
    lines[12]->SetBeControlPat(IPatternPtr());
}

// The id set that the removals use, against the standard hash set: seeded ids drawn as the id
// generator draws them, small ones that crowd the table's slots, repeats, zero, negative ids and
// the extremes, more ids than the set was sized for (it grows), and ids never inserted.
TEST(PatternList, IdSetAnswersAsAHashSet)
{
    for (std::size_t const sizedFor : {0, 1, 100, 5000}) {
        for (int const n : {0, 1, 7, 300, 5000}) {
            SCOPED_TRACE(testing::Message() << "sized for " << sizedFor << ", " << n << " ids");
            // The seed follows from the two sizes, so a failing combination can be repeated with
            // the same ids.
            std::mt19937_64 rng(static_cast<std::uint64_t>(n) * 31 + sizedFor);
            std::vector<std::int64_t> ids;
            for (int k = 0; k < n; ++k) {
                switch (rng() % 4) {
                case 0: ids.push_back(static_cast<std::int64_t>(rng() >> 1)); break;
                // Multiples of 2^29 from 0 to 63 times that: the low 29 bits are zero, so a table
                // that picked slots by low bits alone would put them all in one.
                case 1: ids.push_back(static_cast<std::int64_t>(rng() % 64) << 29); break;
                case 2: ids.push_back(-static_cast<std::int64_t>(rng() % 1000)); break;
                // Repeats an id drawn earlier; the check for an empty list avoids a remainder by
                // zero on the first draw.
                default: ids.push_back(ids.empty() ? 0 : ids[rng() % ids.size()]); break;
                }
            }
            if (n > 5) {
                ids.push_back(std::numeric_limits<std::int64_t>::min());
                ids.push_back(std::numeric_limits<std::int64_t>::max());
            }
            IdSet set(sizedFor);
            std::unordered_set<std::int64_t> expected;
            for (std::int64_t id : ids) {
                set.Insert(id);
                expected.insert(id);
            }
            std::vector<std::int64_t> asked = ids;
            for (int k = 0; k < 200; ++k) {
                std::uint64_t const r = rng();
                // Odd turns ask for full 64-bit values, which are rarely present; even turns ask
                // for -1000 to 999, which overlaps the small negative ids and so mixes hits with
                // near misses.
                asked.push_back(k % 2 ? static_cast<std::int64_t>(r) : static_cast<std::int64_t>(r % 2000) - 1000);
            }
            for (std::int64_t id : asked)
                ASSERT_EQ(set.Contains(id), expected.count(id) != 0) << "id " << id;
        }
    }
}
