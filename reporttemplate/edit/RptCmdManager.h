#pragma once
// The template designer's one undo list and one redo list for the whole process, oldest first
// and without a limit; the commands of the designer's views are told apart by their view
// keys. UI thread only.
#include "reporttemplate/edit/RptCmdList.h"

namespace Quorvant {

class RptCmdManager {
public:
    // Created with two empty lists on the first call.
    static RptCmdManager* GetInstance();

    RptCmdManager(const RptCmdManager&) = delete;
    RptCmdManager& operator=(const RptCmdManager&) = delete;

    // The lists themselves, not copies.
    RptCmdListPtr GetUndoCommands() const { return m_undoList; }
    RptCmdListPtr GetRedoCommands() const { return m_redoList; }

    // Records a command the caller has done already (nothing runs): the redo commands of its
    // view are dropped, those of other views stay, and the command is appended to the undo
    // list. An empty pointer is ignored.
    void AddCommand(const IRptCmdPtr& cmd);
    // Takes the command out of the undo list, runs its UnDo and appends it to the redo list.
    // False, with nothing run, when no command with its id is in the undo list. Taken by
    // value, so that an entry of the list itself may be handed in.
    bool Undo(IRptCmdPtr cmd);
    // The same from the redo list to the undo list, running Do.
    bool Redo(IRptCmdPtr cmd);
    // Empties the redo list, then the undo list.
    void ClearAll();

private:
    RptCmdManager();
    ~RptCmdManager();

    static bool Move(const IRptCmdPtr& cmd, RptCmdList& from, RptCmdList& to, void (IRptCmd::*run)());

    static RptCmdManager* pCommandManager;
    RptCmdListPtr m_undoList;
    RptCmdListPtr m_redoList;
};

} // namespace Quorvant
