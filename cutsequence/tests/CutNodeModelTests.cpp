// The cut-node kinds: constructors and defaults, copy and clone semantics, drawing and
// transforms.
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/ResetInstructionNode.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/PathDump.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>

using namespace Quorvant;
using Quorvant::Testing::NodeDump;

namespace {

// Goes through the copy constructor of the concrete kind, in contrast to Clone. Casting to a
// reference throws std::bad_cast if a table row pairs a node with the wrong class, so such a
// mistake cannot pass unnoticed.
template <class T>
ICutNodePtr CopyOf(const ICutNodePtr& node)
{
    return boost::make_shared<T>(dynamic_cast<const T&>(*node));
}

// Both sides are cast to the concrete kind first, because an assignment through the interface
// would not copy the fields of the derived class. The target is the caller's own node, changed in
// place and handed back.
template <class T>
ICutNodePtr AssignedFrom(const ICutNodePtr& node, ICutNodePtr target)
{
    dynamic_cast<T&>(*target) = dynamic_cast<const T&>(*node);
    return target;
}

// What a node shares with whoever handed it over (geometry or list), or nothing.
const void* Shared(const ICutNode& node)
{
    // The address serves only for comparison and owns nothing. Null stands for kinds that hold
    // their data by value and so have nothing to share.
    switch (node.GetCutNodeType()) {
    case CUTNODE_TRACE_LINE: return dynamic_cast<const TraceLineNode&>(node).GetLine().get();
    case CUTNODE_CUT_LINE: return dynamic_cast<const CutLineNode&>(node).GetLine().get();
    case CUTNODE_CUT_ARC: return dynamic_cast<const CutArcNode&>(node).GetArc().get();
    case CUTNODE_SELECT_TOOL: return dynamic_cast<const SelectToolNode&>(node).GetCondNodeList().get();
    case CUTNODE_LOOP_INFO: return dynamic_cast<const LoopInfo_of_seq&>(node).GetPartIDs().get();
    default: return nullptr;
    }
}

// One row for each node kind, read by both table tests below. The make function has to build a new
// node on each call, since the assignment check needs a target with an id other than the
// original's.
struct KindRow {
    const char* name;
    CUTNODE_TYPE type;
    std::function<ICutNodePtr()> make;
    std::function<ICutNodePtr(const ICutNodePtr&)> copy;
    std::function<ICutNodePtr(const ICutNodePtr&, ICutNodePtr)> assign;
    int canDraw;
    // Clone shares the object (lists) rather than copying it (geometry).
    bool cloneShares;
    // The dump after rotating by 90 degrees about the origin and shifting by (10, 20).
    std::string transformed;
};

// The side, real and drop values all differ from what the constructor sets (side 0 for 2, real 0
// for 1, drop 1 for 0). A copy or clone that forgets one of them then shows up in the dump.
ICutNodePtr MakePierce()
{
    auto node = boost::make_shared<DoPierceNode>(Point2D(1, 2), 1);
    node->SetCutSide(LOOP_CUT_SIDE_LEFT);
    node->SetRealPierce(0);
    node->SetDropHead(1);
    return node;
}

ICutNodePtr MakeUnPierce()
{
    auto node = boost::make_shared<UnPierceNode>(Point2D(1, 2), 1);
    node->SetRaiseHead(1);
    return node;
}

ICutNodePtr MakeTool()
{
    auto conditions = boost::make_shared<ConditionNodeList>();
    conditions->push_back(boost::make_shared<ConditionNode>(7, "1.5"));
    return boost::make_shared<SelectToolNode>("Kerf 0.3", 0.3, conditions);
}

std::vector<KindRow> KindRows()
{
    // The expected texts follow from a quarter turn, which takes (x, y) to (-y, x), and the shift
    // after it. So (1, 2) becomes (-2, 1) and then (8, 21), and (3, 2) ends at (8, 23). The arc's
    // centre (1, 0) goes to (10, 21), while its sweep, side and flags stay as they were.
    return {
        {"pierce", CUTNODE_DO_PIERCE, MakePierce, CopyOf<DoPierceNode>, AssignedFrom<DoPierceNode>, 0, false,
         "pierce (8.0000, 21.0000) side 0 real 0 drop 1 fly 1"},
        {"unpierce", CUTNODE_UN_PIERCE, MakeUnPierce, CopyOf<UnPierceNode>, AssignedFrom<UnPierceNode>, 0, false,
         "unpierce (8.0000, 21.0000) raise 1 fly 1"},
        {"trace", CUTNODE_TRACE_LINE,
         [] { return boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(Point2D(1, 2), Point2D(3, 2))); },
         CopyOf<TraceLineNode>, AssignedFrom<TraceLineNode>, 1, false, "trace (8.0000, 21.0000) (8.0000, 23.0000)"},
        {"line", CUTNODE_CUT_LINE,
         [] { return boost::make_shared<CutLineNode>(Point2D(1, 2), Point2D(3, 2), LINE_SIDE_RIGHT, 1, 0, 1); },
         CopyOf<CutLineNode>, AssignedFrom<CutLineNode>, 1, false,
         "line (8.0000, 21.0000) (8.0000, 23.0000) side 2 shut 1 lead 0 part 1"},
        {"arc", CUTNODE_CUT_ARC,
         [] { return boost::make_shared<CutArcNode>(Point2D(1, 0), 2.0, 0.0, M_PI / 2, ARC_SIDE_INSIDE, 0, 1, 1); },
         CopyOf<CutArcNode>, AssignedFrom<CutArcNode>, 1, false,
         "arc (10.0000, 23.0000) (8.0000, 21.0000) centre (10.0000, 21.0000) sweep 1.5708 side 2 shut 0 lead 1 part 1"},
        {"tool", CUTNODE_SELECT_TOOL, MakeTool, CopyOf<SelectToolNode>, AssignedFrom<SelectToolNode>, 0, true,
         "tool \"Kerf 0.3\" width 0.3000 conditions 1"},
        {"loopinfo", CUTNODE_LOOP_INFO, [] { return boost::make_shared<LoopInfo_of_seq>(1, 42, 5, "Group A"); },
         CopyOf<LoopInfo_of_seq>, AssignedFrom<LoopInfo_of_seq>, 0, true,
         "loopinfo boundary 1 parts [42] type 5 group \"Group A\""},
        {"reset", CUTNODE_RESET_INSTRUCTION, [] { return boost::make_shared<ResetInstructionNode>(); },
         CopyOf<ResetInstructionNode>, AssignedFrom<ResetInstructionNode>, 0, false, "reset"},
    };
}

