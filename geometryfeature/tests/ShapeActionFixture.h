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

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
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
    // failure when `expectOne`) unless exactly one was added with one command.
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
        bool const done = CommandManager::GetInstance()->Undo(undo->back());
        editor->UpdateActionForUndoRedo();
        return done;
    }
    bool RedoNewest()
    {
        auto redo = CommandManager::GetInstance()->GetRedoCommands();
        if (redo->empty())
            return false;
        bool const done = CommandManager::GetInstance()->Redo(redo->back());
        editor->UpdateActionForUndoRedo();
        return done;
    }

    size_t baseCount = 0;
};

inline Point2D Polar(Point2D const& c, double r, double a)
{
    return Point2D(c.X() + r * std::cos(a), c.Y() + r * std::sin(a));
}

} // namespace Quorvant::Testing
