// The geometry editor's eight pattern edit commands on the factory part, on the real loop
// operations: Do, UnDo and Do again keep the part's invariants and reproduce the snapshots;
// then the cases where order, identity, relations, boundary and modified flags matter.
#include "support/EditorTestBed.h"
#include "support/PartFactory.h"
#include "support/PartSnapshot.h"
#include "support/PatternLists.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/PatternLoopNodeList.h"
#include "geometryfeature/editor/AddArrayPatternCommand.h"
#include "geometryfeature/editor/AddPatternCommand.h"
#include "geometryfeature/editor/CopyPatternCommand.h"
#include "geometryfeature/editor/DeletePatternCommand.h"
#include "geometryfeature/editor/ExplodeArrayPatternCommand.h"
#include "geometryfeature/editor/ExplodeStdPatternCommand.h"
#include "geometryfeature/editor/GripEditCommand.h"
#include "geometryfeature/editor/TransformPatternCommand.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Runs commands that change a part's pattern list and loop list together, and compares the part's
// state around each step. A table of cases pairs a function that builds a command with one that
// checks the part after the first Do. The parameterised test takes each case through do, undo,
// redo and undo against snapshots, and the last test runs most of the same table again for the
// modified flags. The tests between them build their commands by hand for single rules. Commands
// work on the very lists the test holds, so Do has to come before UnDo and every check reads the
// live part.
IPatternPtr MovedClone(IPatternPtr const& p, double dx, double dy)
{
    IPatternPtr c = boost::dynamic_pointer_cast<IPattern>(p->Clone());
    Matrix2D m;
    m.SetTransfer(Vector2D(dx, dy));
    c->Transform(m);
    // The transform changes the geometry, so the cache is rebuilt after it. The pattern passed in
    // stays where it was, which lets callers use the clone as a target position for the original.
    c->UpdateCache();
    return c;
}

// The result is null when no loop holds the pattern, as with the control pattern of an array; many
// checks below rest on that.
IPatternLoopPtr LoopWith(FactoryPart const& part, IPatternPtr const& p) { return part.loops->FindLoopByPat(p); }

int BoundaryCount(PatternLoopList const& loops)
{
    int n = 0;
    for (IPatternLoopPtr const& l : loops)
        n += l->IsBoundaryLoop() ? 1 : 0;
    return n;
}


