// What the four arrays share: the control pattern link, the first instance, the expansion
// against the repeat data, positions on the cached first instance, the offset, clones and
// arrays without a control pattern.
#include "support/ArrayDoubles.h"
#include "support/PatternDoubles.h"
#include "utility/MathEx.h"

#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/OBroundPattern.h"

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Kind {
    const char* name;
    std::function<boost::shared_ptr<ArrayPatternBase>()> make;
    int instances;
};

// One array of every kind, none with a control pattern yet.
std::vector<Kind> Kinds()
{
    return {
        {"line", [] { return boost::make_shared<LineArrayPattern>(Point2D(5, 1), 10.0, 0.3, 4); }, 4},
        {"arc", [] { return boost::make_shared<ArcArrayPattern>(Point2D(0, 0), 20.0, 0.2, MathEx::PI / 5, 3); }, 3},
        {"circle", [] { return boost::make_shared<CircleArrayPattern>(Point2D(1, 2), 15.0, 0.5, 6); }, 6},
        {"grid", [] { return boost::make_shared<GridArrayPattern>(Point2D(-3, 4), 5.0, 3, 7.0, 2); }, 6},
    };
}

// The control patterns: an obround (four elements) and a circle (one).
std::vector<std::function<IPatternPtr()>> Controls()
{
    return {
        [] { return boost::make_shared<OBroundPattern>(Point2D(40, -7), Vector2D(3, 1), 0.5); },
        [] { return boost::make_shared<CirclePattern>(Point2D(-2, 3), 1.5); },
    };
}

// Every kind of array over every control pattern, tied and its cache filled.
void ForEachTiedArray(
    std::function<void(Kind const&, boost::shared_ptr<ArrayPatternBase> const&, IPatternPtr const&)> const& check)
{
    for (auto const& makeControl : Controls()) {
        for (Kind const& kind : Kinds()) {
            auto array = kind.make();
            IPatternPtr control = makeControl();
            SCOPED_TRACE(std::string(kind.name) + " of " + std::to_string(control->GetPatternType()));
            Tie(control, array);
            array->UpdateCache();
            check(kind, array, control);
        }
    }
}

TEST(ArrayPatternBase, ExpansionFollowsTheRepeatDataInstanceByInstance)
{
    ForEachTiedArray([](Kind const& kind, boost::shared_ptr<ArrayPatternBase> const& array, IPatternPtr const& control) {
        size_t const m = control->Calculate2DLineArcs()->size();
        LineArc2DList const& all = *array->GetCacheData()->GetLineArc2DList();
        boost::shared_ptr<RepeatData> repeat = array->GetRepeatData();
        ASSERT_EQ(all.size(), m * kind.instances);
        ASSERT_EQ(repeat->size(), size_t(kind.instances - 1));

        IPatternPtr first = array->GetFirstInst();
        LineArc2DList const& firstElems = *first->GetCacheData()->GetLineArc2DList();
        ASSERT_EQ(firstElems.size(), m);
        // Instance 0 is the first instance, in the control pattern's element order.
        ExpectSameElements(LineArc2DList(all.begin(), all.begin() + m), firstElems, 1e-9);
        for (size_t k = 1; k < size_t(kind.instances); ++k) {
            SCOPED_TRACE(k);
            LineArc2DListPtr moved = firstElems.Clone();
            moved->Transform((*repeat)[k - 1]);
            ExpectSameElements(LineArc2DList(all.begin() + m * k, all.begin() + m * (k + 1)), *moved, 1e-9);
        }
        // The expansion is computed anew from the control pattern, not from its cache.
        EXPECT_TRUE(control->GetCacheData()->GetLineArc2DList()->empty());
    });
}

