/*
 * Do takes the node of one condition type out of each selected tool's list and keeps it in
 * m_removed; UnDo walks the tools and m_removed in step to put the nodes back. The two depend on
 * m_removed having one entry per tool, in tool order, so the tool list must keep its order between
 * the calls.
 */
#include "cutfeature/editor/DeleteConditionNodeCommand.h"

#include "cutfeature/editor/LoopToolEditText.h"

namespace Quorvant {

DeleteConditionNodeCommand::DeleteConditionNodeCommand(EditorData editorData, PatternLoopToolListPtr tools,
                                                       int64_t condTypeID)
    : CommandBase(LoopToolEditText::TranslateString(LoopToolEditText::DeleteConditionName), std::move(editorData)),
      m_pTools(std::move(tools)), m_condTypeID(condTypeID)
{
}

void DeleteConditionNodeCommand::Do()
{
    // Starting afresh keeps entry i matched to tool i when Do runs again after an UnDo.
    m_removed.clear();
    if (!m_pTools)
        return;
    for (PatternLoopToolPtr const& tool : *m_pTools) {
        ConditionNodeListPtr const list = tool ? tool->GetCondNodeList() : ConditionNodeListPtr();
        ConditionNodePtr const node = list ? list->GetByCondTypeID(m_condTypeID) : ConditionNodePtr();
        // Pushed before the skip for a missing list, so every tool takes up a slot: with tool 0
        // lacking a list, the node of tool 1 is still entry 1, where UnDo looks for it.
        m_removed.push_back(node);
        if (!list)
            continue;
        if (node)
            list->RemoveCondNode(node);
        list->SetModified(1);
    }
}

void DeleteConditionNodeCommand::UnDo()
{
    if (!m_pTools)
        return;
    for (size_t i = 0; i < m_removed.size() && i < m_pTools->size(); ++i) {
        PatternLoopToolPtr const& tool = (*m_pTools)[i];
        ConditionNodeListPtr const list = tool ? tool->GetCondNodeList() : ConditionNodeListPtr();
        if (!list)
            continue;
        if (m_removed[i])
            list->push_back(m_removed[i]);
        list->SetModified(1);
    }
}

} // namespace Quorvant