struct CommandCase {
    // Also becomes the suffix of the GoogleTest name, so it must be unique and made of letters,
    // digits or underscores. The last test picks out "GripEdit" and "Transform" by this text, so
    // renaming those two means changing it there as well.
    std::string name;
    std::string commandName;
    // Takes the part as an argument and captures none, so one case can build commands on several
    // fresh parts.
    std::function<boost::shared_ptr<ICommand>(FactoryPart&, EditorData const&)> make;
    // Checks the part after the first Do (beyond the invariants).
    std::function<void(FactoryPart const&)> after;
    // Explodes make new pieces on every Do: the same shapes, new ids.
    bool newPiecesOnRedo = false;
    // The patterns that an undo puts back at the end of the list, in that order (the explodes
    // remove a pattern and append it again).
    std::function<std::vector<IPatternPtr>(FactoryPart const&)> appendedOnUndo;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase; without it a failing case would be printed as raw bytes.
void PrintTo(CommandCase const& c, std::ostream* os) { *os << c.name; }

// The expected counts start from a part of 9 patterns in 4 loops: the square, the hole, the array
// and the two-piece chain have a loop each, and the array's control pattern has none. Adding a
// circle therefore gives 10 patterns and 5 loops.
std::vector<CommandCase> Cases()
{
    return {
        {"Add", "Add Pattern",
         [](FactoryPart& part, EditorData const& ed) {
             auto circle = boost::make_shared<CirclePattern>(Point2D(70, 50), 4);
             return boost::make_shared<AddPatternCommand>(ed, part.patterns, part.loops, circle);
         },
         [](FactoryPart const& part) {
             ASSERT_EQ(part.patterns->size(), 10u);
             EXPECT_EQ(part.patterns->back()->GetPatternType(), PATTERN_CIRCLE);
             EXPECT_EQ(part.loops->size(), 5u);
             EXPECT_TRUE(LoopWith(part, part.patterns->back()));
         },
         false, {}},
        {"AddArray", "Array Pattern",
         [](FactoryPart& part, EditorData const& ed) {
             auto array = boost::make_shared<LineArrayPattern>(Point2D(20, 20), 12, 0.0, 2);
             return boost::make_shared<AddArrayPatternCommand>(ed, part.patterns, part.loops, array, part.hole);
         },
         [](FactoryPart const& part) {
             ASSERT_EQ(part.patterns->size(), 10u);
             EXPECT_TRUE(part.patterns->back()->IsArrayPat());
             // Despite its name, IsControlPat returns the array that the pattern controls, or null
             // when it controls none, so it can be compared with a pattern as well as tested as a
             // condition.
             EXPECT_EQ(part.hole->IsControlPat(), part.patterns->back());
             EXPECT_FALSE(LoopWith(part, part.hole));
             EXPECT_TRUE(LoopWith(part, part.patterns->back()));
             // The hole loses its loop when it becomes the control pattern and the array gains
             // one, so the number stays at 4 although a pattern was added.
             EXPECT_EQ(part.loops->size(), 4u);
         },
         false, {}},
        {"Copy", "Copy Pattern",
         [](FactoryPart& part, EditorData const& ed) {
             return boost::make_shared<CopyPatternCommand>(ed, part.patterns, part.loops,
                                                           ListOf({MovedClone(part.hole, 30, 30)}));
         },
         [](FactoryPart const& part) {
             ASSERT_EQ(part.patterns->size(), 10u);
             EXPECT_EQ(part.loops->size(), 5u);
             EXPECT_EQ(ShapeText(*part.patterns->back()), ShapeText(*MovedClone(part.hole, 30, 30)));
         },
         false, {}},
        {"Delete", "Delete Pattern",
         [](FactoryPart& part, EditorData const& ed) {
             // The two chain pieces stand at the end of the list, so an undo that appends them in
             // delete order restores the starting order. That is why this case leaves
             // appendedOnUndo empty; deleting patterns from the middle would need it.
             return boost::make_shared<DeletePatternCommand>(ed, part.patterns, part.loops,
                                                             ListOf({part.chain[0], part.chain[1]}));
         },
         [](FactoryPart const& part) {
             EXPECT_EQ(part.patterns->size(), 7u);
             EXPECT_EQ(part.loops->size(), 3u);
             EXPECT_FALSE(LoopWith(part, part.chain[0]));
         },
         false, {}},
        {"GripEdit", "Grip Edit",
         [](FactoryPart& part, EditorData const& ed) {
             // This circle only carries the new geometry. It never enters the pattern list: the
             // hole takes over its radius and remains the same object at index 4.
             auto shape = boost::make_shared<CirclePattern>(Point2D(20, 20), 7);
             return boost::make_shared<GripEditCommand>(ed, shape, part.loops, part.hole);
         },
         [](FactoryPart const& part) {
             EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<CirclePattern>(part.hole)->GetRadius(), 7);
             EXPECT_EQ(part.patterns->at(4), part.hole);
             EXPECT_DOUBLE_EQ(LoopWith(part, part.hole)->GetCacheData()->GetLoopRect().GetWidth(), 14);
         },
         false, {}},
        {"Transform", "Move Pattern",
         [](FactoryPart& part, EditorData const& ed) {
             return boost::make_shared<TransformPatternCommand>(ed, "Move Pattern", part.loops,
                                                                ListOf({MovedClone(part.hole, 5, 0)}),
                                                                ListOf({part.hole}));
         },
         [](FactoryPart const& part) {
             EXPECT_EQ(part.hole->GetBasePoint(), Point2D(25, 20));
             EXPECT_EQ(part.patterns->at(4), part.hole);
         },
         false, {}},
        {"ExplodeStd", "Explode Standard Pattern",
         [](FactoryPart& part, EditorData const& ed) {
             return boost::make_shared<ExplodeStdPatternCommand>(ed, part.patterns, part.loops, part.hole);
         },
         [](FactoryPart const& part) {
             EXPECT_EQ(part.patterns->GetPatternIndex(part.hole), -1);
             IPatternPtr const piece = part.patterns->back();
             EXPECT_EQ(piece->GetPatternType(), PATTERN_ARC);
             IPatternLoopPtr const loop = LoopWith(part, piece);
             ASSERT_TRUE(loop);
             // The pieces of the exploded circle must be linked end to end into one closed loop,
             // which takes the place of the hole's loop and keeps the count at 4.
             EXPECT_FALSE(loop->IsOpenPath(0.0001));
             EXPECT_EQ(part.loops->size(), 4u);
         },
         true, [](FactoryPart const& part) { return std::vector<IPatternPtr>{part.hole}; }},
        {"ExplodeArray", "Explode Array Pattern",
         [](FactoryPart& part, EditorData const& ed) {
             return boost::make_shared<ExplodeArrayPatternCommand>(ed, part.patterns, part.loops, part.array);
         },
         [](FactoryPart const& part) {
             EXPECT_EQ(part.patterns->GetPatternIndex(part.array), -1);
             EXPECT_EQ(part.patterns->GetPatternIndex(part.control), -1);
             ASSERT_EQ(part.patterns->size(), 10u);
             // Taking the array and its control from the 9 patterns leaves 7, so the three new
             // circles sit at 7, 8 and 9. The loops go from 4 to 3 without the array's, then to 6
             // with one for each circle.
             for (size_t i = 7; i < 10; ++i) {
                 EXPECT_EQ((*part.patterns)[i]->GetPatternType(), PATTERN_CIRCLE);
                 EXPECT_FALSE((*part.patterns)[i]->IsControlPat());
             }
             EXPECT_EQ((*part.patterns)[9]->GetBasePoint(), Point2D(60, 20));
             EXPECT_EQ(part.loops->size(), 6u);
             // The array keeps its relations for the undo.
             EXPECT_EQ(part.array->GetControlPat(), part.control);
             EXPECT_EQ(part.control->IsControlPat(), part.array);
         },
         true,
         [](FactoryPart const& part) {
             return std::vector<IPatternPtr>{part.control, part.array};
         }},
    };
}

