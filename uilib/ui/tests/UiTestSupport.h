#pragma once
// What the window tests of the UI library share: a recording hub of their own, the events it
// holds as readable lines, and real input under Xvfb (no window manager: the pointer is kept
// over the window that is to receive the keys).
#include "uilib/ApplicationCore.h"
#include "uilib/CommandList.h"
#include "uilib/CommandManager.h"
#include "uitest/TestCaseEvents.h"
#include "uitest/tests/WarningCapture.h"
#include "testsupport/UiEvents.h"
#include "utility/ResourceModule.h"

#include <boost/pointer_cast.hpp>
#include <wx/string.h> // before AssertsFail.h, which needs it
#include "utility/ui/tests/AssertsFail.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Quorvant::Testing {

// Runs the event loop until the condition holds (at most three seconds).
inline bool YieldUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        wxYield();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    wxYield();
    return done();
}

// Lets queued events and calls run for the given time (a pause that a test needs: past a
// double-click time, a timer's interval).
inline void Settle(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    wxYield();
}

// Answers the next modal dialog of type D that comes up while `action` runs; false when none
// came up. The search ends with the action, or when none came up within about 3 s, so that no
// poll outlives it or keeps the event loop from going idle. An answer that leaves the dialog
// open fails the test and cancels the dialog, so that the action never waits on it.
template <class D>
bool AnswerModal(const std::function<void()>& action, const std::function<void(D&)>& answer)
{
    struct State {
        bool answered = false;
        bool over = false;
        int triesLeft = 300; // every 10 ms: about 3 s for the dialog to come up
        std::function<void(D&)> answer;
        std::function<void()> poll;
    };
    auto state = std::make_shared<State>();
    state->answer = answer;
    const std::weak_ptr<State> weak = state;
    state->poll = [weak] {
        const std::shared_ptr<State> s = weak.lock();
        if (!s || s->over)
            return;
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<D*>(w);
            if (dialog && dialog->IsModal()) {
                s->answered = true;
                const wxWeakRef<D> alive(dialog);
                s->answer(*dialog);
                if (alive && alive->IsModal()) {
                    ADD_FAILURE() << "the answer left the modal dialog open";
                    alive->EndModal(wxID_CANCEL);
                }
                return;
            }
        }
        if (--s->triesLeft <= 0)
            return;
        wxMilliSleep(10);
        wxTheApp->CallAfter(s->poll);
    };
    wxTheApp->CallAfter(state->poll);
    action();
    state->over = true;
    return state->answered;
}

// Lets what the last requests caused arrive and run: until nothing is left, at most 150 ms.
inline void Settle()
{
    DrainEvents(std::chrono::milliseconds(150));
}

// A hub of the test's own, in recording mode, for the life of the object.
class RecordingHub {
public:
    RecordingHub() : m_scope(&m_core) { m_core.SetAppRunningMode(APP_RUNNING_RECORDING); }

    ApplicationCore& Core() { return m_core; }
    void SetMode(AppRunningMode mode) { m_core.SetAppRunningMode(mode); }
    const TestCaseEventList& Events() const { return *m_core.GetTestCase()->GetTestCaseEvents(); }
    void Clear() { m_core.GetTestCase()->GetTestCaseEvents_FW()->clear(); }

    // The events as lines "<Kind> <fields> | <comment>".
    std::vector<std::string> Lines() const;

private:
    ApplicationCore m_core;
    ScopedApplicationCore m_scope;
};