Matrix2D Shift(double dx, double dy)
{
    Matrix2D m;
    m.SetTransfer(Vector2D(dx, dy));
    return m;
}

// The turn has to come before the shift. In the other order the shift would be turned too, and (1,
// 2) would end at (-22, 11) instead of (8, 21).
Matrix2D TurnAndShift()
{
    Matrix2D m;
    m.SetRotate(M_PI / 2);
    m.Transfer(Vector2D(10, 20));
    return m;
}

} // namespace

TEST(CutNodeModelTest, EveryKindClonesDeepAndCopiesKeepIdentity)
{
    for (const auto& row : KindRows()) {
        SCOPED_TRACE(row.name);
        ICutNodePtr original = row.make();
        ASSERT_EQ(original->GetCutNodeType(), row.type);
        // A new node has parent -1 and modified 1. Setting other values here lets the checks tell
        // a clone, which starts again from those defaults, from a copy, which keeps 77 and 0.
        original->SetParentID(77);
        original->SetModified(0);
        const std::string before = NodeDump(*original);

        auto clone = boost::dynamic_pointer_cast<ICutNode>(original->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetCutNodeType(), row.type);
        EXPECT_NE(clone->GetID(), original->GetID());
        EXPECT_EQ(clone->GetParentID(), -1);
        EXPECT_EQ(clone->IsModified(), 1);
        EXPECT_EQ(NodeDump(*clone), before);
        // A clone may share its condition or id list, but it must have geometry of its own, or
        // moving it would move the original as well. Kinds for which Shared gives null have
        // nothing to compare.
        if (row.cloneShares) {
            EXPECT_EQ(Shared(*clone), Shared(*original));
        } else if (Shared(*original)) {
            EXPECT_NE(Shared(*clone), Shared(*original));
        }
        clone->Transform(Shift(5, 5));
        EXPECT_EQ(NodeDump(*original), before) << "moving the clone moved the original";

        // Copy construction and assignment must act alike. Both take over the id, parent and
        // modified flag and point to the same geometry or list, where a clone gets a new id and
        // its own geometry.
        for (auto const& copy : {row.copy(original), row.assign(original, row.make())}) {
            EXPECT_EQ(copy->GetID(), original->GetID());
            EXPECT_EQ(copy->GetParentID(), 77);
            EXPECT_EQ(copy->IsModified(), 0);
            EXPECT_EQ(Shared(*copy), Shared(*original));
            EXPECT_EQ(NodeDump(*copy), before);
        }
    }
}

