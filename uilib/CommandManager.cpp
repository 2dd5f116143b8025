/*
 * Moves commands between one undo list and one redo list as they are performed, undone and redone.
 * AddCommand only records, while Undo and Redo share Move, which takes the command out of one
 * list, runs it and appends it to the other. Entries are matched by command id, not by pointer.
 */
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CommandManager* CommandManager::pCommandManager = nullptr;

CommandManager::CommandManager()
    : m_pUndoCommands(boost::make_shared<CommandList>())
    , m_pRedoCommands(boost::make_shared<CommandList>())
{
}

CommandManager::~CommandManager() = default;

CommandManager* CommandManager::GetInstance()
{
    if (!pCommandManager)
        pCommandManager = new CommandManager();
    return pCommandManager;
}

void CommandManager::DestroyInstance()
{
    delete pCommandManager;
    pCommandManager = nullptr;
}

void CommandManager::AddCommand(const boost::shared_ptr<ICommand>& cmd)
{
    if (!cmd)
        return;
    // Only this view's redo entries go: with entries of views 1 and 2 in the list, a command made
    // in view 1 leaves those of view 2.
    m_pRedoCommands->RemoveCommand(m_pRedoCommands->GetCommandByView(cmd->GetEditorData().GetView()));
    m_pUndoCommands->push_back(cmd);
}

bool CommandManager::Move(const boost::shared_ptr<ICommand>& cmd, CommandList& from, CommandList& to,
                          void (ICommand::*run)())
{
    // A command that is not in the list it is taken from was undone (or redone) already, or
    // never registered: running it again would apply the change twice.
    if (!cmd || !from.Contains(cmd->GetID()))
        return false;
    from.RemoveCommand(cmd->GetID());
    ((*cmd).*run)();
    to.push_back(cmd);
    return true;
}

bool CommandManager::Undo(boost::shared_ptr<ICommand> cmd)
{
    return Move(cmd, *m_pUndoCommands, *m_pRedoCommands, &ICommand::UnDo);
}

bool CommandManager::Redo(boost::shared_ptr<ICommand> cmd)
{
    return Move(cmd, *m_pRedoCommands, *m_pUndoCommands, &ICommand::Do);
}

void CommandManager::ClearAll()
{
    m_pRedoCommands->clear();
    m_pUndoCommands->clear();
}

void CommandManager::PurgeView(ViewKey view)
{
    // Commands made in no view carry kNone too, so without this check they would all be dropped.
    if (view == ViewKeys::kNone)
        return;
    m_pRedoCommands->RemoveCommandsOfView(view);
    m_pUndoCommands->RemoveCommandsOfView(view);
}

} // namespace Quorvant
