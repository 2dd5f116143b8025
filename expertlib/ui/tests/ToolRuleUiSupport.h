#pragma once
// What the window tests of the tool and NC rule pages share: the machine library's test frame
// and grid helpers (cell edits through the grid's own editor, modal dialogs answered once they
// are up), wx asserts as failures, a tool rule of three tools with size rules and a drawing
// map, and the clicks that the grid lists forward to their parent.
#include "machinelib/ui/tests/MacLibUiFixture.h"

#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/QvMessageEvent.h"

#include <wx/string.h> // before AssertsFail.h, which needs it
#include "utility/ui/tests/AssertsFail.h"

#include <wx/radiobut.h>

namespace Quorvant::Testing {

class ToolRuleUiTest : public MacLibUiTest {
protected:
    static void SetUpTestSuite()
    {
        MacLibUiTest::SetUpTestSuite();
        FailOnWxAsserts();
    }

    ToolRuleUiTest()
    {
        for (const char* name : {"Plasma", "Laser", "Spare"})
            m_tools->push_back(ToolInstancePtr(new ToolInstance(name, TOOL_TYPE_DEFAULT, 0.2, 255,
                                                                ConditionValueInfoListPtr(new ConditionValueInfoList),
                                                                CUT_OFFSET_AUTO)));
        m_inner->push_back(SizeRule(true, 50, 50, Tool(0)));
        m_outer->push_back(SizeRule(false, 100, 100, Tool(1)));
        m_rule.reset(new ToolAssignmentRule(m_tools, Tool(1), m_outer, Tool(0), m_inner, DXF_MAP_NONE,
                                            DxfLayerToolMapPtr(new DxfLayerToolMap)));
        m_condTypes->push_back(ConditionTypePtr(new ConditionType("Power", COND_CATEGORY_CUT, BDT_INT, "")));
        m_condTypes->push_back(ConditionTypePtr(new ConditionType("Gas", COND_CATEGORY_CUT, BDT_BOOL, "")));
        m_condTypes->push_back(ConditionTypePtr(new ConditionType("Speed", COND_CATEGORY_CUT, BDT_DOUBLE, "")));
        Clear();
    }

    static MapOfPatternLoopAndToolPtr SizeRule(bool inner, double w, double h, ToolInstancePtr tool)
    {
        return MapOfPatternLoopAndToolPtr(new MapOfPatternLoopAndTool(inner, w, h, std::move(tool)));
    }
    ToolInstancePtr Tool(size_t i) const { return m_tools->at(i); }
    // Clears every flag, as the loader leaves them.
    void Clear()
    {
        m_rule->SetModified(0);
        for (auto* list : {static_cast<QvData*>(m_tools.get()), static_cast<QvData*>(m_inner.get()),
                           static_cast<QvData*>(m_outer.get())})
            list->SetModified(0);
        for (const auto& tool : *m_tools)
            tool->SetModified(0);
        for (const auto& rules : {m_inner, m_outer})
            for (const auto& rule : *rules)
                rule->SetModified(0);
    }

    // What the grid does for a click on a cell when it forwards clicks: a check-box click
    // toggles the box first.
    static void ForwardedClick(QvListCtrl* list, int item, int column)
    {
        if (column == 0 && list->HasCheckBoxes())
            list->SetCheck(item, !list->GetCheck(item));
        QvMessageEvent click(GridListMessage::ItemClick, item, column);
        click.SetEventObject(list);
        list->GetParent()->GetEventHandler()->ProcessEvent(click);
    }
    // The editor the list's parent gives a dynamic cell.
    static CellEditorData AskEditor(QvListCtrl* list, int item, int column)
    {
        CellEditorData data;
        data.list = list;
        data.row = item;
        data.column = column;
        QvMessageEvent request(GridListMessage::CellEditorRequest, reinterpret_cast<QvMessageEvent::Param>(&data), 0);
        request.SetEventObject(list);
        list->GetParent()->GetEventHandler()->ProcessEvent(request);
        return data;
    }
    static void ClickRadio(wxWindow* dialog, int id)
    {
        auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
        ASSERT_TRUE(radio);
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(event);
    }

    ToolInstanceListPtr m_tools{new ToolInstanceList};
    MapsOfPatternLoopAndToolPtr m_inner{new MapsOfPatternLoopAndTool};
    MapsOfPatternLoopAndToolPtr m_outer{new MapsOfPatternLoopAndTool};
    ToolAssignmentRulePtr m_rule;
    ConditionTypeListPtr m_condTypes{new ConditionTypeList};
};

} // namespace Quorvant::Testing
