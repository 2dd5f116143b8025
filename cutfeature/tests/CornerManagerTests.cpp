// Corner containers, building and checking corners, and the automatic corner assignment.
#include "cutfeature/CornerManager.h"
#include "cutfeature/CrossCorner.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/RadiusCorner.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "utility/MathEx.h"

#include "basedata/DataClock.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The order of the settings is kept and carries meaning: when two settings name the same range,
// the earlier one decides the corner, as AssignLoopCorner checks below.
CornerAssignmentRulePtr RuleOf(std::vector<RangeCornerInfoPtr> const& settings)
{
    auto rule = boost::make_shared<CornerAssignmentRule>();
    rule->SetRangeCornerInfoList(settings);
    return rule;
}

RangeCornerInfoPtr Setting(tagCornerRangeType range, tagCornerType type, double value)
{
    return boost::make_shared<RangeCornerInfo>(range, type, value);
}

// Every range with the same kind and value.
CornerAssignmentRulePtr Everywhere(tagCornerType type, double value)
{
    std::vector<RangeCornerInfoPtr> settings;
    // The cast turns each number from 0 up to RangeCount into a range, so the rule leaves no angle
    // range without a setting. A test that gets no corner with such a rule therefore knows that
    // the loop or the corner was refused, not the lookup.
    for (int r = 0; r < RangeCornerInfo::RangeCount; ++r)
        settings.push_back(Setting(tagCornerRangeType(r), type, value));
    return RuleOf(settings);
}

// The set answers IsModified for itself, its list and its corners together, so all three levels
// have to be cleared before a test can tie a new flag to one operation. Clearing just the set
// would leave it reporting 1 while a corner or the list is still marked.
void Unmark(PatternLoopCorner& set)
{
    set.SetModified(0);
    set.GetCornerList()->SetModified(0);
    for (auto const& corner : *set.GetCornerList())
        corner->SetModified(0);
}

