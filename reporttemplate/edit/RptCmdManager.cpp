#include "reporttemplate/edit/RptCmdManager.h"

namespace Quorvant {

RptCmdManager* RptCmdManager::pCommandManager = nullptr;

RptCmdManager::RptCmdManager()
    : m_undoList(new RptCmdList)
    , m_redoList(new RptCmdList)
{
}

RptCmdManager::~RptCmdManager() = default;

RptCmdManager* RptCmdManager::GetInstance()
{
    if (!pCommandManager)
        pCommandManager = new RptCmdManager();
    return pCommandManager;
}

void RptCmdManager::AddCommand(const IRptCmdPtr& cmd)
{
    if (!cmd)
        return;
    m_redoList->RemoveCommand(m_redoList->GetCommandByView(cmd->GetView()));
    m_undoList->push_back(cmd);
}

bool RptCmdManager::Move(const IRptCmdPtr& cmd, RptCmdList& from, RptCmdList& to, void (IRptCmd::*run)())
{
    // A command missing from the list it is taken from was moved already or never recorded:
    // running it again would apply the change twice.
    if (!cmd || !from.Contains(cmd->GetID()))
        return false;
    from.RemoveCommand(cmd->GetID());
    ((*cmd).*run)();
    to.push_back(cmd);
    return true;
}

bool RptCmdManager::Undo(IRptCmdPtr cmd)
{
    return Move(cmd, *m_undoList, *m_redoList, &IRptCmd::UnDo);
}

bool RptCmdManager::Redo(IRptCmdPtr cmd)
{
    return Move(cmd, *m_redoList, *m_undoList, &IRptCmd::Do);
}

void RptCmdManager::ClearAll()
{
    m_redoList->clear();
    m_undoList->clear();
}

} // namespace Quorvant
