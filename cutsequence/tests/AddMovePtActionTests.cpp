// The movement-point insertion (140) driven through the sequence editor on the sheet of every
// kind: what it offers as the base, where the clicks go in the base sequence's trace points,
// one command per point undone and redone to the exact snapshot, the base kept in order when
// two clicks fall on one place and kept in range when an undo re-plans the sequence's rapid
// move, what it draws, and leaving it with the cancel key.
#include "cutsequence/editor/AddMovePtAction.h"
#include "cutsequence/editor/AddMovePtCommand.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "options/QVOptionInfo.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class AddMovePtActions : public ::testing::Test {
protected:
    AddMovePtAction& Enter()
    {
        EXPECT_EQ(h.Editor().SetAction(ADD_MOVE_PT), 1);
        EXPECT_EQ(h.CurrentType(), ADD_MOVE_PT);
        return Current();
    }
    AddMovePtAction& Current() { return dynamic_cast<AddMovePtAction&>(*h.Editor().GetActionObject()); }
    int Prompt()
    {
        int id = -1;
        h.Editor().GetActionObject()->GetPromptMessage(id);
        return id;
    }
    Point2DList& TraceOf(std::int64_t id) { return *h.Sheet().Sequence(id)->GetTracePts(); }
    std::set<COLORREF> DrawnColours() { return h.DrawnColours(); }

    SequenceEditorHarness h;
    // The grid loop's rapid move: from A's boundary through two movement points.
    Point2D const m_first{280, 90};
    Point2D const m_second{290, 95};
};

} // namespace

TEST_F(AddMovePtActions, WithoutSequencesEveryClickWarns)
{
    h.SetSequences(boost::make_shared<CutSequenceList>());
    auto& action = Enter();
    EXPECT_EQ(Prompt(), AddMovePtAction::PromptText);
    EXPECT_TRUE(action.GetTracePtMap().empty());
    h.Click(Point2D(100, 100));
    h.Click(Point2D(200, 100));
    EXPECT_EQ(h.Messages().Texts(),
              std::vector<std::string>(2, "No movement point was selected, please select a movement point as the "
                                          "insert reference."));
    EXPECT_EQ(action.GetBase().seqID, -1);
    EXPECT_TRUE(h.Bed().Commands().GetUndoCommands()->empty());
}

TEST_F(AddMovePtActions, EachClickGoesBehindTheLastOneAndComesOffByUndo)
{
    TraceOf(5) = Point2DList{m_first, m_second};
    SequenceSnapshot const original = h.Snapshot();
    std::vector<std::int64_t> const ids = SequenceSnapshot::Ids(*h.Sequences());
    auto& action = Enter();

    // The first click only picks the base.
    h.Click(Point2D(279, 91));
    EXPECT_EQ(action.GetBase().seqID, 5);
    EXPECT_EQ(action.GetBase().index, 1);
    EXPECT_EQ(Prompt(), AddMovePtAction::AddPointText);
    EXPECT_EQ(h.Snapshot(), original);

    Point2D const p(284, 80), q(287, 70);
    h.Click(p);
    EXPECT_EQ(TraceOf(5), (Point2DList{m_first, p, m_second}));
    SequenceSnapshot const withP = h.Snapshot();
    // The mouse no longer picks once there is a base.
    h.Move(Point2D(1000, 1000));
    EXPECT_TRUE(action.GetBase().pt == p);
    h.Click(q);
    EXPECT_EQ(TraceOf(5), (Point2DList{m_first, p, q, m_second}));
    EXPECT_EQ(SequenceSnapshot::Ids(*h.Sequences()), ids);
    EXPECT_EQ(h.UndoNames(), (std::vector<std::string>(2, "Insert Movement Point.")));
    SequenceSnapshot const withQ = h.Snapshot();

    h.Undo();
    EXPECT_EQ(h.Snapshot(), withP);
    EXPECT_TRUE(action.GetBase().pt == p) << "the base goes back with the point";
    h.Undo();
    EXPECT_EQ(h.Snapshot(), original);
    EXPECT_TRUE(action.GetBase().pt == m_first);
    h.Redo();
    h.Redo();
    EXPECT_EQ(h.Snapshot(), withQ);
    EXPECT_EQ(h.Bed().Commands().GetUndoCommands()->size(), 2u);

    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0].message, 14997);
    EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
}