// Every figure of two lists' elements, to the bit.
void ExpectIdenticalElements(LineArc2DList const& a, LineArc2DList const& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(a[i]->GetType(), b[i]->GetType());
        EXPECT_EQ(a[i]->GetStartPoint().X(), b[i]->GetStartPoint().X());
        EXPECT_EQ(a[i]->GetStartPoint().Y(), b[i]->GetStartPoint().Y());
        EXPECT_EQ(a[i]->GetEndPoint().X(), b[i]->GetEndPoint().X());
        EXPECT_EQ(a[i]->GetEndPoint().Y(), b[i]->GetEndPoint().Y());
        auto arcA = boost::dynamic_pointer_cast<Arc2D>(a[i]);
        auto arcB = boost::dynamic_pointer_cast<Arc2D>(b[i]);
        if (arcA && arcB) {
            EXPECT_EQ(arcA->GetCenterPoint().X(), arcB->GetCenterPoint().X());
            EXPECT_EQ(arcA->GetCenterPoint().Y(), arcB->GetCenterPoint().Y());
            EXPECT_EQ(arcA->GetRadius(), arcB->GetRadius());
            EXPECT_EQ(arcA->GetStartAngle(), arcB->GetStartAngle());
            EXPECT_EQ(arcA->GetSweepAngle(), arcB->GetSweepAngle());
            EXPECT_EQ(arcA->GetPointByPercent(0.5).X(), arcB->GetPointByPercent(0.5).X());
            EXPECT_EQ(arcA->GetPointByPercent(0.5).Y(), arcB->GetPointByPercent(0.5).Y());
        }
    }
}

// An array refreshed after a move (a part taken to its origin) writes its expansion into the
// elements its cache holds, where nothing else holds the list or any of them; the figures
// are those of a new expansion. A list, or an element, that someone holds is left as it
// was: the cache gets a new list. So does a control pattern of another element count.
TEST(ArrayPatternBase, RefreshRefillsTheElementsNothingElseHolds)
{
    ForEachTiedArray([](Kind const& kind, boost::shared_ptr<ArrayPatternBase> const& array, IPatternPtr const& control) {
        // Each copy is a Clone of an element moved, to the bit: a grid's, of its first
        // instance's elements moved by the repeat data; the others' first, of the control
        // pattern's elements moved onto the first position.
        LineArc2DList cloned;
        if (std::string(kind.name) == "grid") {
            LineArc2DListPtr const first = array->GetFirstInst()->GetCacheData()->GetLineArc2DList();
            cloned.AppendClones(*first);
            boost::shared_ptr<RepeatData> const repeat = array->GetRepeatData();
            for (Matrix2D const& m : *repeat)
                cloned.AppendClones(*first, &m);
        } else {
            Matrix2D const m = array->GetFirstInstMat();
            cloned.AppendClones(*control->Calculate2DLineArcs(), &m);
        }
        LineArc2DList const& all = *array->GetCacheData()->GetLineArc2DList();
        ExpectIdenticalElements(LineArc2DList(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cloned.size())),
                                cloned);

        LineArc2DList const* const list = array->GetCacheData()->GetLineArc2DList().get();
        std::vector<ILineArc2D const*> objects;
        for (auto const& e : *list)
            objects.push_back(e.get());

        Matrix2D move;
        move.SetTransfer(Vector2D(-123.25, 0.3));
        array->Transform(move);
        array->UpdateCache();
        ASSERT_EQ(array->GetCacheData()->GetLineArc2DList().get(), list);
        for (size_t k = 0; k < objects.size(); ++k)
            EXPECT_EQ((*list)[k].get(), objects[k]);
        ExpectIdenticalElements(*list, *array->Calculate2DLineArcs());

        // The list held (a loop takes the array's list), then one element held.
        LineArc2DListPtr const heldList = array->GetCacheData()->GetLineArc2DList();
        LineArc2DList const before = *heldList;
        LineArc2DListPtr const beforeValues = before.Clone();
        array->Transform(move);
        array->UpdateCache();
        EXPECT_NE(array->GetCacheData()->GetLineArc2DList(), heldList);
        EXPECT_EQ(*heldList, before);
        ExpectIdenticalElements(*heldList, *beforeValues);
        ExpectIdenticalElements(*array->GetCacheData()->GetLineArc2DList(), *array->Calculate2DLineArcs());

        boost::shared_ptr<ILineArc2D> const heldElement = array->GetCacheData()->GetLineArc2DList()->back();
        LineArc2DList const wasAt{heldElement->Clone()};
        LineArc2DList const* const second = array->GetCacheData()->GetLineArc2DList().get();
        array->Transform(move);
        array->UpdateCache();
        EXPECT_NE(array->GetCacheData()->GetLineArc2DList().get(), second);
        ExpectIdenticalElements(LineArc2DList{heldElement}, wasAt);
        ExpectIdenticalElements(*array->GetCacheData()->GetLineArc2DList(), *array->Calculate2DLineArcs());

        // Another control pattern: its own count of elements.
        IPatternPtr const other = boost::make_shared<CirclePattern>(Point2D(7, 7), 0.5);
        if (control->Calculate2DLineArcs()->size() == other->Calculate2DLineArcs()->size())
            return;
        Tie(other, array);
        array->UpdateCache();
        ASSERT_EQ(array->GetCacheData()->GetLineArc2DList()->size(),
                  other->Calculate2DLineArcs()->size() * size_t(kind.instances));
        ExpectIdenticalElements(*array->GetCacheData()->GetLineArc2DList(), *array->Calculate2DLineArcs());
    });
}