// A closed loop (0, 0), (10, 0), the point 10 on at turn delta, then (0, 10): its inside
// angle at (10, 0) is pi - delta.
PolygonPatternLoopPtr NearlyStraight(double delta)
{
    // The unit vector at angle delta is scaled by 10: delta = 0.1 puts c at about (19.95, 1.00),
    // and -0.1 mirrors it to (19.95, -1.00). The sign therefore picks a left or a right turn at b.
    // Patterns 0 and 1 are the two sides that meet there.
    Point2D const b(10, 0);
    Point2D const c = b + Vector2D(std::cos(delta), std::sin(delta)) * 10;
    auto loop = PointLoop({Point2D(0, 0), b, c, Point2D(0, 10)});
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

TEST(CornerList, LookupsAndRemoval)
{
    CutLoopFactory factory;
    auto const loop = factory.RectPolygon();
    PatternLoopCorner set(loop);
    int64_t const a = CutLoopFactory::PatternIdOf(loop, 0), b = CutLoopFactory::PatternIdOf(loop, 1);
    int64_t const c = CutLoopFactory::PatternIdOf(loop, 2), d = CutLoopFactory::PatternIdOf(loop, 3);
    auto const c1 = CornerManager::BuildCorner(set.GetID(), CORNER_CROSS, 1, a, b);
    auto const c2 = CornerManager::BuildCorner(set.GetID(), CORNER_CROSS, 1, b, c);
    auto const c3 = CornerManager::BuildCorner(set.GetID(), CORNER_RADIUS, 1, c, d);
    // The expected places follow from a rectangle of 20 by 10: a and b meet at (20, 0), b and c at
    // (20, 10), c and d at (0, 10). No corner is built at (0, 0), where d meets a.
    set.GetCornerList()->assign({c1, c2, c3});

    // The pair of ids is matched in either order, but both ids must belong to one corner: a and c
    // each have a corner, yet none that joins them.
    EXPECT_EQ(set.GetCornerByPat(b, a), c1);
    EXPECT_EQ(set.GetCornerByPat(a, b), c1);
    EXPECT_FALSE(set.GetCornerByPat(a, c));
    EXPECT_EQ(set.GetCornerAtLoc(Point2D(20, 0)), c1);
    // A click need not hit the point exactly. An offset of 0.00004 on both axes, about 0.000057
    // away, still finds the corner, while 0.00006 on both, about 0.000085 away, does not.
    EXPECT_EQ(set.GetCornerAtLoc(Point2D(20.00004, 0.00004)), c1);
    EXPECT_FALSE(set.GetCornerAtLoc(Point2D(20.00006, 0.00006)));
    EXPECT_EQ(set.GetAllCornerPats()[1], std::make_pair(b, c));
    auto const pts = set.GetAllCornerPt();
    ASSERT_EQ(pts->size(), 3u);
    EXPECT_TRUE(pts->at(2) == Point2D(0, 10));
    // Each of the two crosses contributes three elements and the radius corner one, which makes
    // seven.
    EXPECT_EQ(set.GetLineArc2DList(1)->size(), 3u + 3u + 1u);

    EXPECT_EQ(set.GetCornerList()->SameCornerType(), 0);
    // An empty list counts as uniform, so a caller that needs an actual common type has to test
    // for emptiness first.
    EXPECT_EQ(CornerList().SameCornerType(), 1);

    // A foreign object with the id of the second corner removes the second.
    Unmark(set);
    // Removal goes by id and not by pointer or value: this object was never in the list and has
    // another size, but carrying the id of c2 is enough to take c2 out. The neighbours keep their
    // order.
    auto foreign = boost::make_shared<CrossCorner>(9.0);
    foreign->SetID(c2->GetID());
    set.GetCornerList()->RemoveCorner(foreign);
    ASSERT_EQ(set.GetCornerList()->size(), 2u);
    EXPECT_EQ(set.GetCornerList()->at(0), c1);
    EXPECT_EQ(set.GetCornerList()->at(1), c3);
    EXPECT_EQ(set.IsModified(), 1) << "a removed corner must reach the saver";
    EXPECT_EQ(set.GetCornerList()->GetCornerByID(c3->GetID()), c3);
    EXPECT_EQ(set.GetCornerList()->SameCornerType(), 0);
    set.GetCornerList()->RemoveCorner(c3);
    // With c3 gone only c1 is left, and a single corner is uniform. Just before, a cross and a
    // radius corner still stood side by side, which gave 0.
    EXPECT_EQ(set.GetCornerList()->SameCornerType(), 1);

    // Appending to an untouched set shows as a change too.
    Unmark(set);
    EXPECT_EQ(set.IsModified(), 0);
    // The set has just reported 0, so the 1 that follows can come only from this append.
    set.GetCornerList()->push_back(CornerManager::BuildCorner(set.GetID(), CORNER_TAB, 1, c, d));
    EXPECT_EQ(set.IsModified(), 1);
}

TEST(CornerList, SetsReportEveryChangeBelowThem)
{
    // A corner set and a micro-joint set, each holding one member, flag and stamp cleared.
    ScopedFrozenClock clock(1000);
    CutLoopFactory factory;
    auto const loop = factory.RectPolygon();
    auto const corners = boost::make_shared<PatternLoopCorner>(loop);
    // The corner and the joint stay reachable through their own pointers after they are pushed, so
    // a case can change a member without going through the set that has to notice it.
    auto const corner = CornerManager::BuildCorner(corners->GetID(), CORNER_CROSS, 1, CutLoopFactory::PatternIdOf(loop, 0),
                                                   CutLoopFactory::PatternIdOf(loop, 1));
    corners->GetCornerList()->push_back(corner);
    auto const joints = boost::make_shared<PatternLoopMicroJoint>(loop);
    auto const joint = boost::make_shared<MicroJoint>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0.5), 2.0);
    joints->GetMicroJointList()->push_back(joint);

    struct Case {
        const char* name;
        std::function<void()> change;
        bool onCorners;
    };
    std::vector<Case> const cases{
        {"the corner set itself", [&] { corners->SetModified(1); }, true},
        {"its list", [&] { corners->GetCornerList()->SetModified(1); }, true},
        {"one corner", [&] { corner->SetModified(1); }, true},
        {"the joint set itself", [&] { joints->SetModified(1); }, false},
        {"its list", [&] { joints->GetMicroJointList()->SetModified(1); }, false},
        {"one joint", [&] { joint->SetModified(1); }, false},
    };
    // Both sets are cleared at every level before each case. A flag left from the case before
    // would make the check on the changed set pass by itself and the check on the untouched set
    // fail.
    auto clear = [&] {
        corners->SetModified(0);
        corners->GetCornerList()->SetModified(0);
        corner->SetModified(0);
        joints->SetModified(0);
        joints->GetMicroJointList()->SetModified(0);
        joint->SetModified(0);
    };
    // Time moves on by 1000 per case, so the first change is stamped 2000 and the sixth 7000. The
    // flags are cleared before the clock is moved, so even if clearing writes a stamp, it stays
    // below the time of the change.
    int64_t now = 1000;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        EXPECT_EQ(corners->IsModified(), 0);
        EXPECT_EQ(joints->IsModified(), 0);
        now += 1000;
        clock.Set(now);
        c.change();
        EXPECT_EQ((c.onCorners ? corners->IsModified() : joints->IsModified()), 1);
        EXPECT_EQ((c.onCorners ? corners->GetLatestModifyTimeStamp() : joints->GetLatestModifyTimeStamp()), now);
        // The other half of the rule: a change under one set must not show in the other, although
        // both belong to the same loop. Its newest stamp has to stay older than the current time.
        EXPECT_EQ((c.onCorners ? joints->IsModified() : corners->IsModified()), 0);
        EXPECT_LT((c.onCorners ? joints->GetLatestModifyTimeStamp() : corners->GetLatestModifyTimeStamp()), now);
    }
}

