#pragma once
// Filing a drawn pattern: an AddPatternCommand of the action's editor data and the part's two
// lists, run once and handed to the command manager, so that the pattern is one undo step.
// The drawing actions that make several pieces, or keep drawing, file each piece this way.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/EditorData.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

namespace PatternFiling {

// The command, run and filed.
void AddAndFile(EditorData const& editorData, PatternListPtr const& patterns, PatternLoopListPtr const& loops,
    IPatternPtr const& pattern);

} // namespace PatternFiling
} // namespace Quorvant
