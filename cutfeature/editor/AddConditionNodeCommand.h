#pragma once
// Adds a condition to the selected loops' tools: node i is appended to tool i's list only
// where that list has no node of its type; UnDo removes node i from it again (a tool that
// had the type keeps its own node). Each list is marked modified both ways. Lists of unequal
// length act on the indexes both hold and write an event-log warning.
#include "cutfeature/ConditionNodeList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "uilib/CommandBase.h"

#include <vector>

namespace Quorvant {

class AddConditionNodeCommand : public CommandBase {
public:
    AddConditionNodeCommand(EditorData editorData, PatternLoopToolListPtr tools, std::vector<ConditionNodePtr> nodes);

    void Do() override;
    void UnDo() override;

private:
    PatternLoopToolListPtr m_pTools;
    std::vector<ConditionNodePtr> m_nodes;
};

} // namespace Quorvant