TEST(CornerList, CloneAndGatheredSets)
{
    CutLoopFactory factory;
    auto const loop = factory.RectPolygon();
    auto const setA = boost::make_shared<PatternLoopCorner>(loop);
    auto const setB = boost::make_shared<PatternLoopCorner>(loop);
    // Set A gets the corners at (20, 0) and (20, 10), joining patterns 0 with 1 and 1 with 2. Set
    // B takes the one at (0, 10), so the two sets share a loop but no corner.
    for (int i : {0, 1})
        setA->GetCornerList()->push_back(CornerManager::BuildCorner(
            setA->GetID(), CORNER_CROSS, 1, CutLoopFactory::PatternIdOf(loop, i), CutLoopFactory::PatternIdOf(loop, i + 1)));
    setB->GetCornerList()->push_back(CornerManager::BuildCorner(
        setB->GetID(), CORNER_CROSS, 1, CutLoopFactory::PatternIdOf(loop, 2), CutLoopFactory::PatternIdOf(loop, 3)));

    auto const clone = boost::dynamic_pointer_cast<PatternLoopCorner>(setA->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), setA->GetID());
    // The clone is deep for the set and its corners, which get new ids, but it refers to the same
    // loop object. The corners must also name the clone as their parent, since CheckCornerVal
    // finds the owning set through that id.
    EXPECT_EQ(clone->GetPatternLoop(), loop);
    ASSERT_EQ(clone->GetCornerList()->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(clone->GetCornerList()->at(i)->GetID(), setA->GetCornerList()->at(i)->GetID());
        EXPECT_EQ(clone->GetCornerList()->at(i)->GetParentID(), clone->GetID());
    }

    PatternLoopCornerList sets;
    sets.push_back(setA);
    sets.push_back(setB);
    auto const pairs = sets.GetAllCornerPtPair();
    ASSERT_EQ(pairs.size(), 3u);
    // Sets are gathered from the last to the first, while the corners inside a set keep their
    // order. Set B was pushed second, yet its corner comes first.
    EXPECT_EQ(pairs[0].first, setB->GetCornerList()->at(0));
    EXPECT_EQ(pairs[1].first, setA->GetCornerList()->at(0));
    EXPECT_EQ(pairs[2].first, setA->GetCornerList()->at(1));
    EXPECT_EQ(sets.GetAllCornerPt()->size(), 3u);
    EXPECT_EQ(sets.GetItemByID(setB->GetID()), setB);
    // Both sets belong to this loop, and the lookup returns the one that stands first in the list.
    // An id that no set's loop has gives null.
    EXPECT_EQ(sets.GetLoopCornerByLoop(loop->GetID()), setA);
    EXPECT_FALSE(sets.GetLoopCornerByLoop(loop->GetID() + 1));
    // The point (20, 10) is the second corner of set A and leads back to the loop. The point (5,
    // 5) lies inside the rectangle, but being inside is not enough: it has to be a corner's place.
    EXPECT_EQ(sets.GetLoopByCornerPt(Point2D(20, 10)), loop);
    EXPECT_FALSE(sets.GetLoopByCornerPt(Point2D(5, 5)));
    auto const copies = boost::dynamic_pointer_cast<PatternLoopCornerList>(sets.Clone());
    ASSERT_EQ(copies->size(), 2u);
    EXPECT_NE(copies->at(0)->GetID(), setA->GetID());
}

