#pragma once
// Gives the selected loops' tools one drawing colour; UnDo puts back each tool's own.
#include "cutfeature/editor/ModifyLoopToolValueCommand.h"

namespace Quorvant {

struct ModifyToolColorCommandField {
    using Value = COLORREF;
    static constexpr int NameId = LoopToolEditText::ModifyToolColorName;
    static Value Get(PatternLoopTool const& tool) { return tool.GetToolColor(); }
    static void Set(PatternLoopTool& tool, Value value) { tool.SetToolColor(value); }
};

class ModifyToolColorCommand : public ModifyLoopToolValueCommand<ModifyToolColorCommandField> {
public:
    using ModifyLoopToolValueCommand::ModifyLoopToolValueCommand;
};

} // namespace Quorvant
