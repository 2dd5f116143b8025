#pragma once
// Switches the cutting of the selected loops' tools off (true) or on; UnDo puts back each tool's own flag.
#include "cutfeature/editor/ModifyLoopToolValueCommand.h"

namespace Quorvant {

struct DisableToolOnLoopCommandField {
    using Value = bool;
    static constexpr int NameId = LoopToolEditText::DisableToolName;
    static Value Get(PatternLoopTool const& tool) { return tool.GetIsToolDiabled(); }
    static void Set(PatternLoopTool& tool, Value value) { tool.SetIsToolDiabled(value); }
};

class DisableToolOnLoopCommand : public ModifyLoopToolValueCommand<DisableToolOnLoopCommandField> {
public:
    using ModifyLoopToolValueCommand::ModifyLoopToolValueCommand;
};

} // namespace Quorvant