TEST(CornerManager, BuildAndValues)
{
    CutLoopFactory factory;
    auto const loop = factory.RectPolygon();
    auto const atPoint = CornerManager::BuildCorner(5, loop, Point2D(20, 0), CORNER_RADIUS, 2);
    ASSERT_TRUE(atPoint);
    // The builder finds the two patterns from the point alone: the side that arrives at (20, 0)
    // becomes the first and the side that leaves it the second.
    EXPECT_EQ(atPoint->GetFirstPatID(), CutLoopFactory::PatternIdOf(loop, 0));
    EXPECT_EQ(atPoint->GetSecondPatID(), CutLoopFactory::PatternIdOf(loop, 1));
    EXPECT_EQ(atPoint->GetParentID(), 5);
    // The point (7, 0) lies on the bottom side but joins no two patterns, so no corner comes back.
    // A kind of CORNER_NONE or one outside the known kinds gives null as well, so callers have to
    // test the result.
    EXPECT_FALSE(CornerManager::BuildCorner(5, loop, Point2D(7, 0), CORNER_RADIUS, 2)) << "no control point";
    EXPECT_FALSE(CornerManager::BuildCorner(5, loop, Point2D(20, 0), CORNER_NONE, 2));
    EXPECT_FALSE(CornerManager::BuildCorner(5, tagCornerType(7), 2, 1, 2));

    // The copy takes over parent, kind and pattern ids but gets its own id and the given value.
    // The source must keep its 2.0.
    auto const copy = CornerManager::BuildCorner(atPoint, 3.5);
    EXPECT_NE(copy->GetID(), atPoint->GetID());
    EXPECT_EQ(copy->GetParentID(), 5);
    EXPECT_EQ(copy->GetCornerType(), CORNER_RADIUS);
    EXPECT_EQ(copy->GetFirstPatID(), atPoint->GetFirstPatID());
    EXPECT_EQ(CornerManager::GetCornerVal(copy), 3.5);
    EXPECT_EQ(CornerManager::GetCornerVal(atPoint), 2.0);

    copy->SetModified(0);
    // Setting the value this way leaves the modified flag at 0. A caller whose change has to count
    // as a modification must mark the corner itself.
    CornerManager::SetCornerVal(copy, 4);
    EXPECT_EQ(boost::dynamic_pointer_cast<RadiusCorner>(copy)->GetCornerRad(), 4);
    EXPECT_EQ(copy->IsModified(), 0);

    auto list = boost::make_shared<CornerList>();
    EXPECT_EQ(CornerManager::SameCornerVal(list), 1);
    list->push_back(CornerManager::BuildCorner(1, CORNER_CROSS, 1.0, 1, 2));
    list->push_back(CornerManager::BuildCorner(1, CORNER_TAB, 1.0, 2, 3));
    // Only the values are compared: a cross and a tab of 1.0 count as equal, and so does an empty
    // list. The comparison is tight, since a difference of 1e-10 in the next step is enough to
    // give 0.
    EXPECT_EQ(CornerManager::SameCornerVal(list), 1);
    list->push_back(CornerManager::BuildCorner(1, CORNER_LOOP, 1.0000000001, 3, 4));
    EXPECT_EQ(CornerManager::SameCornerVal(list), 0);
}

