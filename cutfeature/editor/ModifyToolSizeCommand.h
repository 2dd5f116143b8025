#pragma once
// Gives the selected loops' tools one cutting width, and nothing more: leads and start-cut caches are not recomputed. UnDo puts back each tool's own width.
#include "cutfeature/editor/ModifyLoopToolValueCommand.h"

namespace Quorvant {

struct ModifyToolSizeCommandField {
    using Value = double;
    static constexpr int NameId = LoopToolEditText::ModifyToolSizeName;
    static Value Get(PatternLoopTool const& tool) { return tool.GetToolWidth(); }
    static void Set(PatternLoopTool& tool, Value value) { tool.SetToolWidth(value); }
};

class ModifyToolSizeCommand : public ModifyLoopToolValueCommand<ModifyToolSizeCommandField> {
public:
    using ModifyLoopToolValueCommand::ModifyLoopToolValueCommand;
};

} // namespace Quorvant