class EditCommandTest : public ::testing::TestWithParam<CommandCase> {
protected:
    EditorTestBed bed;
};

TEST_P(EditCommandTest, DoUndoRedoKeepInvariantsAndSnapshots)
{
    CommandCase const& c = GetParam();
    FactoryPart part = MakeFactoryPart();
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
    // A copy of the list is rearranged to predict the order after an undo, so the part itself is
    // untouched when the command is built. For the array case the control is moved to the end
    // first and the array after it.
    PatternList undoOrder(*part.patterns);
    if (c.appendedOnUndo) {
        for (IPatternPtr const& p : c.appendedOnUndo(part)) {
            undoOrder.RemovePattern(p);
            undoOrder.push_back(p);
        }
    }
    // Uses the loops as they are before the first Do, since an undo has to bring back the same
    // loops even where the pattern order changes.
    PartSnapshot const undone = PartSnapshot::Take(undoOrder, *part.loops);

    boost::shared_ptr<ICommand> cmd = c.make(part, bed.GetEditorData());
    EXPECT_EQ(cmd->GetCommandName(), c.commandName);
    EXPECT_EQ(cmd->GetEditorData().GetView(), bed.GetViewKey());
    EXPECT_EQ(cmd->GetEditorData().GetEditorName(), "Geometry");

    cmd->Do();
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    c.after(part);
    // The square stays the boundary through every command here.
    EXPECT_EQ(BoundaryCount(*part.loops), 1);
    // Checked together with the count above, so the boundary flag can neither spread to a second
    // loop nor move to another one.
    EXPECT_TRUE(LoopWith(part, part.square[0])->IsBoundaryLoop());
    PartSnapshot const after = PartSnapshot::Take(*part.patterns, *part.loops);
    bed.Commands().AddCommand(cmd);

    ASSERT_TRUE(bed.Commands().Undo(cmd));
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), undone);

    ASSERT_TRUE(bed.Commands().Redo(cmd));
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    PartSnapshot const redone = PartSnapshot::Take(*part.patterns, *part.loops);
    // Snapshots hold pattern ids, so a redo that makes new pieces cannot equal the first result
    // and is compared by shape alone. The first pattern is not touched by either explode, hence
    // its id must match.
    if (c.newPiecesOnRedo) {
        EXPECT_TRUE(redone.SameShapes(after)) << redone << after;
        EXPECT_NE(redone.patterns.back(), after.patterns.back()) << "a redo makes new pieces";
        EXPECT_EQ(redone.patterns[0], after.patterns[0]) << "other patterns keep their ids";
    } else {
        EXPECT_EQ(redone, after);
    }

    // A second round trip ends where the first did.
    cmd->UnDo();
    EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), undone);
    // Both snapshots date from before the first Do. Their equality ties the undo checks above to
    // the part's original state, and not merely to the copied list.
    if (!c.appendedOnUndo) {
        EXPECT_EQ(undone, before);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEight, EditCommandTest, ::testing::ValuesIn(Cases()),
                         [](auto const& info) { return info.param.name; });

