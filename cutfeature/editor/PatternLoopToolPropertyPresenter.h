#pragma once
// The logic of the tool form (wx-free). Display keeps the editor data, tools, start cuts,
// rules and condition types and fills the form from the first tool; filling makes no
// command. Each event of the form builds its command with the kept editor data and tools,
// runs it and adds it to the command list:
//  - the "No Cutting" switch: DisableToolOnLoopCommand, and the view repainted;
//  - a tool chosen: ChangeToolOfPatternLoopCommand with the rule's tool of the entry's id
//    (none when the rule no longer knows the id), then the form refilled and the view
//    repainted;
//  - a colour that differs from the first tool's: ModifyToolColorCommand;
//  - Enter in the size box with a size more than 0.0001 from the first tool's width:
//    ModifyToolSizeCommand;
//  - a grid row checked: a node per tool of the row's shown value, AddConditionNodeCommand;
//    unchecked: DeleteConditionNodeCommand;
//  - a cell edit ended with a text that differs from the first tool's stored value:
//    ModifyConditionNodeCommand with the stored form of the text.
// An undo does not refill the form (the tool action hides the panel instead).
#include "cutfeature/PatternLoopStartCutList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "cutfeature/editor/ILoopToolPropertyView.h"
#include "cutfeature/editor/LoopToolForm.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"
#include "uilib/EditorData.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvant {

class PatternLoopToolPropertyPresenter {
public:
    // What the grid's editor request (33788) is answered with for a cell.
    enum EditorKind { NoEditor = 0, TextEditor = 1, IntegerEditor = 2, FloatEditor = 3, BooleanEditor = 4 };
    struct CellEditor {
        EditorKind kind = NoEditor;
        std::vector<std::string> choices; // "Yes" and "No" for a boolean
    };

    explicit PatternLoopToolPropertyPresenter(ILoopToolPropertyView& view);

    void Display(EditorData const& data, PatternLoopToolListPtr tools, PatternLoopStartCutListPtr startCuts,
                 LeadAssignmentRulePtr leadRule, ToolAssignmentRulePtr toolRule, ConditionTypeListPtr conditionTypes);
    LoopToolForm const& GetForm() const { return m_form; }
    EditorData const& GetEditorData() const { return m_editorData; }

    void OnNoCutting(bool checked);
    void OnToolChosen(int entry);
    void OnColour(COLORREF colour);
    // Enter in the size box.
    void OnSizeEntered(double size);
    void OnCheckChanged(LoopToolForm::Grid grid, int row, bool checked);
    CellEditor EditorFor(LoopToolForm::Grid grid, int row) const;
    // The end of a cell edit; no text for a cancelled edit.
    void OnEditEnded(LoopToolForm::Grid grid, int row, std::optional<std::string> const& text);

private:
    void Fill();
    PatternLoopToolPtr FirstTool() const;
    ConditionTypePtr TypeOf(LoopToolForm::ConditionRow const& row) const;
    LoopToolForm::ConditionRow const* Row(LoopToolForm::Grid grid, int row) const;
    template <class Command, class... Args>
    void Run(Args&&... args);

    ILoopToolPropertyView& m_view;
    EditorData m_editorData;
    PatternLoopToolListPtr m_pTools;
    PatternLoopStartCutListPtr m_pStartCuts;
    LeadAssignmentRulePtr m_pLeadRule;
    ToolAssignmentRulePtr m_pToolRule;
    ConditionTypeListPtr m_pCondTypes;
    LoopToolForm m_form;
    bool m_filling = false;
};

} // namespace Quorvant
