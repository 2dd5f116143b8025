#pragma once
#include "uilib/ICommand.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

// Commands, oldest first. The lookups return new lists in list order; the removals keep the
// order of the commands that stay. Empty pointers in the list match nothing.
class CommandList : public std::vector<boost::shared_ptr<ICommand>> {
public:
    using std::vector<boost::shared_ptr<ICommand>>::vector;

    // The commands of the same view as *data* with the same editor name (letter case
    // counts), and, when *view* is a view, also every command of *view*.
    boost::shared_ptr<CommandList> GetCommandByEditorOrView(const EditorData& data,
                                                            ViewKey view = ViewKeys::kNone) const;
    // The commands of the view (ViewKeys::kNone matches the commands made in no view).
    boost::shared_ptr<CommandList> GetCommandByView(ViewKey view) const;
    // The first command with the id, or an empty pointer.
    boost::shared_ptr<ICommand> GetCommandByID(std::int64_t id) const;
    bool Contains(std::int64_t id) const;

    // Removes every command whose id is the id of a command in *list*.
    void RemoveCommand(const boost::shared_ptr<CommandList>& list);
    // Removes every command with the id.
    void RemoveCommand(std::int64_t id);
    // Removes every command of the view.
    void RemoveCommandsOfView(ViewKey view);

private:
    template <class Keep>
    boost::shared_ptr<CommandList> Select(Keep keep) const;
};

} // namespace Quorvant
