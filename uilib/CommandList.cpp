/*
 * Filters and prunes lists of shared commands by view, editor or id. The lookups by view run
 * through Select, which copies pointers rather than commands, so a result keeps its entries when
 * the source list is changed later. The removals erase in place.
 */
#include "uilib/CommandList.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <unordered_set>

namespace Quorvant {

template <class Keep>
boost::shared_ptr<CommandList> CommandList::Select(Keep keep) const
{
    auto selected = boost::make_shared<CommandList>();
    for (const auto& command : *this) {
        // Empty entries are skipped before the test, so the test can take a reference.
        if (command && keep(*command))
            selected->push_back(command);
    }
    return selected;
}

boost::shared_ptr<CommandList> CommandList::GetCommandByEditorOrView(const EditorData& data,
                                                                     ViewKey view) const
{
    const ViewKey dataView = data.GetView();
    const std::string name = data.GetEditorName();
    return Select([&](const ICommand& command) {
        const EditorData own = command.GetEditorData();
        if (own.GetView() == dataView && own.GetEditorName() == name)
            return true;
        // Without the kNone check, leaving out the view would also bring in every command made in
        // no view.
        return view != ViewKeys::kNone && own.GetView() == view;
    });
}

boost::shared_ptr<CommandList> CommandList::GetCommandByView(ViewKey view) const
{
    return Select([view](const ICommand& command) { return command.GetEditorData().GetView() == view; });
}

boost::shared_ptr<ICommand> CommandList::GetCommandByID(std::int64_t id) const
{
    const auto found = std::find_if(begin(), end(), [id](const auto& command) {
        return command && command->GetID() == id;
    });
    return found == end() ? boost::shared_ptr<ICommand>() : *found;
}

bool CommandList::Contains(std::int64_t id) const
{
    return static_cast<bool>(GetCommandByID(id));
}

void CommandList::RemoveCommand(const boost::shared_ptr<CommandList>& list)
{
    if (!list)
        return;
    // The ids are gathered before anything is erased, so the argument may even be this list
    // itself, which then loses every non-empty entry.
    std::unordered_set<std::int64_t> ids;
    for (const auto& command : *list) {
        if (command)
            ids.insert(command->GetID());
    }
    std::erase_if(*this, [&ids](const auto& command) { return command && ids.count(command->GetID()) != 0; });
}

void CommandList::RemoveCommand(std::int64_t id)
{
    std::erase_if(*this, [id](const auto& command) { return command && command->GetID() == id; });
}

void CommandList::RemoveCommandsOfView(ViewKey view)
{
    std::erase_if(*this, [view](const auto& command) {
        return command && command->GetEditorData().GetView() == view;
    });
}

} // namespace Quorvant
