/*
 * Runs an add command for one pattern before passing the same object to the shared command
 * manager, which thus receives a command that has already been carried out.
 */
#include "geometryfeature/editor/PatternFiling.h"

#include "geometryfeature/editor/AddPatternCommand.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant::PatternFiling {

void AddAndFile(EditorData const& editorData, PatternListPtr const& patterns, PatternLoopListPtr const& loops,
    IPatternPtr const& pattern)
{
    auto command = boost::make_shared<AddPatternCommand>(editorData, patterns, loops, pattern);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

} // namespace Quorvant::PatternFiling