class EditCommandCases : public ::testing::Test {
protected:
    EditorTestBed bed;
    // GoogleTest builds a new fixture object for every test, so each one starts from its own
    // unedited part.
    FactoryPart part = MakeFactoryPart();
};

TEST_F(EditCommandCases, DeletingInnerPatternsReordersAndUndoAppendsInDeleteOrder)
{
    // The hole is listed twice by the caller: the command keeps it once.
    auto cmd = boost::make_shared<DeletePatternCommand>(bed.GetEditorData(), part.patterns, part.loops,
                                                        ListOf({part.square[0], part.hole, part.hole}));
    cmd->Do();
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    // The last entries fill the freed places.
    PatternList const expectedAfter = *ListOf({part.chain[1], part.square[1], part.square[2], part.square[3],
                                               part.chain[0], part.control, part.array});
    // The last entry, chain[1], moves into the place of square[0]; then chain[0], by now the last,
    // moves into the hole's place at index 4. Two removals leave 7 of the 9 patterns. The casts
    // compare the lists as vectors of pointers, so the very same objects are required.
    EXPECT_EQ(static_cast<std::vector<IPatternPtr> const&>(*part.patterns),
              static_cast<std::vector<IPatternPtr> const&>(expectedAfter));
    // With one of its four sides gone the square can no longer be closed.
    EXPECT_TRUE(LoopWith(part, part.square[1])->IsOpenPath(0.0001));

    cmd->UnDo();
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    PatternList const expectedUndo = *ListOf({part.chain[1], part.square[1], part.square[2], part.square[3],
                                              part.chain[0], part.control, part.array, part.square[0],
                                              part.hole});
    // The undo does not put patterns back in their old places: it appends them in the order they
    // were deleted, with the hole once. The loop must still close, as its links do not depend on
    // the list order.
    EXPECT_EQ(static_cast<std::vector<IPatternPtr> const&>(*part.patterns),
              static_cast<std::vector<IPatternPtr> const&>(expectedUndo));
    IPatternLoopPtr const square = LoopWith(part, part.square[0]);
    EXPECT_FALSE(square->IsOpenPath(0.0001));
    EXPECT_TRUE(square->IsBoundaryLoop());
}