TEST_F(AddMovePtActions, ABaseAtThePathsStartGivesTheFirstMovementPoint)
{
    TraceOf(5) = Point2DList{m_first, m_second};
    auto& action = Enter();
    Point2D const from = h.Sheet().Sequence(4)->GetLastCutPt();
    h.Click(from);
    ASSERT_EQ(action.GetBase().seqID, 5);
    EXPECT_EQ(action.GetBase().index, 0);
    Point2D const p(250, 80);
    h.Click(p);
    EXPECT_EQ(TraceOf(5), (Point2DList{p, m_first, m_second}));
}

TEST_F(AddMovePtActions, NoPathsLastPointIsOffered)
{
    auto& action = Enter();
    // The remnant line is the last sequence: its first cut point ends its path, and no path
    // starts there.
    Point2D const end(2000, 0);
    h.Move(end);
    ASSERT_NE(action.GetHovered().seqID, -1);
    EXPECT_GT(action.GetHovered().pt.DistanceTo(end), 1.0);
    for (auto const& [id, path] : action.GetTracePtMap()) {
        h.Move(path->back());
        auto const& hovered = action.GetHovered();
        EXPECT_LT(hovered.index + 1, static_cast<int>(action.GetTracePtMap().at(hovered.seqID)->size())) << id;
    }
}

TEST_F(AddMovePtActions, TwoClicksAtOnePlaceKeepTheirOrder)
{
    TraceOf(5) = Point2DList{m_first, m_second};
    Enter();
    h.Click(m_first);
    Point2D const p(284, 80), q(287, 70);
    h.Click(p);
    h.Click(p);
    h.Click(q);
    EXPECT_EQ(TraceOf(5), (Point2DList{m_first, p, p, q, m_second}));
    h.Undo();
    h.Undo();
    EXPECT_EQ(TraceOf(5), (Point2DList{m_first, p, m_second}));
    h.Click(q);
    EXPECT_EQ(TraceOf(5), (Point2DList{m_first, p, q, m_second})) << "behind the remaining p";
}

TEST_F(AddMovePtActions, AnUndoThatReplansTheMoveLeavesTheBaseInRange)
{
    // With rapid-move avoidance the list's edits plan the moves of their neighbours again.
    for (ParamConfigItemPtr const& item : *h.Config())
        if (auto rule = boost::dynamic_pointer_cast<CutSequenceGenerationRule>(item)) {
            if (!rule->GetCollisionAvoidParam())
                rule->SetCollisionAvoidParam(boost::make_shared<CollisionAvoidParam>());
            rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(1);
        }
    // A's boundary goes (the grid loop's move is planned from A's hole 3 now) ...
    ASSERT_EQ(h.Editor().SetAction(DELETE_CUT_SEQUENCE), 1);
    h.Editor().GetApplyPartDlg()->SetApplyPart(0);
    h.Click(h.Sheet().PointOn(SeqEditSheet::A, 0));
    ASSERT_FALSE(h.Sheet().Sequences()->GetCutSequenceByID(4));
    // ... the grid loop gets three movement points and the last is the base.
    Point2D const third(300, 99);
    TraceOf(5) = Point2DList{m_first, m_second, third};
    auto& action = Enter();
    h.Click(third);
    ASSERT_EQ(action.GetBase().index, 3);

    // Putting A's boundary back plans the grid loop's move again.
    h.Undo();
    ASSERT_TRUE(h.Sheet().Sequences()->GetCutSequenceByID(4));
    ASSERT_FALSE(TraceOf(5).IsExist(third, 1e-4));
    int const planned = static_cast<int>(TraceOf(5).size());
    ASSERT_EQ(action.GetBase().seqID, 5);
    EXPECT_LE(action.GetBase().index, planned);
    Point2D const p(310, 60);
    h.Click(p);
    EXPECT_EQ(static_cast<int>(TraceOf(5).size()), planned + 1);
    EXPECT_TRUE(TraceOf(5).IsExist(p, 1e-4));
    EXPECT_EQ(h.Bed().Commands().GetUndoCommands()->size(), 1u);
}

