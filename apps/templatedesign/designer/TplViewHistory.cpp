/*
 * Keeps for one view cached extracts of the command lists in the single RptCmdManager. Update
 * refills a cache and Run hands its commands back to the manager, so a positive count acts on what
 * the last update read.
 */
#include "templatedesign/designer/TplViewHistory.h"

#include "reporttemplate/edit/RptCmdManager.h"

namespace Quorvant {

std::vector<std::string> TplViewHistory::Update(bool undo)
{
    RptCmdManager* manager = RptCmdManager::GetInstance();
    // A reference, so that the assignment below replaces the member itself.
    RptCmdListPtr& cache = undo ? m_undo : m_redo;
    cache = (undo ? manager->GetUndoCommands() : manager->GetRedoCommands())->GetCommandByView(m_view);
    std::vector<std::string> names;
    for (auto it = cache->rbegin(); it != cache->rend(); ++it)
        names.push_back((*it)->GetCommandName());
    return names;
}

std::vector<std::string> TplViewHistory::UpdateUndoList()
{
    return Update(true);
}

std::vector<std::string> TplViewHistory::UpdateRedoList()
{
    return Update(false);
}

void TplViewHistory::Run(bool undo, int count)
{
    RptCmdManager* manager = RptCmdManager::GetInstance();
    const auto run = [&](const IRptCmdPtr& cmd) { undo ? manager->Undo(cmd) : manager->Redo(cmd); };
    if (count == -1) {
        Update(undo);
        const RptCmdListPtr& list = undo ? m_undo : m_redo;
        if (!list->empty())
            run(list->back());
        return;
    }
    const RptCmdListPtr list = undo ? m_undo : m_redo;
    // Walks from the back, where the newest command stands: with 4 entries and count 3 it runs
    // indexes 3, 2 and 1.
    for (int i = 0; i < count && i < static_cast<int>(list->size()); ++i)
        run(list->at(list->size() - 1 - i));
}

void TplViewHistory::Undo(int count)
{
    Run(true, count);
}

void TplViewHistory::Redo(int count)
{
    Run(false, count);
}

} // namespace Quorvant