TEST(CutNodeModelTest, CanDrawAndTransformByKind)
{
    for (const auto& row : KindRows()) {
        SCOPED_TRACE(row.name);
        ICutNodePtr node = row.make();
        EXPECT_EQ(node->CanDraw(), row.canDraw);
        node->Transform(TurnAndShift());
        EXPECT_EQ(NodeDump(*node), row.transformed);
    }
}

TEST(CutNodeModelTest, ConstructorDefaults)
{
    DoPierceNode pierce;
    EXPECT_EQ(NodeDump(pierce), "pierce (0.0000, 0.0000) side 2 real 1 drop 0 fly 0");
    EXPECT_EQ(NodeDump(DoPierceNode(Point2D(3, 4), 1)), "pierce (3.0000, 4.0000) side 2 real 1 drop 0 fly 1");
    EXPECT_EQ(NodeDump(UnPierceNode()), "unpierce (0.0000, 0.0000) raise 0 fly 0");
    EXPECT_EQ(NodeDump(UnPierceNode(Point2D(3, 4), 1)), "unpierce (3.0000, 4.0000) raise 0 fly 1");
    EXPECT_EQ(pierce.GetParentID(), -1);
    EXPECT_EQ(pierce.IsModified(), 1);
    // A default trace node has no line at all, so code that reads its geometry must expect null.
    EXPECT_FALSE(TraceLineNode().GetLine());

    // The two-point line and the centre/radius/angles arc build their own geometry.
    CutLineNode line(Point2D(0, 0), Point2D(3, 4), LINE_SIDE_ON, 0, 1, 0);
    ASSERT_TRUE(line.GetLine());
    EXPECT_DOUBLE_EQ(line.GetLine()->GetLength(), 5.0);
    // The last angle is the sweep and not the end angle. From 90 degrees, at (1, 3), a sweep of
    // -90 degrees leads to 0 degrees, at (3, 1). Read as an end angle it would give (1, -1).
    CutArcNode arc(Point2D(1, 1), 2.0, M_PI / 2, -M_PI / 2, ARC_SIDE_OUTSIDE, 0, 0, 1);
    ASSERT_TRUE(arc.GetArc());
    EXPECT_DOUBLE_EQ(arc.GetArc()->GetRadius(), 2.0);
    EXPECT_NEAR(arc.GetArc()->GetSweepAngle(), -M_PI / 2, 1e-12);
    EXPECT_EQ(NodeDump(arc), "arc (1.0000, 3.0000) (3.0000, 1.0000) centre (1.0000, 1.0000) sweep -1.5708 side 0 shut 0 lead 0 part 1");

    // A handed-over line is stored, not copied.
    auto given = boost::make_shared<Line2D>(Point2D(0, 0), Point2D(1, 0));
    // Compares pointers: the node and its caller then hold the same line.
    EXPECT_EQ(CutLineNode(given, LINE_SIDE_ON, 0, 0, 0).GetLine(), given);

    // A single id is wrapped in a new list with one entry, while a list that is handed over is
    // kept as the same object. Either way GetPartIDs gives a list.
    LoopInfo_of_seq one(0, int64_t(9), 0, "");
    ASSERT_TRUE(one.GetPartIDs());
    EXPECT_EQ(one.GetPartIDs()->size(), 1u);
    EXPECT_EQ(one.GetPartIDs()->at(0), 9);
    auto ids = boost::make_shared<IntegerList>();
    EXPECT_EQ(LoopInfo_of_seq(1, ids, 2, "").GetPartIDs(), ids);
}