inline std::string Line(const ITestCaseEvent& event)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (auto* e = dynamic_cast<const VerifyControlOnDialogEvent*>(&event))
        out << "Verify " << e->GetDialogTemplateID() << " " << e->GetControlID();
    else if (auto* e = dynamic_cast<const ClickButtonOnDialogEvent*>(&event))
        out << "ClickButton " << e->GetDialogTemplateID() << " " << e->GetButtonID();
    else if (auto* e = dynamic_cast<const ClickCheckBoxOnDialogEvent*>(&event))
        out << "ClickCheckBox " << e->GetDialogTemplateID() << " " << e->GetCheckBoxID();
    else if (auto* e = dynamic_cast<const ClickRadioButtonOnDialogEvent*>(&event))
        out << "ClickRadioButton " << e->GetDialogTemplateID() << " " << e->GetRadioButtonID();
    else if (auto* e = dynamic_cast<const ClickColorButtonOnDialogEvent*>(&event))
        out << "ClickColorButton " << e->GetDialogTemplateID() << " " << e->GetButtonID() << " 0x" << std::hex
            << e->GetColor() << std::dec;
    else if (auto* e = dynamic_cast<const SelectComboBoxItemOnDialogEvent*>(&event))
        out << "SelectComboBoxItem " << e->GetDialogTemplateID() << " " << e->GetComboBoxID() << " " << e->GetIndex();
    else if (auto* e = dynamic_cast<const SelectListBoxItemOnDialogEvent*>(&event))
        out << "SelectListBoxItem " << e->GetDialogTemplateID() << " " << e->GetListBoxID() << " " << e->GetIndex();
    else if (auto* e = dynamic_cast<const SelectTabCtrlTabOnDialogEvent*>(&event))
        out << "SelectTabCtrlTab " << e->GetDialogTemplateID() << " " << e->GetTabCtrlID() << " " << e->GetIndex();
    else if (auto* e = dynamic_cast<const ModifyEditBoxContentOnDialogEvent*>(&event))
        out << "ModifyEditBoxContent " << e->GetDialogTemplateID() << " " << e->GetEditBoxID() << " \"" << e->GetContent()
            << "\"";
    else if (auto* e = dynamic_cast<const ClickButtonOnMessageBoxEvent*>(&event))
        out << "ClickButtonOnMessageBox " << e->GetButtonID();
    else if (auto* e = dynamic_cast<const ClickButtonOnRibbonEvent*>(&event))
        out << "ClickButtonOnRibbon " << e->GetButtonID();
    else if (auto* e = dynamic_cast<const PropertyChangedOfPropertyGridOnPanelEvent*>(&event))
        out << "PropertyChanged " << e->GetDockPanelID() << " " << e->GetPropertyGridID() << " " << e->GetGroupName()
            << " " << e->GetPropertyName() << " " << static_cast<int>(e->GetBasicDataType()) << " \""
            << e->GetPropertyValue() << "\"";
    else
        out << "Event " << static_cast<int>(event.GetType());
    out << " | " << event.GetComment();
    return out.str();
}

inline std::vector<std::string> RecordingHub::Lines() const
{
    std::vector<std::string> lines;
    for (const auto& event : Events())
        lines.push_back(Line(*event));
    return lines;
}

// Shows a top-level window, raises it, and waits until it is on screen.
inline bool ShowAndWait(wxTopLevelWindow* window)
{
    window->Show();
    window->Raise();
    return YieldUntil([window] { return window->IsShownOnScreen(); }) && (Settle(), true);
}

// Real input through the X server. Each step waits until what it caused has arrived and run.
class Input {
public:
    // Moves the pointer to the window's centre (or a client point) and clicks.
    void ClickOn(wxWindow* window, int button = wxMOUSE_BTN_LEFT)
    {
        PointAt(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
        BeforePress();
        m_sim.MouseClick(button);
        Step(150);
    }
    void PointAt(wxWindow* window, const wxPoint& client)
    {
        m_sim.MouseMove(window->ClientToScreen(client));
        Step(60);
    }
    void ClickAt(wxWindow* window, const wxPoint& client)
    {
        PointAt(window, client);
        BeforePress();
        m_sim.MouseClick();
        Step(150);
    }
    void DoubleClickAt(wxWindow* window, const wxPoint& client)
    {
        PointAt(window, client);
        BeforePress();
        m_sim.MouseDblClick();
        Step(150);
    }
    // Gives the window the focus, with the pointer over its top-level window.
    void Focus(wxWindow* window)
    {
        wxWindow* top = wxGetTopLevelParent(window);
        m_sim.MouseMove(top->ClientToScreen(wxPoint(5, 5)));
        Step(60);
        window->SetFocus();
        YieldUntil([window] { return wxWindow::FindFocus() == window; }, 1000);
    }
    void Type(const char* text)
    {
        m_sim.Text(text);
        Step(150);
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        m_sim.Char(key, modifiers);
        Step(150);
    }
    bool Select(const wxString& text)
    {
        const bool done = m_sim.Select(text);
        Step(150);
        return done;
    }
    wxUIActionSimulator& Sim() { return m_sim; }

private:
    // Waits for the step's effects, at most the fixed pause that the step used to take.
    static void Step(int paced) { DrainEvents(std::chrono::milliseconds(paced)); }

    wxUIActionSimulator m_sim;
};

// A toolkit text as UTF-8.
inline std::string Str(const wxString& s)
{
    return s.utf8_string();
}

inline std::string ErrorText(int code)
{
    return WarningText(std::to_string(code));
}

// The text of a string id in the resource module.
inline std::string ResourceText(int id)
{
    std::string text;
    ResourceModule::LoadString(id, text);
    return text;
}

// How many commands of the view are on the undo and the redo list.
inline size_t CommandsOf(ViewKey key)
{
    CommandManager* commands = CommandManager::GetInstance();
    return commands->GetUndoCommands()->GetCommandByView(key)->size() +
           commands->GetRedoCommands()->GetCommandByView(key)->size();
}

} // namespace Quorvant::Testing