TEST_F(EditCommandCases, GripEditKeepsObjectAndIdThroughDoUndoDo)
{
    auto const hole = boost::dynamic_pointer_cast<CirclePattern>(part.hole);
    int64_t const id = hole->GetID();
    auto cmd = boost::make_shared<GripEditCommand>(bed.GetEditorData(),
                                                   boost::make_shared<CirclePattern>(Point2D(20, 20), 7), part.loops,
                                                   part.hole);
    // Radius 7 stands for a Do and radius 5, the hole's own, for an UnDo, which makes two full
    // round trips. The loop's rectangle has to follow each time, 14 wide and then 10.
    for (double radius : {7.0, 5.0, 7.0, 5.0}) {
        if (radius == 7.0)
            cmd->Do();
        else
            cmd->UnDo();
        EXPECT_EQ(part.patterns->at(4), part.hole);
        EXPECT_EQ(hole->GetID(), id);
        EXPECT_DOUBLE_EQ(hole->GetRadius(), radius);
        EXPECT_DOUBLE_EQ(LoopWith(part, part.hole)->GetCacheData()->GetLoopRect().GetWidth(), 2 * radius);
    }
}

TEST_F(EditCommandCases, UndoOfArrayCreationGivesTheControlItsLoopBack)
{
    auto array = boost::make_shared<LineArrayPattern>(Point2D(20, 20), 12, 0.0, 2);
    auto cmd = boost::make_shared<AddArrayPatternCommand>(bed.GetEditorData(), part.patterns, part.loops, array,
                                                          part.hole);
    cmd->Do();
    EXPECT_FALSE(LoopWith(part, part.hole));
    cmd->UnDo();
    EXPECT_FALSE(part.hole->IsControlPat());
    EXPECT_TRUE(LoopWith(part, part.hole));
    EXPECT_EQ(part.patterns->GetPatternIndex(array), -1);
    // Only the hole's side of the relation is cleared by the undo. The array still knows its
    // control pattern, and the second Do below links the hole to the same array again.
    EXPECT_EQ(array->GetControlPat(), part.hole) << "the array keeps its own relation";
    cmd->Do();
    EXPECT_EQ(part.hole->IsControlPat(), array);
    EXPECT_FALSE(LoopWith(part, part.hole));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
}

TEST_F(EditCommandCases, DeletingAnArrayWithItsControlAndUndoingRestoresBoth)
{
    auto cmd = boost::make_shared<DeletePatternCommand>(bed.GetEditorData(), part.patterns, part.loops,
                                                        ListOf({part.array, part.control}));
    cmd->Do();
    EXPECT_EQ(part.patterns->GetPatternIndex(part.array), -1);
    EXPECT_EQ(part.patterns->GetPatternIndex(part.control), -1);
    EXPECT_FALSE(LoopWith(part, part.array));
    cmd->UnDo();
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    EXPECT_TRUE(LoopWith(part, part.array));
    // The control pattern had no loop before the delete, so the undo must not give it one; only
    // the array gets its loop back.
    EXPECT_FALSE(LoopWith(part, part.control));
    EXPECT_EQ(part.control->IsControlPat(), part.array);
    EXPECT_EQ(part.array->GetControlPat(), part.control);
}