TEST(ArrayPatternBase, EveryFirstInstanceIsANewUnmarkedPattern)
{
    auto array = boost::make_shared<LineArrayPattern>(Point2D(10, 0), 5.0, 0.0, 3);
    auto control = boost::make_shared<CornerSquare>(Point2D(1, 1));
    Tie(control, array);

    IPatternPtr a = array->GetFirstInst();
    IPatternPtr b = array->GetFirstInst();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->GetID(), b->GetID());
    EXPECT_NE(a->GetID(), control->GetID());
    EXPECT_FALSE(a->IsControlPat());
    EXPECT_FALSE(b->IsControlPat());
    EXPECT_EQ(control->IsControlPat(), array) << "the control pattern keeps its mark";
    ExpectPoint(a->GetBasePoint(), 10, 0);
    EXPECT_EQ(a->GetCacheData()->GetLineArc2DList()->size(), 4u) << "its cache is filled";
    Vector2D const shift = Shift(array->GetFirstInstMat());
    EXPECT_DOUBLE_EQ(shift.X(), 9);
    EXPECT_DOUBLE_EQ(shift.Y(), -1);
}

TEST(ArrayPatternBase, PositionsIndexTheCachedFirstInstance)
{
    auto array = boost::make_shared<LineArrayPattern>(Point2D(0, 0), 10.0, 0.0, 3);
    auto control = boost::make_shared<TwoLegPattern>();
    control->SetBasePoint(Point2D(7, 7));
    Tie(control, array);

    // Without a filled cache there is no first instance to stand on.
    EXPECT_THROW(array->GetPointByPatPos(PatternPosition(0, 0.5)), std::out_of_range);
    PatternPosition untouched(9, 0.25);
    EXPECT_EQ(array->GetPatternPositionByPoint(Point2D(1, 0), untouched).GetIndex(), -1);

    array->UpdateCache();
    // The first instance runs (0,0) -> (1,0) -> (1,1): its joint is the end of element 0
    // and, in second, the start of element 1.
    PatternPosition second(9, 0.25);
    PatternPosition pos = array->GetPatternPositionByPoint(Point2D(1, 0), second);
    EXPECT_EQ(pos.GetIndex(), 0);
    EXPECT_DOUBLE_EQ(pos.GetPercent(), 1.0);
    EXPECT_EQ(second.GetIndex(), 1);
    EXPECT_DOUBLE_EQ(second.GetPercent(), 0.0);
    ExpectPoint(array->GetPointByPatPos(PatternPosition(1, 0.5)), 1, 0.5);
    EXPECT_THROW(array->GetPointByPatPos(PatternPosition(2, 0)), std::out_of_range);
    // A point on the second instance only is not on the first.
    PatternPosition none(9, 0.25);
    EXPECT_EQ(array->GetPatternPositionByPoint(Point2D(10.5, 0), none).GetIndex(), -1);
    EXPECT_EQ(none.GetIndex(), 9);

    // The kept first instance changes only with the cache, and a copy shares it.
    IPatternPtr kept = array->GetCachedFirstInst();
    LineArrayPattern copy(*array);
    array->SetBasePoint(Point2D(100, 0));
    ExpectPoint(array->GetPointByPatPos(PatternPosition(0, 0)), 0, 0);
    EXPECT_EQ(array->GetCachedFirstInst(), kept);
    array->UpdateCache();
    ExpectPoint(array->GetPointByPatPos(PatternPosition(0, 0)), 100, 0);
    EXPECT_NE(array->GetCachedFirstInst(), kept);
    EXPECT_EQ(copy.GetCachedFirstInst(), array->GetCachedFirstInst());
}

