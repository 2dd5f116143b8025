/*
 * Selects and removes commands by view or id. The list GetCommandByView returns is a separate one,
 * so it can be handed to RemoveCommand to drop those commands here. Every entry is dereferenced,
 * so none may be null.
 */
#include "reporttemplate/edit/RptCmdList.h"

#include <algorithm>
#include <unordered_set>

namespace Quorvant {

RptCmdListPtr RptCmdList::GetCommandByView(ViewKey view) const
{
    RptCmdListPtr found(new RptCmdList);
    std::copy_if(begin(), end(), std::back_inserter(*found),
                 [view](const IRptCmdPtr& cmd) { return cmd->GetView() == view; });
    return found;
}

bool RptCmdList::Contains(int64_t id) const
{
    return std::any_of(begin(), end(), [id](const IRptCmdPtr& cmd) { return cmd->GetID() == id; });
}

void RptCmdList::RemoveCommand(int64_t id)
{
    std::erase_if(*this, [id](const IRptCmdPtr& cmd) { return cmd->GetID() == id; });
}

void RptCmdList::RemoveCommand(const RptCmdListPtr& commands)
{
    if (!commands)
        return;
    // Gathering the ids first lets the argument be this very list.
    std::unordered_set<int64_t> ids;
    for (const IRptCmdPtr& cmd : *commands)
        ids.insert(cmd->GetID());
    std::erase_if(*this, [&ids](const IRptCmdPtr& cmd) { return ids.count(cmd->GetID()) > 0; });
}

} // namespace Quorvant
