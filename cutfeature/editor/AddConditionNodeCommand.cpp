/*
 * Gives each selected tool the condition node at the same index and takes it away again on undo.
 * Tools and nodes are parallel lists, so index i must mean the same loop in both.
 */
#include "cutfeature/editor/AddConditionNodeCommand.h"

#include "cutfeature/editor/LoopToolCommandRange.h"
#include "cutfeature/editor/LoopToolEditText.h"

namespace Quorvant {

AddConditionNodeCommand::AddConditionNodeCommand(EditorData editorData, PatternLoopToolListPtr tools,
                                                 std::vector<ConditionNodePtr> nodes)
    : CommandBase(LoopToolEditText::TranslateString(LoopToolEditText::AddConditionName), std::move(editorData)),
      m_pTools(std::move(tools)), m_nodes(std::move(nodes))
{
}

void AddConditionNodeCommand::Do()
{
    size_t const count =
        LoopToolCommandRange::Common(m_pTools ? m_pTools->size() : 0, m_nodes.size(), GetCommandName());
    for (size_t i = 0; i < count; ++i) {
        PatternLoopToolPtr const& tool = (*m_pTools)[i];
        ConditionNodeListPtr const list = tool ? tool->GetCondNodeList() : ConditionNodeListPtr();
        if (!list || !m_nodes[i])
            continue;
        // A node of the same type already in the list wins, and node i is then left out.
        if (!list->GetByCondTypeID(m_nodes[i]->GetCondTypeID()))
            list->push_back(m_nodes[i]);
        // Reached even when nothing was appended, so a tool that kept its own node is marked
        // modified too.
        list->SetModified(1);
    }
}

void AddConditionNodeCommand::UnDo()
{
    // Same bound as in Do, taken with a plain minimum so that undo does not write the warning
    // about unequal lengths again.
    size_t const count = std::min(m_pTools ? m_pTools->size() : 0, m_nodes.size());
    for (size_t i = 0; i < count; ++i) {
        PatternLoopToolPtr const& tool = (*m_pTools)[i];
        ConditionNodeListPtr const list = tool ? tool->GetCondNodeList() : ConditionNodeListPtr();
        if (!list || !m_nodes[i])
            continue;
        list->RemoveCondNode(m_nodes[i]);
        list->SetModified(1);
    }
}

} // namespace Quorvant