TEST(ArrayPatternBase, OffsetKeepsTheFirstInstanceSymmetryPoint)
{
    auto array = boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 10.0, 0.0, 4);
    auto control = boost::make_shared<CornerSquare>(Point2D(3, 3), 4.0);
    Tie(control, array);
    Point2D const before = boost::dynamic_pointer_cast<IStdPattern>(array->GetFirstInst())->GetSymmetryPt();
    ExpectPoint(before, 12, 2);

    ASSERT_EQ(array->OffsetArrayPat(1, 0.5), 1);
    EXPECT_DOUBLE_EQ(control->Side(), 3.0);
    // The shrunk square keeps its corner, so the array moves by half the shrink.
    ExpectPoint(array->GetBasePoint(), 0.5, 0.5);
    ExpectPoint(boost::dynamic_pointer_cast<IStdPattern>(array->GetFirstInst())->GetSymmetryPt(), 12, 2);

    // A refused offset changes nothing.
    EXPECT_EQ(array->OffsetArrayPat(1, 5.0), 0);
    EXPECT_DOUBLE_EQ(control->Side(), 3.0);
    ExpectPoint(array->GetBasePoint(), 0.5, 0.5);

    // A control pattern that is no standard shape cannot be offset.
    auto line = boost::make_shared<LinePattern>(Point2D(0, 0), Vector2D(1, 0));
    array->SetControlPat(line);
    EXPECT_EQ(array->OffsetArrayPat(0, 1.0), 0);
    ExpectPoint(array->GetBasePoint(), 0.5, 0.5);
}

TEST(ArrayPatternBase, OffsetOfAnObroundArray)
{
    auto array = boost::make_shared<LineArrayPattern>(Point2D(10, 10), 8.0, 0.0, 3);
    auto control = boost::make_shared<OBroundPattern>(Point2D(0, 0), Vector2D(4, 0), 0.5);
    Tie(control, array);
    ASSERT_EQ(array->OffsetArrayPat(1, 0.5), 1);
    EXPECT_DOUBLE_EQ(control->GetWidth(), 1.0);
    ExpectPoint(array->GetBasePoint(), 10, 10);
    EXPECT_EQ(array->OffsetArrayPat(1, 0.5), 0) << "no width would be left";
    EXPECT_DOUBLE_EQ(control->GetWidth(), 1.0);
    ExpectPoint(array->GetBasePoint(), 10, 10);
}

TEST(ArrayPatternBase, SetControlPatReplacesOnlyTheArraySide)
{
    auto array = boost::make_shared<GridArrayPattern>(Point2D(0, 0), 1.0, 2, 1.0, 2);
    auto p = boost::make_shared<CornerSquare>();
    auto q = boost::make_shared<CornerSquare>();
    Tie(p, array);

    array->SetControlPat(q);
    PatternRelationListPtr controls = array->GetRelationByType(PAT_RELATION_ARRAY_TO_CONTROL);
    ASSERT_EQ(controls->GetCount(), 1);
    EXPECT_EQ(controls->GetPatRelationByIndex(0)->GetTargetPat(), q);
    EXPECT_EQ(controls->GetPatRelationByIndex(0)->GetParentID(), array->GetID());
    EXPECT_EQ(array->GetControlPat(), q);
    EXPECT_EQ(p->IsControlPat(), array) << "the old control pattern's side is the caller's";

    array->SetControlPat(IPatternPtr());
    EXPECT_EQ(array->GetRelationByType(PAT_RELATION_ARRAY_TO_CONTROL)->GetCount(), 1);
    EXPECT_FALSE(array->GetControlPat());
}