TEST_F(EditCommandCases, CopyLeavesTheBoundaryChoiceWhileDeleteRecomputesIt)
{
    // A copy of the square beside it: recomputed, neither square would contain the other.
    PatternListPtr copies = boost::make_shared<PatternList>();
    // The shift of 200 puts the copied square wholly beside the original, and its four sides must
    // link up into a closed loop of their own.
    for (IPatternPtr const& p : part.square)
        copies->push_back(MovedClone(p, 200, 0));
    auto copy = boost::make_shared<CopyPatternCommand>(bed.GetEditorData(), part.patterns, part.loops, copies);
    copy->Do();
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    EXPECT_TRUE(LoopWith(part, part.square[0])->IsBoundaryLoop());
    EXPECT_FALSE(LoopWith(part, copies->front())->IsOpenPath(0.0001));
    EXPECT_FALSE(LoopWith(part, copies->front())->IsBoundaryLoop());

    auto del = boost::make_shared<DeletePatternCommand>(bed.GetEditorData(), part.patterns, part.loops,
                                                        ListOf({part.hole}));
    del->Do();
    // Deleting the hole has nothing to do with either square, but it makes the command choose the
    // boundary again. Neither square contains the other, so the count drops from 1 to 0.
    EXPECT_EQ(BoundaryCount(*part.loops), 0);
}

TEST_F(EditCommandCases, MovingAWholeClosedLoopKeepsItsNodes)
{
    IPatternLoopPtr const square = LoopWith(part, part.square[0]);
    // A copy of the node list, not a reference, so that the comparison after the move sets the old
    // nodes against the live ones.
    PatternLoopNodeList const nodes = *square->GetLoopNodes();
    PatternListPtr copies = boost::make_shared<PatternList>();
    PatternListPtr live = boost::make_shared<PatternList>();
    for (IPatternPtr const& p : part.square) {
        copies->push_back(MovedClone(p, 1, 2));
        live->push_back(p);
    }
    auto cmd = boost::make_shared<TransformPatternCommand>(bed.GetEditorData(), "Move Pattern", part.loops, copies,
                                                           live);
    cmd->Do();
    EXPECT_EQ(LoopWith(part, part.square[0]), square);
    // Compares node pointers, so nodes rebuilt with equal contents would fail. All four sides move
    // by the same (1, 2), their ends still meet, and the loop object and its links can stay.
    EXPECT_EQ(static_cast<std::vector<PatternLoopNodePtr> const&>(*square->GetLoopNodes()),
              static_cast<std::vector<PatternLoopNodePtr> const&>(nodes));
    EXPECT_EQ(part.square[0]->GetStartPoint(), Point2D(6, 7));
    EXPECT_DOUBLE_EQ(square->GetCacheData()->GetLoopRect().GetXMin(), 6);
    // The command keeps its own lists: the caller's may change.
    live->clear();
    copies->clear();
    cmd->UnDo();
    EXPECT_EQ(part.square[0]->GetStartPoint(), Point2D(5, 5));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
}

TEST_F(EditCommandCases, MovingPartOfAnOpenChainRelinksIt)
{
    auto cmd = boost::make_shared<TransformPatternCommand>(bed.GetEditorData(), "Move Pattern", part.loops,
                                                           ListOf({MovedClone(part.chain[1], 10, 0)}),
                                                           ListOf({part.chain[1]}));
    cmd->Do();
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    // Shifted by 10, chain[1] no longer touches chain[0], so each piece ends up in a loop of its
    // own. The undo must join them again into one loop of two patterns.
    EXPECT_NE(LoopWith(part, part.chain[0]), LoopWith(part, part.chain[1]));
    cmd->UnDo();
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    EXPECT_EQ(LoopWith(part, part.chain[0]), LoopWith(part, part.chain[1]));
    EXPECT_EQ(LoopWith(part, part.chain[0])->GetPatternList()->size(), 2u);
}

