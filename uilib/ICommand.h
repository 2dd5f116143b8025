#pragma once
#include "uilib/EditorData.h"

#include <cstdint>
#include <string>

namespace Quorvant {

// One undoable change. Whoever builds a command runs its Do and then hands it to
// CommandManager::AddCommand; the manager runs UnDo and Do again on undo and redo.
class ICommand {
public:
    virtual ~ICommand() = default;

    // The identity of the command in the lists; copies of a command share it.
    virtual std::int64_t GetID() const = 0;
    // Performs the change (again).
    virtual void Do() = 0;
    // Takes the change back.
    virtual void UnDo() = 0;
    virtual std::string GetCommandName() const = 0;
    // Where the command was made.
    virtual EditorData GetEditorData() const = 0;
};

} // namespace Quorvant