TEST(ArrayPatternBase, AnArrayWithoutControlPatternAnswersEmpty)
{
    for (Kind const& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto array = kind.make();
        EXPECT_FALSE(array->GetControlPat());
        EXPECT_FALSE(array->GetFirstInst());
        EXPECT_TRUE(array->GetFirstInstMat().EqualTo(Matrix2D()));
        EXPECT_TRUE(array->GetRepeatData()->empty());
        EXPECT_TRUE(array->Calculate2DLineArcs()->empty());
        EXPECT_EQ(array->IsSmooth(), 1);
        EXPECT_EQ(array->OffsetArrayPat(1, 1.0), 0);
        array->UpdateCache();
        EXPECT_TRUE(array->GetCacheData()->GetLineArc2DList()->empty());
        EXPECT_THROW(array->GetPointByPatPos(PatternPosition(0, 0)), std::out_of_range);
        Point2DList snaps;
        array->GetSnapPoints(snaps);
        EXPECT_FALSE(snaps.empty());
    }
}

TEST(ArrayPatternBase, CommonAnswers)
{
    for (Kind const& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto array = kind.make();
        auto control = boost::make_shared<CornerSquare>();
        Tie(control, array);
        EXPECT_EQ(array->IsStdPat(), 0);
        EXPECT_EQ(array->IsArrayPat(), 1);
        EXPECT_EQ(array->IsSmooth(), 0) << "as the control pattern";
        ExpectPoint(array->GetStartPoint(), 0, 0);
        ExpectPoint(array->GetEndPoint(), 0, 0);
        EXPECT_EQ(array->IsDuplicate(array), 0);
        EXPECT_EQ(array->IsSameShape(array), 0);

        // A clone has an id of its own and names the same control pattern.
        IPatternPtr clone = boost::dynamic_pointer_cast<IPattern>(array->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetPatternType(), array->GetPatternType());
        EXPECT_NE(clone->GetID(), array->GetID());
        EXPECT_EQ(boost::dynamic_pointer_cast<IArrayPattern>(clone)->GetControlPat(), control);
        clone->UpdateCache();
        ExpectSameElements(*clone->GetCacheData()->GetLineArc2DList(), *array->Calculate2DLineArcs(), 0);

        // UpdateFrom takes the source's relation list itself and keeps the id.
        auto other = kind.make();
        int64_t const id = other->GetID();
        other->UpdateFrom(array);
        EXPECT_EQ(other->GetPatRelationList(), array->GetPatRelationList());
        EXPECT_EQ(other->GetID(), id);
        ExpectSameElements(*other->Calculate2DLineArcs(), *array->Calculate2DLineArcs(), 0);
        // A source of another class changes nothing.
        other->SetBasePoint(Point2D(-50, -50));
        other->UpdateFrom(control);
        ExpectPoint(other->GetBasePoint(), -50, -50);
    }
}

TEST(ArrayPatternBase, AcceptCallsTheVisitOfItsOwnClass)
{
    struct ArrayVisitor : CountingVisitor {
        std::vector<int> seen;
        int Visit(boost::shared_ptr<GridArrayPattern>) override { return 303; }
        int Visit(boost::shared_ptr<CircleArrayPattern>) override { return 302; }
        int Visit(boost::shared_ptr<ArcArrayPattern>) override { return 301; }
        int Visit(boost::shared_ptr<LineArrayPattern>) override { return 207; }
        using CountingVisitor::Visit;
    };
    auto visitor = boost::make_shared<ArrayVisitor>();
    for (Kind const& kind : Kinds()) {
        auto array = kind.make();
        EXPECT_EQ(array->Accept(visitor), int(array->GetPatternType()));
    }
}