TEST(CornerManager, CheckCornerVal)
{
    CutLoopFactory factory;
    auto const loop = factory.RectPolygon();
    auto const set = boost::make_shared<PatternLoopCorner>(loop);
    auto const owners = boost::make_shared<PatternLoopCornerList>();
    owners->push_back(set);
    struct Case {
        tagCornerType type;
        double value;
        int fits;
    };
    // The corner at (20, 0) joins lines of 20 and 10.
    for (Case const& c : std::vector<Case>{{CORNER_RADIUS, 9.9, 1}, {CORNER_RADIUS, 10.1, 0}, {CORNER_TAB, 9.9, 1},
                                           {CORNER_TAB, 10.1, 0}, {CORNER_CROSS, 500, 1}, {CORNER_LOOP, 500, 1}}) {
        auto const corner = CornerManager::BuildCorner(set->GetID(), loop, Point2D(20, 0), c.type, c.value);
        EXPECT_EQ(CornerManager::CheckCornerVal(loop, corner), c.fits) << c.type << " " << c.value;
        auto selection = boost::make_shared<CornerList>();
        selection->push_back(corner);
        EXPECT_EQ(CornerManager::CheckCornerVal(owners, selection), c.fits);
        // The form that takes a whole selection looks up each corner's set by parent id. Once that
        // id matches no set in the list, the answer is 0 even for a value that fits.
        corner->SetParentID(set->GetID() + 1);
        EXPECT_EQ(CornerManager::CheckCornerVal(owners, selection), 0) << "owner missing";
    }
    // With nothing selected there is nothing that fails to fit, so the answer is 1.
    EXPECT_EQ(CornerManager::CheckCornerVal(owners, boost::make_shared<CornerList>()), 1);
}

TEST(CornerManager, AssignLoopCorner)
{
    CutLoopFactory factory;
    // Every assignment made through this helper also checks two rules on each corner it produced:
    // its value fits the loop, and it names the set as its parent.
    auto assigned = [](IPatternLoopPtr const& loop, CornerAssignmentRulePtr const& rule) {
        auto set = boost::make_shared<PatternLoopCorner>(loop);
        CornerManager::AssignLoopCorner(set, rule);
        for (auto const& corner : *set->GetCornerList()) {
            EXPECT_EQ(CornerManager::CheckCornerVal(loop, corner), 1);
            EXPECT_EQ(corner->GetParentID(), set->GetID());
        }
        return set;
    };
    auto const boundary = factory.LBoundary();

    // No corner appears although every range has a setting: the straight sides run smoothly into
    // the round ends.
    EXPECT_TRUE(assigned(factory.ObroundPolygon(), Everywhere(CORNER_CROSS, 1))->GetCornerList()->empty());
    // Turns are taken just below and just above 0.0001, to both sides. At 0.000099999 the two
    // lines count as one straight run and get nothing, while 0.00011 already makes a corner.
    for (double delta : {0.99999e-4, -0.99999e-4, 0.00011, -0.00011}) {
        auto const loop = NearlyStraight(delta);
        auto const set = assigned(loop, Everywhere(CORNER_CROSS, 1));
        bool const found = set->GetCornerByPat(CutLoopFactory::PatternIdOf(loop, 0), CutLoopFactory::PatternIdOf(loop, 1)) != nullptr;
        EXPECT_EQ(found, std::fabs(delta) > 0.0001) << delta;
    }

    // The boundary's five convex corners are looked up as 3pi/2, its notch as pi/2.
    auto const convex = assigned(boundary, RuleOf({Setting(CORNER_RANGE_270, CORNER_CROSS, 1)}));
    EXPECT_EQ(convex->GetCornerList()->size(), 5u);
    EXPECT_FALSE(convex->GetCornerAtLoc(Point2D(40, 40)));
    auto const notch = assigned(boundary, RuleOf({Setting(CORNER_RANGE_90, CORNER_CROSS, 1)}));
    ASSERT_EQ(notch->GetCornerList()->size(), 1u);
    EXPECT_TRUE(notch->GetCornerAtLoc(Point2D(40, 40)));

    // Running the other way round swaps the lookup: the four square corners of a clockwise
    // rectangle are found as pi/2, where the convex corners of the boundary were found as 3pi/2.
    EXPECT_EQ(assigned(factory.RectPolygon(false), RuleOf({Setting(CORNER_RANGE_90, CORNER_CROSS, 1)}))
                  ->GetCornerList()->size(), 4u) << "a clockwise hole";

    // Two settings for one range do not add up. The first gives all five corners, so the list
    // holds five loop corners and not ten mixed ones.
    auto const earlier = assigned(boundary, RuleOf({Setting(CORNER_RANGE_270, CORNER_LOOP, 2),
                                                    Setting(CORNER_RANGE_270, CORNER_CROSS, 1)}));
    EXPECT_EQ(earlier->GetCornerList()->size(), 5u);
    EXPECT_EQ(earlier->GetCornerList()->SameCornerType(), 1);
    EXPECT_EQ(earlier->GetCornerList()->front()->GetCornerType(), CORNER_LOOP);

    // A range set to CORNER_NONE, a rule without settings and a null rule all leave the set empty
    // without failing. The loop from RectStd also gets nothing, even with a setting for every
    // range.
    EXPECT_TRUE(assigned(boundary, RuleOf({Setting(CORNER_RANGE_270, CORNER_NONE, 1)}))->GetCornerList()->empty());
    EXPECT_TRUE(assigned(boundary, RuleOf({}))->GetCornerList()->empty());
    EXPECT_TRUE(assigned(boundary, CornerAssignmentRulePtr())->GetCornerList()->empty());
    EXPECT_TRUE(assigned(factory.RectStd(), Everywhere(CORNER_CROSS, 1))->GetCornerList()->empty());

    // R = 50 fits only between the two sides of 100 at (0, 0); crosses and rings always fit.
    auto const radius = assigned(boundary, RuleOf({Setting(CORNER_RANGE_270, CORNER_RADIUS, 50)}));
    ASSERT_EQ(radius->GetCornerList()->size(), 1u);
    EXPECT_TRUE(radius->GetCornerAtLoc(Point2D(0, 0)));
    EXPECT_EQ(assigned(boundary, RuleOf({Setting(CORNER_RANGE_270, CORNER_LOOP, 500)}))->GetCornerList()->size(), 5u);

    auto const twice = assigned(boundary, RuleOf({Setting(CORNER_RANGE_270, CORNER_CROSS, 1)}));
    // Assigning adds to what the set already holds and does not look for duplicates, so five
    // corners become ten. A caller that wants to replace corners has to empty the list first.
    CornerManager::AssignLoopCorner(twice, RuleOf({Setting(CORNER_RANGE_270, CORNER_CROSS, 1)}));
    EXPECT_EQ(twice->GetCornerList()->size(), 10u);
}

