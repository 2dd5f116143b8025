#pragma once
// Removes the condition of one type from the selected loops' tools. Do records each tool's
// node of the type (an empty entry where there is none) and removes it; UnDo appends each
// recorded node at the end of its tool's list, so a deleted condition comes back last. Each
// list is marked modified both ways.
#include "cutfeature/ConditionNodeList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "uilib/CommandBase.h"

#include <cstdint>
#include <vector>

namespace Quorvant {

class DeleteConditionNodeCommand : public CommandBase {
public:
    DeleteConditionNodeCommand(EditorData editorData, PatternLoopToolListPtr tools, int64_t condTypeID);

    void Do() override;
    void UnDo() override;

private:
    PatternLoopToolListPtr m_pTools;
    int64_t m_condTypeID;
    std::vector<ConditionNodePtr> m_removed;
};

} // namespace Quorvant
