/*
 * Keeps a cached form in step with a list of loop tools and turns form events into undoable
 * commands. Display stores the shared objects, and Fill reads the first tool, the rule's tools and
 * the condition types into m_form and hands it to the view. A handler checks its input and passes
 * its change to Run; afterwards it patches its own field of m_form, or refills the form when the
 * tool itself was exchanged. Before Display has given a tool list the handlers return without
 * effect.
 */
#include "cutfeature/editor/PatternLoopToolPropertyPresenter.h"

#include "cutfeature/PatternLoopToolManager.h"
#include "cutfeature/editor/AddConditionNodeCommand.h"
#include "cutfeature/editor/ChangeToolOfPatternLoopCommand.h"
#include "cutfeature/editor/DeleteConditionNodeCommand.h"
#include "cutfeature/editor/DisableToolOnLoopCommand.h"
#include "cutfeature/editor/LoopToolEditText.h"
#include "cutfeature/editor/ModifyConditionNodeCommand.h"
#include "cutfeature/editor/ModifyToolColorCommand.h"
#include "cutfeature/editor/ModifyToolSizeCommand.h"
#include "uilib/CommandManager.h"
#include "utility/DataHelper.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

// Widths no further apart than this count as the same, so with a tool of width 0.2 an entry of
// 0.20005 makes no command, while 0.201 does.
constexpr double kSizeTolerance = 0.0001;

// The category of each grid, in the order of LoopToolForm::Grid.
constexpr tagCondCategoryType kCategories[LoopToolForm::kGridCount] = {COND_CATEGORY_DO_PIERCE,
                                                                       COND_CATEGORY_UN_PIERCE, COND_CATEGORY_CUT};