// A cross corner's crossing leg passes the junction E sin(t / 2) away (t the turn there, E the
// overshoot) with the tool's kerf on the junction's side: at a junction too shallow for the
// width, as between the short lines of a drawn curve, it would cut back along the part's own
// contour, so none is assigned there. Without a width (or for other kinds) the junction gets
// its corner as before.
TEST(CornerManager, NoCrossCornerWhereItsLegWouldCutBackIntoThePart)
{
    // The rows bracket the limit E sin(t / 2) = width. With E = 1 and width 0.2, a turn of 0.39
    // gives sin(0.195) = 0.194 and is refused, while 0.41 gives sin(0.205) = 0.204 and passes. A
    // negative turn counts by its size.
    struct Row {
        double turn, overshoot, width;
        tagCornerType kind;
        bool assigned;
    } const rows[] = {
        {0.1, 1, 0.2, CORNER_CROSS, false},          // 0.05 from the junction
        {-0.1, 1, 0.2, CORNER_CROSS, false},         // turning the other way
        {0.39, 1, 0.2, CORNER_CROSS, false},         // 0.194
        {0.41, 1, 0.2, CORNER_CROSS, true},          // 0.204
        {0.1, 5, 0.2, CORNER_CROSS, true},           // 0.25 with a longer overshoot
        {std::numbers::pi / 2, 1, 0.2, CORNER_CROSS, true},
        {0.1, 1, 0.0, CORNER_CROSS, true},           // no width given
        {0.1, 1, 0.2, CORNER_LOOP, true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::to_string(row.turn) + " " + std::to_string(row.overshoot) + " " + std::to_string(row.width));
        auto const loop = NearlyStraight(row.turn);
        auto set = boost::make_shared<PatternLoopCorner>(loop);
        // The width is the third argument. The tests above leave it out and still get a cross at a
        // turn of 0.00011, so leaving it out must skip this check just as 0.0 does.
        CornerManager::AssignLoopCorner(set, Everywhere(row.kind, row.overshoot), row.width);
        bool const found = set->GetCornerByPat(CutLoopFactory::PatternIdOf(loop, 0), CutLoopFactory::PatternIdOf(loop, 1)) != nullptr;
        EXPECT_EQ(found, row.assigned);
        // The loop's square corner at the origin keeps its cross whatever the width.
        if (row.kind == CORNER_CROSS) {
            // A quarter turn gives sin(pi / 4) = 0.707 times the overshoot, well above 0.2, so
            // losing this corner would mean that the check spreads beyond the shallow junction.
            EXPECT_TRUE(set->GetCornerAtLoc(Point2D(0, 0)));
        }
    }
}

