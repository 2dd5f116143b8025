#pragma once
// Undo and redo of one view's newest command in the program's lists (the hosts' undo and
// redo); false when the view has none or the command refuses.
#include "uilib/CommandList.h"
#include "uilib/CommandManager.h"
#include "uilib/ViewKeys.h"

#include <string>

namespace Quorvant {

class ViewCommands {
public:
    ViewCommands() = delete;

    static bool UndoNewest(ViewKey view) { return Newest(view, true); }
    static bool RedoNewest(ViewKey view) { return Newest(view, false); }
    // Whether the view has a command to undo (redo).
    static bool HasNewest(ViewKey view, bool undo)
    {
        CommandManager* commands = CommandManager::GetInstance();
        const auto list = undo ? commands->GetUndoCommands() : commands->GetRedoCommands();
        const boost::shared_ptr<CommandList> mine = list->GetCommandByView(view);
        return view != ViewKeys::kNone && mine && !mine->empty();
    }
    // The editor name of the command that UndoNewest (RedoNewest) would run; empty when none.
    static std::string NewestEditorName(ViewKey view, bool undo)
    {
        CommandManager* commands = CommandManager::GetInstance();
        const auto list = undo ? commands->GetUndoCommands() : commands->GetRedoCommands();
        const boost::shared_ptr<CommandList> mine = list->GetCommandByView(view);
        if (view == ViewKeys::kNone || !mine || mine->empty())
            return std::string();
        return mine->back()->GetEditorData().GetEditorName();
    }

private:
    static bool Newest(ViewKey view, bool undo)
    {
        CommandManager* commands = CommandManager::GetInstance();
        const auto list = undo ? commands->GetUndoCommands() : commands->GetRedoCommands();
        const boost::shared_ptr<CommandList> mine = list->GetCommandByView(view);
        if (view == ViewKeys::kNone || !mine || mine->empty())
            return false;
        return undo ? commands->Undo(mine->back()) : commands->Redo(mine->back());
    }
};

} // namespace Quorvant