// A guard that is set for its life.
class Filling {
public:
    explicit Filling(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~Filling() { m_flag = m_old; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

PatternLoopToolPropertyPresenter::PatternLoopToolPropertyPresenter(ILoopToolPropertyView& view) : m_view(view) {}

void PatternLoopToolPropertyPresenter::Display(EditorData const& data, PatternLoopToolListPtr tools,
                                               PatternLoopStartCutListPtr startCuts, LeadAssignmentRulePtr leadRule,
                                               ToolAssignmentRulePtr toolRule, ConditionTypeListPtr conditionTypes)
{
    m_editorData = data;
    m_pTools = std::move(tools);
    m_pStartCuts = std::move(startCuts);
    m_pLeadRule = std::move(leadRule);
    m_pToolRule = std::move(toolRule);
    m_pCondTypes = std::move(conditionTypes);
    Fill();
}

PatternLoopToolPtr PatternLoopToolPropertyPresenter::FirstTool() const
{
    return m_pTools && !m_pTools->empty() ? m_pTools->front() : PatternLoopToolPtr();
}

void PatternLoopToolPropertyPresenter::Fill()
{
    // The guard lives until after ShowForm at the end, so change events the view raises while it
    // sets its controls find m_filling set and make no command.
    Filling guard(m_filling);
    m_form = LoopToolForm();
    PatternLoopToolPtr const first = FirstTool();
    if (first) {
        m_form.noCutting = first->GetIsToolDiabled();
        m_form.size = first->GetToolWidth();
        m_form.colour = first->GetToolColor();
    }
    ToolInstanceListPtr const instances = m_pToolRule ? m_pToolRule->GetToolInstanceList() : ToolInstanceListPtr();
    if (instances) {
        for (ToolInstancePtr const& instance : *instances) {
            if (!instance)
                continue;
            // Matched by name, and the index is taken before the push, so it counts form entries
            // and not rule instances. With instances A, null, B and a first tool named B, the null
            // is skipped and selectedTool becomes 1. Of several instances with that name the last
            // one wins.
            if (first && instance->GetToolName() == first->GetToolName())
                m_form.selectedTool = static_cast<int>(m_form.tools.size());
            m_form.tools.push_back({instance->GetToolName(), instance->GetID()});
        }
        if (m_form.selectedTool < 0 && !m_form.tools.empty())
            m_form.selectedTool = 0;
    }
    ConditionNodeListPtr const nodes = first ? first->GetCondNodeList() : ConditionNodeListPtr();
    for (int grid = 0; grid < LoopToolForm::kGridCount; ++grid) {
        ConditionTypeListPtr const types = m_pCondTypes ? m_pCondTypes->GetCondTypeList(kCategories[grid]) : ConditionTypeListPtr();
        if (!types)
            continue;
        for (ConditionTypePtr const& type : *types) {
            if (!type)
                continue;
            LoopToolForm::ConditionRow row;
            row.condTypeID = type->GetID();
            row.name = type->GetCondName();
            // Rows come from the condition types, not from the tool's nodes: a type the first tool
            // lacks still gets a row, unchecked.
            ConditionNodePtr const node = nodes ? nodes->GetByCondTypeID(type->GetID()) : ConditionNodePtr();
            row.checked = static_cast<bool>(node);
            // An unchecked row shows the default of its data type, and that shown text is what
            // OnCheckChanged builds the new nodes from.
            row.value = node ? PatternLoopToolManager::GetConditionValue_4_display(node, m_pCondTypes)
                             : DataHelper::GetDefaultValue_4_display(type->GetCondDataType());
            m_form.grids[grid].push_back(std::move(row));
        }
    }
    m_view.ShowForm(m_form);
}

template <class Command, class... Args>
void PatternLoopToolPropertyPresenter::Run(Args&&... args)
{
    // The command gets the whole tool list, not just the first tool the form shows. It is run here
    // before it is filed, so AddCommand receives a command already done.
    auto command = boost::make_shared<Command>(m_editorData, m_pTools, std::forward<Args>(args)...);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

void PatternLoopToolPropertyPresenter::OnNoCutting(bool checked)
{
    if (m_filling || !FirstTool())
        return;
    Run<DisableToolOnLoopCommand>(checked);
    m_form.noCutting = checked;
    m_view.RepaintRelativeView();
}

void PatternLoopToolPropertyPresenter::OnToolChosen(int entry)
{
    if (m_filling || !FirstTool() || entry < 0 || entry >= static_cast<int>(m_form.tools.size()))
        return;
    ToolInstanceListPtr const instances = m_pToolRule ? m_pToolRule->GetToolInstanceList() : ToolInstanceListPtr();
    // Looked up by the id kept at the last Fill, as an index into the rule's list would be off by
    // one after each null instance that Fill skipped.
    ToolInstancePtr const instance = instances ? instances->GetToolByID(m_form.tools[entry].id) : ToolInstancePtr();
    // An entry whose tool the rule no longer holds changes nothing.
    if (!instance)
        return;
    Run<ChangeToolOfPatternLoopCommand>(instance, m_pStartCuts, m_pLeadRule);
    // Size, colour, condition rows and the selected entry are all read from the tool, so the form
    // is rebuilt instead of patched field by field.
    Fill();
    m_view.RepaintRelativeView();
}

void PatternLoopToolPropertyPresenter::OnColour(COLORREF colour)
{
    PatternLoopToolPtr const first = FirstTool();
    if (m_filling || !first || colour == first->GetToolColor())
        return;
    Run<ModifyToolColorCommand>(colour);
    m_form.colour = colour;
}

void PatternLoopToolPropertyPresenter::OnSizeEntered(double size)
{
    PatternLoopToolPtr const first = FirstTool();
    // The finite test is needed on its own: a NaN fails both size < 0.0 and the tolerance
    // comparison and would reach the command. Zero is accepted, unless the present width is
    // already within the tolerance of it.
    if (m_filling || !first || !std::isfinite(size) || size < 0.0 ||
        std::fabs(first->GetToolWidth() - size) <= kSizeTolerance)
        return;
    Run<ModifyToolSizeCommand>(size);
    m_form.size = size;
}

LoopToolForm::ConditionRow const* PatternLoopToolPropertyPresenter::Row(LoopToolForm::Grid grid, int row) const
{
    if (grid < 0 || grid >= LoopToolForm::kGridCount)
        return nullptr;
    auto const& rows = m_form.grids[grid];
    return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[row] : nullptr;
}

ConditionTypePtr PatternLoopToolPropertyPresenter::TypeOf(LoopToolForm::ConditionRow const& row) const
{
    return m_pCondTypes ? m_pCondTypes->GetItemByID(row.condTypeID) : ConditionTypePtr();
}

void PatternLoopToolPropertyPresenter::OnCheckChanged(LoopToolForm::Grid grid, int row, bool checked)
{
    LoopToolForm::ConditionRow const* const shown = Row(grid, row);
    if (m_filling || !shown || !m_pTools)
        return;
    if (checked) {
        std::vector<ConditionNodePtr> nodes;
        // Each tool gets a node from its own call, in list order; three tools give three nodes of
        // the row's type and shown value.
        for (size_t i = 0; i < m_pTools->size(); ++i)
            nodes.push_back(PatternLoopToolManager::BuildCondNode(m_pCondTypes, shown->condTypeID, shown->value));
        Run<AddConditionNodeCommand>(std::move(nodes));
    } else {
        Run<DeleteConditionNodeCommand>(shown->condTypeID);
    }
    m_form.grids[grid][row].checked = checked;
}

PatternLoopToolPropertyPresenter::CellEditor PatternLoopToolPropertyPresenter::EditorFor(LoopToolForm::Grid grid,
                                                                                       int row) const
{
    LoopToolForm::ConditionRow const* const shown = Row(grid, row);
    PatternLoopToolPtr const first = FirstTool();
    ConditionNodeListPtr const nodes = first ? first->GetCondNodeList() : ConditionNodeListPtr();
    ConditionTypePtr const type = shown ? TypeOf(*shown) : ConditionTypePtr();
    // A null row leaves type null, so the first test also protects the use of shown. A cell gets
    // an editor just when the first tool holds a node of its type.
    if (!type || !nodes || !nodes->GetByCondTypeID(shown->condTypeID))
        return {};
    switch (type->GetCondDataType()) {
    case BDT_STRING: return {TextEditor, {}};
    case BDT_INT: return {IntegerEditor, {}};
    case BDT_DOUBLE: return {FloatEditor, {}};
    case BDT_BOOL: return {BooleanEditor, {LoopToolEditText::Yes(), LoopToolEditText::No()}};
    }
    return {};
}

void PatternLoopToolPropertyPresenter::OnEditEnded(LoopToolForm::Grid grid, int row,
                                                   std::optional<std::string> const& text)
{
    LoopToolForm::ConditionRow const* const shown = Row(grid, row);
    PatternLoopToolPtr const first = FirstTool();
    if (m_filling || !text || !shown || !first || !first->GetCondNodeList())
        return;
    ConditionNodePtr const node = first->GetCondNodeList()->GetByCondTypeID(shown->condTypeID);
    ConditionTypePtr const type = TypeOf(*shown);
    if (!node || !type || *text == node->GetCondVal())
        return;
    Run<ModifyConditionNodeCommand>(shown->condTypeID, DataHelper::DisplayVal_2_realVal(*text, type->GetCondDataType()));
    // Read back from the node after the command ran, so the cell shows the stored value as Fill
    // would show it, not the raw typed text.
    m_form.grids[grid][row].value = PatternLoopToolManager::GetConditionValue_4_display(node, m_pCondTypes);
}

} // namespace Quorvant
