#pragma once
// Gives the condition of one type a new stored text on the selected loops' tools. The old
// texts are taken by tool id when the command is made; a tool without a node of the type is
// left alone both ways. Each changed node is marked modified.
#include "cutfeature/ConditionNodeList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "uilib/CommandBase.h"

#include <cstdint>
#include <map>
#include <string>

namespace Quorvant {

class ModifyConditionNodeCommand : public CommandBase {
public:
    ModifyConditionNodeCommand(EditorData editorData, PatternLoopToolListPtr tools, int64_t condTypeID,
                               std::string value);

    void Do() override;
    void UnDo() override;

private:
    ConditionNodePtr NodeOf(PatternLoopToolPtr const& tool) const;

    PatternLoopToolListPtr m_pTools;
    int64_t m_condTypeID;
    std::string m_value;
    std::map<int64_t, std::string> m_oldValues; // by tool id
};

} // namespace Quorvant
