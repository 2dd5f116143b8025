/*
 * Sets one condition's text on several tools and can put back each tool's own earlier text. The
 * constructor records the old texts, so the command must be built before the nodes change; Do and
 * UnDo then look the nodes up afresh through NodeOf.
 */
#include "cutfeature/editor/ModifyConditionNodeCommand.h"

#include "cutfeature/editor/LoopToolEditText.h"

namespace Quorvant {

ModifyConditionNodeCommand::ModifyConditionNodeCommand(EditorData editorData, PatternLoopToolListPtr tools,
                                                       int64_t condTypeID, std::string value)
    : CommandBase(LoopToolEditText::TranslateString(LoopToolEditText::ModifyConditionName), std::move(editorData)),
      m_pTools(std::move(tools)), m_condTypeID(condTypeID), m_value(std::move(value))
{
    if (!m_pTools)
        return;
    for (PatternLoopToolPtr const& tool : *m_pTools) {
        // Only tools that have the node get an entry. Should an id occur twice, emplace keeps the
        // first text.
        if (ConditionNodePtr const node = NodeOf(tool))
            m_oldValues.emplace(tool->GetID(), node->GetCondVal());
    }
}

ConditionNodePtr ModifyConditionNodeCommand::NodeOf(PatternLoopToolPtr const& tool) const
{
    ConditionNodeListPtr const list = tool ? tool->GetCondNodeList() : ConditionNodeListPtr();
    return list ? list->GetByCondTypeID(m_condTypeID) : ConditionNodePtr();
}

void ModifyConditionNodeCommand::Do()
{
    if (!m_pTools)
        return;
    for (PatternLoopToolPtr const& tool : *m_pTools) {
        if (ConditionNodePtr const node = NodeOf(tool)) {
            node->SetCondVal(m_value);
            node->SetModified(1);
        }
    }
}

void ModifyConditionNodeCommand::UnDo()
{
    if (!m_pTools)
        return;
    for (PatternLoopToolPtr const& tool : *m_pTools) {
        ConditionNodePtr const node = NodeOf(tool);
        // A null tool has no id to look up, so it is given end() and skipped below, as is a tool
        // with no recorded text.
        auto const old = tool ? m_oldValues.find(tool->GetID()) : m_oldValues.end();
        if (!node || old == m_oldValues.end())
            continue;
        node->SetCondVal(old->second);
        node->SetModified(1);
    }
}

} // namespace Quorvant
