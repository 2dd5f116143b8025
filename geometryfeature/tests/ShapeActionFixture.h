#pragma once
// Test-only: the editor fixture for the draw-and-edit actions of the standard shapes. A
// script of clicks and moves in world coordinates draws a shape through the editor; a grip
// edit starts as the selection action starts it (the grip row's action, then SetEditPattern
// and SetGripPoint); every check reads the part's pattern list, the undo list and the
// prompt.
#include "EditorTestActions.h"

#include "geometryfeature/editor/AddPatternCommand.h"
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "uilib/CommandList.h"
#include "drawwrapper/GlViewPort.h"
#include "support/ShapeChecks.h"
#include "drawwrapper/tests/support/OffscreenGl.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Quorvant::Testing {

class ShapeActionTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        baseCount = part.patterns->size();
    }

    size_t UndoCount() const { return CommandManager::GetInstance()->GetUndoCommands()->size(); }
    size_t RedoCount() const { return CommandManager::GetInstance()->GetRedoCommands()->size(); }
    size_t Added() const { return part.patterns->size() - baseCount; }

    // The prompt of the current action.
    int Prompt() const
    {
        int id = -1;
        editor->GetActionObject()->GetPromptMessage(id);
        return id;
    }

    // Starts the drawing action and runs the script; the pattern it added, or null (with a
    // failure when `expectOne`) unless exactly one was added with one command. Added() counts
    // from there on.
    IPatternPtr Draw(int id, std::vector<EditorEvent> const& script, bool expectOne = true)
    {
        size_t const commands = UndoCount();
        editor->SetDrawAction(id);
        EXPECT_EQ(editor->GetActionObject()->GetActionType(), id);
        Drive(*editor, script);
        if (Added() != 1 || UndoCount() != commands + 1) {
            EXPECT_FALSE(expectOne) << "patterns added " << Added() << ", commands " << UndoCount() - commands;
            return {};
        }
        baseCount = part.patterns->size();
        return part.patterns->back();
    }

    // A pattern put into the part as a drawing would put it (no command filed).
    IPatternPtr AddLive(IPatternPtr pattern)
    {
        AddPatternCommand(bed.GetEditorData(), part.patterns, part.loops, pattern).Do();
        baseCount = part.patterns->size();
        return pattern;
    }

    // The grip action of the pattern's kind, handed the pattern and the point, made current.
    boost::shared_ptr<DrawAndEditPatternActionBase> StartGrip(IPatternPtr const& live, Point2D const& point)
    {
        GeometryActionTable::Create const* row = GeometryActionTable::FindGripRow(live->GetPatternType());
        EXPECT_TRUE(row) << "no grip row for " << live->GetPatternType();
        if (!row)
            return {};
        auto action = boost::dynamic_pointer_cast<DrawAndEditPatternActionBase>((*row)(part.patterns, part.loops, viewPort));
        EXPECT_TRUE(action);
        if (!action)
            return {};
        action->SetEditPattern(live);
        action->SetGripPoint(point);
        editor->SetAction(action);
        return action;
    }

    // The selection action is current with exactly the pattern selected.
    void ExpectSelected(IPatternPtr const& pattern)
    {
        auto select = Current<SelectPatternAction>();
        ASSERT_TRUE(select) << "selection is not current";
        ASSERT_EQ(select->GetSelectPats()->size(), 1u);
        EXPECT_EQ(select->GetSelectPats()->front(), pattern);
    }

    bool UndoNewest()
    {
        auto undo = CommandManager::GetInstance()->GetUndoCommands();
        if (undo->empty())
            return false;
        boost::shared_ptr<ICommand> const newest = undo->back();
        bool const done = CommandManager::GetInstance()->Undo(newest);
        editor->UpdateActionForUndoRedo();
        return done;
    }
    bool RedoNewest()
    {
        auto redo = CommandManager::GetInstance()->GetRedoCommands();
        if (redo->empty())
            return false;
        boost::shared_ptr<ICommand> const newest = redo->back();
        bool const done = CommandManager::GetInstance()->Redo(newest);
        editor->UpdateActionForUndoRedo();
        return done;
    }

    size_t baseCount = 0;
};

inline Point2D Polar(Point2D const& c, double r, double a)
{
    return Point2D(c.X() + r * std::cos(a), c.Y() + r * std::sin(a));
}

// The stored fields of a shape (ShapeChecks' StoredFields) as doubles.
inline std::vector<double> FieldsOf(IPattern const& p)
{
    std::vector<unsigned char> const bytes = StoredFields(p);
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), bytes.size());
    return values;
}

inline void ExpectSameFields(IPattern const& actual, IPattern const& expected, double tol = 1e-9)
{
    ASSERT_EQ(actual.GetPatternType(), expected.GetPatternType());
    std::vector<double> const a = FieldsOf(actual), e = FieldsOf(expected);
    ASSERT_EQ(a.size(), e.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], e[i], tol) << "field " << i;
}

// The world points the preview drew (10 px per unit from (0, 0) on the bed), the cursor put
// in the top-left corner of the view and left out with everything beyond `radius` units of
// `centre`; every coordinate that GL reported must be finite.
inline std::vector<Point2D> PreviewPoints(IAction& action, GlViewPort& viewPort, Point2D const& centre, double radius)
{
    viewPort.SetLastMousePos(0, 0);
    std::vector<Point2D> pts;
    for (FeedbackPrimitive const& prim : CaptureFeedback([&] { action.DrawBeforeFinish(); })) {
        for (auto const& [x, y] : prim.vertices) {
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << "a vertex that is not finite";
            Point2D const w(x / 10, y / 10);
            if (w.DistanceTo(centre) <= radius)
                pts.push_back(w);
        }
    }
    return pts;
}

} // namespace Quorvant::Testing
