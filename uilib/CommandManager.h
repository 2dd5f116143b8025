#pragma once
#include "uilib/CommandList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

// The one undo list and the one redo list of the program, oldest first, without a limit.
// Each command says in which view and editor it was made; the host narrows the lists with
// the lookups of CommandList and chooses what to undo or redo. UI thread only.
class CommandManager {
public:
    // The one instance, created on first call.
    static CommandManager* GetInstance();
    // Destroys the instance (at program exit); a later GetInstance makes a new, empty one.
    static void DestroyInstance();

    CommandManager(const CommandManager&) = delete;
    CommandManager& operator=(const CommandManager&) = delete;

    // Registers a command that the caller has already performed (it runs nothing): every
    // redo entry of the command's view is dropped, whatever its editor, and the command is
    // appended to the undo list. An empty pointer is ignored.
    void AddCommand(const boost::shared_ptr<ICommand>& cmd);
    // Takes back a command of the undo list: its entries leave the undo list, UnDo runs and
    // the command is appended to the redo list. False, with nothing run and the lists as they
    // were, when no entry with the command's id is in the undo list. The command is taken by
    // value, so a caller may hand in an entry of the list itself (undo->back()).
    bool Undo(boost::shared_ptr<ICommand> cmd);
    // Performs a command of the redo list again, moving it to the undo list; false, with
    // nothing run, when no entry with its id is in the redo list.
    bool Redo(boost::shared_ptr<ICommand> cmd);

    // The lists themselves, not copies.
    boost::shared_ptr<CommandList> GetUndoCommands() const { return m_pUndoCommands; }
    boost::shared_ptr<CommandList> GetRedoCommands() const { return m_pRedoCommands; }

    // Empties the redo list, then the undo list.
    void ClearAll();
    // Drops every command of the view from both lists; the host calls it when the view
    // closes. ViewKeys::kNone is no view and drops nothing.
    void PurgeView(ViewKey view);

private:
    CommandManager();
    ~CommandManager();

    static bool Move(const boost::shared_ptr<ICommand>& cmd, CommandList& from, CommandList& to,
                     void (ICommand::*run)());

    static CommandManager* pCommandManager;
    boost::shared_ptr<CommandList> m_pUndoCommands;
    boost::shared_ptr<CommandList> m_pRedoCommands;
};

} // namespace Quorvant
