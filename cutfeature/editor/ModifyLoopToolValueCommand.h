#pragma once
// One value set on every tool of a list (internal to the deliverable): the old values kept by
// index at Do, put back by UnDo; each tool marked modified both ways. Field gives the value's
// type, its getter and setter and the command's name id. Nothing else is touched: leads and
// start-cut caches stay as they are.
#include "cutfeature/PatternLoopToolList.h"
#include "cutfeature/editor/LoopToolEditText.h"
#include "uilib/CommandBase.h"

#include <vector>

namespace Quorvant {

template <class Field>
class ModifyLoopToolValueCommand : public CommandBase {
public:
    using Value = typename Field::Value;

    ModifyLoopToolValueCommand(EditorData editorData, PatternLoopToolListPtr tools, Value value)
        : CommandBase(LoopToolEditText::TranslateString(Field::NameId), std::move(editorData)),
          m_pTools(std::move(tools)), m_value(value)
    {
    }

    void Do() override
    {
        m_oldValues.clear();
        if (!m_pTools)
            return;
        for (PatternLoopToolPtr const& tool : *m_pTools) {
            m_oldValues.push_back(tool ? Field::Get(*tool) : Value());
            if (!tool)
                continue;
            Field::Set(*tool, m_value);
            tool->SetModified(1);
        }
    }

    void UnDo() override
    {
        if (!m_pTools)
            return;
        for (size_t i = 0; i < m_oldValues.size() && i < m_pTools->size(); ++i) {
            PatternLoopToolPtr const& tool = (*m_pTools)[i];
            if (!tool)
                continue;
            Field::Set(*tool, m_oldValues[i]);
            tool->SetModified(1);
        }
    }

private:
    PatternLoopToolListPtr m_pTools;
    Value m_value;
    std::vector<Value> m_oldValues;
};

} // namespace Quorvant