TEST_F(EditCommandCases, UndoAfterASaveLeavesThePartModified)
{
    std::vector<std::pair<std::string, std::function<boost::shared_ptr<ICommand>(FactoryPart&)>>> const makers = {
        {"copy",
         [this](FactoryPart& p) {
             return boost::make_shared<CopyPatternCommand>(bed.GetEditorData(), p.patterns, p.loops,
                                                           ListOf({MovedClone(p.hole, 30, 30)}));
         }},
        {"explode shape",
         [this](FactoryPart& p) {
             return boost::make_shared<ExplodeStdPatternCommand>(bed.GetEditorData(), p.patterns, p.loops, p.hole);
         }},
        {"explode array",
         [this](FactoryPart& p) {
             return boost::make_shared<ExplodeArrayPatternCommand>(bed.GetEditorData(), p.patterns, p.loops,
                                                                   p.array);
         }},
        {"array",
         [this](FactoryPart& p) {
             auto array = boost::make_shared<LineArrayPattern>(Point2D(20, 20), 12, 0.0, 2);
             return boost::make_shared<AddArrayPatternCommand>(bed.GetEditorData(), p.patterns, p.loops, array,
                                                               p.hole);
         }},
    };
    for (auto const& [name, make] : makers) {
        SCOPED_TRACE(name);
        FactoryPart p = MakeFactoryPart();
        auto cmd = make(p);
        cmd->Do();
        EXPECT_TRUE(p.patterns->IsModified());
        // Stands in for a save. The undo then moves the part away from the saved state, so it has
        // to set the flags again itself; without that, the change would look as if it were already
        // stored.
        ClearModifiedFlags(p.patterns, p.loops);
        cmd->UnDo();
        EXPECT_TRUE(p.patterns->IsModified());
        EXPECT_TRUE(p.loops->IsModified());
    }
}

TEST_F(EditCommandCases, TransformMarksTheLoopListAndEachMovedPattern)
{
    auto cmd = boost::make_shared<TransformPatternCommand>(bed.GetEditorData(), "Move Pattern", part.loops,
                                                           ListOf({MovedClone(part.hole, 5, 0)}),
                                                           ListOf({part.hole}));
    cmd->Do();
    EXPECT_TRUE(part.loops->IsModified());
    EXPECT_TRUE(part.hole->IsModified());
    // Holds only if a fresh part starts with this flag clear, and shows that a transform marks the
    // patterns it moves and not the whole part.
    EXPECT_FALSE(part.square[0]->IsModified());
}

TEST_F(EditCommandCases, ACopyListedTwiceIsAddedOnce)
{
    PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
    IPatternPtr const copy = MovedClone(part.hole, 30, 30);
    auto cmd = boost::make_shared<CopyPatternCommand>(bed.GetEditorData(), part.patterns, part.loops,
                                                      ListOf({copy, copy}));
    // The second round repeats the check on a redo. The list grows from 9 to 10 and not to 11, and
    // the added entry is the caller's own copy both times.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        cmd->Do();
        ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
        EXPECT_EQ(part.patterns->size(), 10u);
        EXPECT_EQ(part.patterns->back(), copy);
        EXPECT_EQ(part.loops->size(), 5u);
        cmd->UnDo();
        ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
        EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), before);
    }
}

TEST_F(EditCommandCases, EveryDoAndUndoThatAddsOrRemovesPatternsMarksBothLists)
{
    std::vector<CommandCase> const all = Cases();
    for (CommandCase const& c : all) {
        if (c.name == "GripEdit" || c.name == "Transform")
            continue; // they neither add nor remove patterns
        SCOPED_TRACE(c.name);
        // A new part for each case, since the commands leave changed lists and orders behind.
        FactoryPart p = MakeFactoryPart();
        boost::shared_ptr<ICommand> cmd = c.make(p, bed.GetEditorData());
        for (std::string step : {"do", "undo", "redo", "undo again"}) {
            SCOPED_TRACE(step);
            // Cleared before every step, so a flag seen below was set by that step and not left
            // over from an earlier one.
            ClearModifiedFlags(p.patterns, p.loops);
            if (step == "do" || step == "redo")
                cmd->Do();
            else
                cmd->UnDo();
            EXPECT_TRUE(p.patterns->IsModified());
            EXPECT_TRUE(p.loops->IsModified());
        }
    }
}

} // namespace
