// The six lead kinds: their first element, scaling, clones and copies, and the lead list.
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutList.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadInOutTwoLine.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

using namespace Quorvant;

namespace {

// Checks the lead kinds as small value objects: what each reports as its first element, what
// scaling changes, what a clone or a copy keeps, and how a list looks leads up and compares their
// kinds. Each test builds its own leads, so no state is shared. CloneOf calls Clone and casts the
// result back to the concrete kind, so that the kind's own getters can be read; it gives null if
// the clone turned out to be of another kind.
template <typename Lead>
boost::shared_ptr<Lead> CloneOf(Lead const& lead)
{
    return boost::dynamic_pointer_cast<Lead>(lead.Clone());
}

TEST(LeadInOut, FirstGeometryPerKind)
{
    struct Case {
        const char* name;
        ILeadInOutPtr lead;
        LineArc2DType kind;
        double written;
    };
    // A size that no case uses, so a value left alone can be told from one written as zero. The
    // "none" lead must leave it as it is.
    double const untouched = -42.0;
    // The direction decides which element of a line-arc comes first: a line on the way in, an arc
    // on the way out. Both still report the length 5.0. The plain arc reports its radius 2.0, not
    // its sweep.
    std::vector<Case> const cases{
        {"none", boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN), LINE_2D, untouched},
        {"line", boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3.0, 0.5), LINE_2D, 3.0},
        {"two lines", boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 4.0, 0.5, 30.0), LINE_2D, 4.0},
        {"arc", boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 2.0, 1.5), ARC_2D, 2.0},
        {"line-arc in", boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_IN, 5.0, 1.0), LINE_2D, 5.0},
        {"line-arc out", boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_OUT, 5.0, 1.0), ARC_2D, 5.0},
        {"hook", boost::make_shared<LeadInOutHook>(LEAD_TYPE_IN, 6.0, 1.0), LINE_2D, 6.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that a size written by the previous lead cannot pass for this
        // one's.
        double value = untouched;
        EXPECT_EQ(c.lead->GetFirstGeomInfo(value), c.kind);
        EXPECT_EQ(value, c.written);
    }
    // These checks address the table by position, so its first and last rows must stay where they
    // are.
    EXPECT_EQ(cases[0].lead->GetLeadInOutType(), LEAD_NONE);
    EXPECT_EQ(cases[6].lead->GetLeadInOutType(), LEAD_HOOK);
}

// Lengths and radii take the factor, while angles and the split of a two-line lead keep their
// values. The sizes and factors are exactly representable, which is why plain equality is enough
// for most results.
TEST(LeadInOut, ScaleSizeScalesWhatMakesTheLeadLonger)
{
    LeadInOutLine line(LEAD_TYPE_IN, 4.0, 0.3);
    line.ScaleSize(0.5);
    EXPECT_EQ(line.GetLength(), 2.0);
    EXPECT_EQ(line.GetAngle(), 0.3);

    LeadInOutTwoLine two(LEAD_TYPE_IN, 4.0, 0.3, 40.0);
    two.ScaleSize(2.0);
    EXPECT_EQ(two.GetLength(), 8.0);
    EXPECT_EQ(two.GetAngle(), 0.3);
    EXPECT_EQ(two.GetSplit(), 40.0);

    LeadInOutArc arc(LEAD_TYPE_OUT, 2.0, 1.2);
    arc.ScaleSize(0.5);
    EXPECT_EQ(arc.GetRadius(), 1.0);
    EXPECT_EQ(arc.GetSweepAngle(), 1.2);

    // A corner arc follows the loop's own arc: only its sweep can shrink.
    LeadInOutArc corner;
    // With the corner flag set and the radius at 0, scaling falls on the sweep instead: 1.2 * 0.5
    // = 0.6. The ordinary arc above keeps its sweep of 1.2 and halves its radius.
    corner.IsAtCorner(1);
    corner.SetSweepAngle(1.2);
    corner.ScaleSize(0.5);
    EXPECT_EQ(corner.GetRadius(), 0.0);
    EXPECT_DOUBLE_EQ(corner.GetSweepAngle(), 0.6);

    LeadInOutLineArc lineArc(LEAD_TYPE_IN, 3.0, 0.7);
    lineArc.ScaleSize(2.0);
    EXPECT_EQ(lineArc.GetLength(), 6.0);
    EXPECT_EQ(lineArc.GetArcAngle(), 0.7);

    // A hook has two sizes and both grow: length 3 to 6 and radius 1.5 to 3. The line-arc above
    // scales its length only.
    LeadInOutHook hook(LEAD_TYPE_IN, 3.0, 1.5);
    hook.ScaleSize(2.0);
    EXPECT_EQ(hook.GetLength(), 6.0);
    EXPECT_EQ(hook.GetRadius(), 3.0);

    LeadInOutNone none(LEAD_TYPE_OUT);
    none.ScaleSize(2.0);
    EXPECT_EQ(none.GetLeadType(), LEAD_TYPE_OUT);
}

