#pragma once
// What the machine library's window tests share: the resource module, a test frame that hosts
// a page, cell edits through the grid's own editor and menu commands through the popup seam;
// beside them the UI library's window-test support (a modal dialog answered once it is up).
#include "uilib/ui/QvListCtrl.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "machinelib/ui/MacLibUiHooks.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MessageSink.h"
#include "utility/ResourceModule.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Quorvant::Testing {

class MacLibUiTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ResourceModule::Load(BinDir().string())) << ResourceModule::LastError(); }

    MacLibUiTest() : m_sink(std::make_shared<HeadlessMessageSink>()), m_sinkScope(m_sink)
    {
        m_sink->SetEchoToStderr(false);
        m_frame = new wxFrame(nullptr, wxID_ANY, "machine library test", wxDefaultPosition, wxSize(900, 700));
        m_frame->Show();
    }
    ~MacLibUiTest() override
    {
        MacLibUiHooks::SetPopupChooser(nullptr);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Shows the page in the frame, initialised.
    template <class Page>
    Page* Host(Page* page)
    {
        EXPECT_TRUE(page->Create(m_frame));
        page->InitDialog();
        page->SetSize(m_frame->GetClientSize());
        page->Show();
        Settle();
        return page;
    }

    static void Settle(int ms = 50)
    {
        for (int waited = 0; waited < ms; waited += 10) {
            wxYield();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Edits a cell through its editor: the text typed, then the edit ended (as Escape ends it
    // with cancel).
    static void EditCell(QvListCtrl* grid, int row, int column, const wxString& text, bool cancel = false)
    {
        grid->SetGridCursor(grid->RowOfItem(row), column);
        grid->EnableCellEditControl();
        ASSERT_TRUE(grid->IsCellEditControlEnabled());
        wxGridCellEditor* editor = grid->GetCellEditor(grid->RowOfItem(row), column);
        wxControl* control = editor->GetControl();
        if (auto* combo = dynamic_cast<wxComboBox*>(control))
            combo->SetValue(text);
        else if (auto* textCtrl = dynamic_cast<wxTextCtrl*>(control))
            textCtrl->SetValue(text);
        if (cancel) {
            // What the editor does on Escape.
            editor->Reset();
            grid->DisableCellEditControl();
        } else {
            grid->DisableCellEditControl();
        }
        editor->DecRef();
        EXPECT_FALSE(grid->IsCellEditControlEnabled());
    }

    // A right click on the grid below its last row, with the menu answering the command.
    static int RightClickBelowRows(QvListCtrl* grid, int command)
    {
        int shown = 0;
        MacLibUiHooks::SetPopupChooser([&](wxWindow*, wxMenu& menu) {
            ++shown;
            EXPECT_TRUE(menu.FindItem(command) || command == wxID_NONE);
            return command;
        });
        wxWindow* window = grid->GetGridWindow();
        const int y = grid->GetNumberRows() * grid->GetDefaultRowSize() + 10;
        wxMouseEvent up(wxEVT_RIGHT_UP);
        up.SetPosition(wxPoint(20, y));
        up.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(up);
        MacLibUiHooks::SetPopupChooser(nullptr);
        return shown;
    }

    // Selects exactly the item as a click does (-1: none).
    static void Mark(QvListCtrl* grid, int item)
    {
        grid->ClearSelection();
        if (item >= 0) {
            grid->SetGridCursor(grid->RowOfItem(item), 1);
            grid->SelectRow(item, true);
        }
    }

    static std::vector<wxString> Column(QvListCtrl* grid, int column)
    {
        std::vector<wxString> texts;
        for (int item = 0; item < grid->GetItemCount(); ++item)
            texts.push_back(grid->GetItemText(item, column));
        return texts;
    }

    // Presses a button of a dialog as a click does.
    static void Press(wxWindow* dialog, int id)
    {
        wxWindow* button = dialog->FindWindow(id);
        ASSERT_TRUE(button);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    std::shared_ptr<HeadlessMessageSink> m_sink;
    ScopedMessageSink m_sinkScope;
    wxFrame* m_frame = nullptr;
};

} // namespace Quorvant::Testing