TEST_F(AddMovePtActions, ABaseWhoseSequenceIsGoneReturnsToPicking)
{
    TraceOf(5) = Point2DList{m_first, m_second};
    ASSERT_EQ(h.Editor().SetAction(DELETE_CUT_SEQUENCE), 1);
    h.Editor().GetApplyPartDlg()->SetApplyPart(0);
    h.Click(h.Sheet().PointOn(SeqEditSheet::A, 0)); // A's boundary
    ASSERT_FALSE(h.Sheet().Sequences()->GetCutSequenceByID(4));
    h.Bed().Commands().Undo(h.Bed().Commands().GetUndoCommands()->back());
    // Taken out again while the base is on A's boundary.
    auto& action = Enter();
    h.Click(h.Sheet().Sequence(3)->GetLastCutPt());
    ASSERT_EQ(action.GetBase().seqID, 4);
    h.Redo();
    EXPECT_EQ(action.GetBase().seqID, -1);
    EXPECT_EQ(Prompt(), AddMovePtAction::PromptText);
    h.Click(m_first);
    EXPECT_EQ(action.GetBase().seqID, 5) << "a new base";
}

TEST_F(AddMovePtActions, TheHoveredPointIsActiveAndTheBaseSelected)
{
    TraceOf(5) = Point2DList{m_first, m_second};
    Enter();
    auto const display = QVOptionInfo::GetInstance()->GetDisplayParam();
    auto const vp = h.ViewPort();
    vp->SetDrawColor(RGB(1, 2, 3));
    vp->SetLineWidth(3);
    h.Move(m_second);
    std::set<COLORREF> colours = DrawnColours();
    EXPECT_TRUE(colours.count(display->GetActivePatColor()));
    EXPECT_FALSE(colours.count(display->GetSelectPatColor()));
    h.Click(m_second);
    colours = DrawnColours();
    EXPECT_TRUE(colours.count(display->GetSelectPatColor()));
    EXPECT_FALSE(colours.count(display->GetActivePatColor()));
    COLORREF colour = 0;
    vp->GetDrawColor(colour);
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(vp->GetLineWidth(), 3);
}

TEST(AddMovePtCommand, UndoTakesThePointAtItsIndexOrTheFirstEqualOne)
{
    SequenceEditorHarness h;
    ICutSequencePtr const seq = h.Sheet().Sequence(5);
    Point2D const a(1, 1), b(2, 2), p(5, 5);
    auto command = [&](int index) {
        return boost::make_shared<AddMovePtCommand>(EditorData(), h.Sequences(), ConfigDataPtr(), seq, p, index);
    };
    struct Case {
        Point2DList before;
        int index;
        Point2DList afterDo;
        // What another edit made of the list before the undo.
        Point2DList beforeUndo;
        Point2DList afterUndo;
    };
    Case const cases[] = {
        {{a, b}, 1, {a, p, b}, {a, p, b}, {a, b}},
        {{a, b}, 7, {a, b, p}, {a, b, p}, {a, b}},       // the index bounded
        {{a, b}, 1, {a, p, b}, {p, a, b}, {a, b}},       // moved: the first equal one
        {{a, b}, 0, {p, a, b}, {a, b}, {a, b}},          // gone: nothing
        {{a, b}, 1, {a, p, b}, {a, p, p, b}, {a, p, b}}, // two equal: the one at the index
    };
    for (Case const& c : cases) {
        *seq->GetTracePts() = c.before;
        auto const cmd = command(c.index);
        cmd->Do();
        EXPECT_EQ(*seq->GetTracePts(), c.afterDo) << c.index;
        *seq->GetTracePts() = c.beforeUndo;
        cmd->UnDo();
        EXPECT_EQ(*seq->GetTracePts(), c.afterUndo) << c.index;
    }
}