// A clone is a new lead with an ID of its own, but it must carry over the direction, the values
// and the corner flag. Losing the flag would change what ScaleSize does to the clone.
TEST(LeadInOut, ClonesKeepKindValuesAndCornerFlagWithANewId)
{
    LeadInOutLine line;
    line.SetLeadType(LEAD_TYPE_OUT);
    line.IsAtCorner(1);
    line.SetLength(2.5);
    auto const lineClone = CloneOf(line);
    ASSERT_TRUE(lineClone);
    EXPECT_NE(lineClone->GetID(), line.GetID());
    EXPECT_EQ(lineClone->IsAtCorner(), 1);
    EXPECT_EQ(lineClone->GetLength(), 2.5);
    EXPECT_EQ(lineClone->GetAngle(), 0.0);
    EXPECT_EQ(lineClone->GetLeadType(), LEAD_TYPE_OUT);

    LeadInOutArc arc;
    arc.IsAtCorner(1);
    arc.SetSweepAngle(0.8);
    auto const arcClone = CloneOf(arc);
    ASSERT_TRUE(arcClone);
    EXPECT_NE(arcClone->GetID(), arc.GetID());
    EXPECT_EQ(arcClone->IsAtCorner(), 1);
    EXPECT_EQ(arcClone->GetSweepAngle(), 0.8);
    // The clone still scales its sweep, so shrinking a cloned corner lead works.
    arcClone->ScaleSize(0.5);
    EXPECT_DOUBLE_EQ(arcClone->GetSweepAngle(), 0.4);
    EXPECT_EQ(arcClone->GetRadius(), 0.0);

    LeadInOutTwoLine two(LEAD_TYPE_OUT, 1.0, 2.0, 3.0);
    auto const twoClone = CloneOf(two);
    EXPECT_NE(twoClone->GetID(), two.GetID());
    EXPECT_EQ(twoClone->GetLeadType(), LEAD_TYPE_OUT);
    EXPECT_EQ(twoClone->GetSplit(), 3.0);
    // The source is a temporary that is gone after this statement, so the clone has to hold its
    // own values.
    auto const hookClone = CloneOf(LeadInOutHook(LEAD_TYPE_OUT, 4.0, 5.0));
    EXPECT_EQ(hookClone->GetRadius(), 5.0);
    auto const lineArcClone = CloneOf(LeadInOutLineArc(LEAD_TYPE_OUT, 4.0, 0.25));
    EXPECT_EQ(lineArcClone->GetArcAngle(), 0.25);
    auto const noneClone = CloneOf(LeadInOutNone(LEAD_TYPE_OUT));
    EXPECT_EQ(noneClone->GetLeadType(), LEAD_TYPE_OUT);

    // A copy keeps the identity.
    LeadInOutArc const copy(arc);
    // Copy construction differs from Clone here: the ID is copied too, so the ID alone cannot tell
    // the copy from its source.
    EXPECT_EQ(copy.GetID(), arc.GetID());
    EXPECT_EQ(copy.IsAtCorner(), 1);
}

TEST(LeadInOut, DefaultsAndValueConstructors)
{
    LeadInOutLine const line(LEAD_TYPE_OUT, 3.0, 0.2);
    // The constructors that take values leave the corner flag at 0, so such an arc scales by its
    // radius until IsAtCorner(1) is called.
    EXPECT_EQ(line.IsAtCorner(), 0);
    LeadInOutArc const arc(LEAD_TYPE_OUT, 3.0, 0.2);
    EXPECT_EQ(arc.IsAtCorner(), 0);

    LeadInOutTwoLine const two;
    EXPECT_EQ(two.GetLeadType(), LEAD_TYPE_IN);
    EXPECT_EQ(two.GetLength(), 0.0);
    EXPECT_EQ(two.GetAngle(), 0.0);
    EXPECT_EQ(two.GetSplit(), 0.0);
    LeadInOutHook const hook;
    EXPECT_EQ(hook.GetLeadType(), LEAD_TYPE_IN);
    EXPECT_EQ(hook.GetRadius(), 0.0);
    LeadInOutLineArc const lineArc;
    EXPECT_EQ(lineArc.GetLength(), 0.0);
    EXPECT_EQ(lineArc.GetArcAngle(), 0.0);
}

TEST(LeadInOutList, LookupAndKindCheck)
{
    LeadInOutList list;
    // An empty list passes the kind check, since no lead in it contradicts the kind, while a
    // lookup by ID gives a null pointer.
    EXPECT_EQ(list.CheckLeadType(LEAD_LINE), 1);
    EXPECT_FALSE(list.GetItemByID(1));

    auto const a = boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 1.0, 0.0);
    auto const b = boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 2.0, 0.0);
    list.push_back(a);
    list.push_back(b);
    EXPECT_EQ(list.CheckLeadType(LEAD_LINE), 1);
    EXPECT_EQ(list.CheckLeadType(LEAD_ARC), 0);
    // The second lead is looked up, so the search has to go past the first one.
    EXPECT_EQ(list.GetItemByID(b->GetID()), b);

    // One lead of another kind is enough to turn the answer from 1 to 0.
    list.push_back(boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 1.0, 1.0));
    EXPECT_EQ(list.CheckLeadType(LEAD_LINE), 0);
}

} // namespace