// A step beside a corner narrower than the overshoot: the cross corner's figure would reach
// the step's other side and cut into the part there, so the corner is not assigned where the
// figure comes nearer than the tool's width to another element of the loop.
TEST(CornerManager, NoCrossCornerWhoseFigureReachesAnotherEdge)
{
    // The side x = 10 overshoots upwards beside the edge at x = 10 - step, so the gap between them
    // is the step itself. With a width of 0.2, steps of 0.5 and 0.3 leave room, 0.15 and 0.1 do
    // not.
    struct Row {
        double step, width;
        bool assigned;
    } const rows[] = {{0.5, 0.2, true}, {0.1, 0.2, false}, {0.1, 0.0, true}, {0.3, 0.2, true}, {0.15, 0.2, false}};
    for (Row const& row : rows) {
        SCOPED_TRACE(std::to_string(row.step) + " " + std::to_string(row.width));
        // The corner (10, 5) with the step down to x = 10 - step above it.
        auto loop = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(10 - row.step, 5),
                               Point2D(10 - row.step, 10), Point2D(0, 10)});
        PatternLoopProcessor::UpdateCacheEx(loop);
        auto set = boost::make_shared<PatternLoopCorner>(loop);
        CornerManager::AssignLoopCorner(set, Everywhere(CORNER_CROSS, 1), row.width);
        // The corner turns by a right angle, so the junction check of the test before lets it
        // through with 0.707. A refusal here can come only from the nearby edge.
        EXPECT_EQ(set->GetCornerAtLoc(Point2D(10, 5)) != nullptr, row.assigned);
        EXPECT_TRUE(set->GetCornerAtLoc(Point2D(10, 0))) << "a square corner with room for it";
    }
}

TEST(CornerManager, DelInvalidCorner)
{
    auto loop = PointLoop({Point2D(0, 0), Point2D(20, 0), Point2D(20, 10), Point2D(0, 10)});
    PatternLoopProcessor::UpdateCacheEx(loop);
    auto const set = boost::make_shared<PatternLoopCorner>(loop);
    // The ids are read while all four patterns are still there, because they are looked up by
    // position and a pattern is removed below.
    int64_t const ids[4] = {CutLoopFactory::PatternIdOf(loop, 0), CutLoopFactory::PatternIdOf(loop, 1),
                            CutLoopFactory::PatternIdOf(loop, 2), CutLoopFactory::PatternIdOf(loop, 3)};
    auto const first = CornerManager::BuildCorner(set->GetID(), CORNER_CROSS, 1, ids[0], ids[1]);
    auto const second = CornerManager::BuildCorner(set->GetID(), CORNER_CROSS, 1, ids[2], ids[3]);
    set->GetCornerList()->assign({first, second});
    Unmark(*set);

    // With every pattern still in the loop nothing is removed, and the set must not be marked as
    // modified by the check alone.
    EXPECT_EQ(CornerManager::DelInvalidCorner(set), 0);
    EXPECT_EQ(set->GetCornerList()->size(), 2u);
    EXPECT_EQ(set->IsModified(), 0);

    // Removing the right side takes away ids[1], which the first corner needs. The second corner
    // joins ids[2] and ids[3], both still in the loop, so it has to survive as the same object.
    loop->RemovePattern(loop->GetPatByNodeIdx(1));
    EXPECT_EQ(CornerManager::DelInvalidCorner(set), 1);
    ASSERT_EQ(set->GetCornerList()->size(), 1u);
    EXPECT_EQ(set->GetCornerList()->front(), second);
    EXPECT_EQ(set->IsModified(), 1);
}

} // namespace