// The deep copy of a pattern list ties every copied array to the copy of its control
// pattern, on both sides; an array whose control pattern is elsewhere keeps it.
TEST(ArrayPatternBase, ListCloneRemapsControlPatterns)
{
    auto c = boost::make_shared<CornerSquare>(Point2D(1, 1));
    auto r = boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 10.0, 0.0, 4);
    auto outside = boost::make_shared<CornerSquare>(Point2D(5, 5));
    auto lone = boost::make_shared<LineArrayPattern>(Point2D(0, 0), 3.0, 0.0, 2);
    Tie(c, r);
    Tie(outside, lone);
    auto list = boost::make_shared<PatternList>();
    list->push_back(c);
    list->push_back(r);
    list->push_back(lone);
    PatternListPtr copy = boost::dynamic_pointer_cast<PatternList>(list->Clone());

    ASSERT_EQ(copy->size(), 3u);
    IPatternPtr c2 = (*copy)[0];
    auto r2 = boost::dynamic_pointer_cast<CircleArrayPattern>((*copy)[1]);
    auto lone2 = boost::dynamic_pointer_cast<LineArrayPattern>((*copy)[2]);
    ASSERT_TRUE(r2 && lone2);
    EXPECT_NE(c2, c);
    EXPECT_EQ(r2->GetControlPat(), c2);
    EXPECT_EQ(c2->IsControlPat(), r2);
    EXPECT_EQ(r2->GetRelationByType(PAT_RELATION_ARRAY_TO_CONTROL)->GetCount(), 1);
    EXPECT_EQ(c2->GetRelationByType(PAT_RELATION_CONTROL_TO_ARRAY)->GetCount(), 1);
    EXPECT_EQ(r->GetControlPat(), c);
    EXPECT_EQ(c->IsControlPat(), r);
    EXPECT_EQ(lone2->GetControlPat(), outside);
}

} // namespace

// A count row takes only what a part file can hold and give back: at least one instance and
// no more than the loader reads. Anything else is refused and the array stays as it was.
TEST(ArrayPatternBase, CountRowsTakeOnlyStorableCounts)
{
    struct Case {
        const char* name;
        std::function<IPatternPtr()> make;
        int row;
        int32_t value;
        std::function<int(IPattern const&)> count;
        int expected;
    };
    auto line = [] { return boost::make_shared<LineArrayPattern>(Point2D(0, 0), 10.0, 0.0, 3); };
    auto arc = [] { return boost::make_shared<ArcArrayPattern>(Point2D(0, 0), 10.0, 0.0, 0.1, 3); };
    auto circle = [] { return boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 10.0, 0.0, 3); };
    auto grid = [] { return boost::make_shared<GridArrayPattern>(Point2D(0, 0), 5.0, 3, 10.0, 2); };
    auto lineN = [](IPattern const& p) { return dynamic_cast<LineArrayPattern const&>(p).GetRepeatNum(); };
    auto arcN = [](IPattern const& p) { return dynamic_cast<ArcArrayPattern const&>(p).GetRepeatNum(); };
    auto circleN = [](IPattern const& p) { return dynamic_cast<CircleArrayPattern const&>(p).GetRepeatNum(); };
    auto rows = [](IPattern const& p) { return dynamic_cast<GridArrayPattern const&>(p).GetRowCount(); };
    auto columns = [](IPattern const& p) { return dynamic_cast<GridArrayPattern const&>(p).GetColumnCount(); };
    int const repeat = GeometryText::RepeatNum;
    const Case cases[] = {
        {"line array 1", line, repeat, 1, lineN, 1},
        {"line array 0", line, repeat, 0, lineN, 3},
        {"line array -2", line, repeat, -2, lineN, 3},
        {"line array at the bound", line, repeat, 1000000, lineN, 1000000},
        {"line array past the bound", line, repeat, 1000001, lineN, 3},
        {"arc array 0", arc, repeat, 0, arcN, 3},
        {"arc array past the bound", arc, repeat, 1000001, arcN, 3},
        {"arc array 7", arc, repeat, 7, arcN, 7},
        {"circle array past the bound", circle, repeat, 1000001, circleN, 3},
        {"grid rows 0", grid, GeometryText::RowCount, 0, rows, 3},
        {"grid columns -1", grid, GeometryText::ColumnCount, -1, columns, 2},
        // 500000 rows of 2 columns is the bound itself; 3 columns of 333334 rows is past it.
        {"grid rows up to the bound", grid, GeometryText::RowCount, 500000, rows, 500000},
        {"grid rows past the bound", grid, GeometryText::RowCount, 500001, rows, 3},
        {"grid columns past the bound", grid, GeometryText::ColumnCount, 333334, columns, 2},
        {"grid columns 333333", grid, GeometryText::ColumnCount, 333333, columns, 333333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IPatternPtr p = c.make();
        DataPropItem item(GeometryText::Geometry, c.row, Variant(c.value));
        p->UpdateProperty(item);
        EXPECT_EQ(c.count(*p), c.expected);
    }
}
