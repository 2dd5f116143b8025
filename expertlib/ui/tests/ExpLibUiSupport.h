#pragma once
// What the expert library's window tests share: the resource module loaded once, wx asserts as
// failures, and the clicks and ticks that a user gives a dialog's controls, sent as the
// controls' own events.
#include "uilib/ApplicationCore.h"
#include "uilib/ui/tests/TranslationFixture.h"
#include "utility/ResourceModule.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageEvent.h"

#include <wx/string.h> // before AssertsFail.h, which needs it
#include "utility/ui/tests/AssertsFail.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>

#include <functional>

namespace Quorvant::Testing {

class ExpLibWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    // The program's recording hub (not recording) and a translation of the texts the tests
    // read, in a workbook of the test's own.
    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
    GermanTexts m_texts{{{"OK", "Gut"}}, {{11011, {"CW", "Uhrzeigersinn"}}, {10550, {"Yes", "Ja"}}}};
};

template <class T>
T* Control(wxWindow* window, int id)
{
    return dynamic_cast<T*>(DialogBuilder::FindControl(window, id));
}

inline void Click(wxWindow* window, int id)
{
    wxWindow* control = DialogBuilder::FindControl(window, id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// Sets the check box as a click does and sends its event.
inline void Tick(wxWindow* window, int id, bool value)
{
    auto* box = Control<wxCheckBox>(window, id);
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(value ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

inline void Choose(wxWindow* window, int id, int index)
{
    auto* choice = Control<wxChoice>(window, id);
    ASSERT_NE(choice, nullptr) << id;
    choice->SetSelection(index);
}

inline void Type(wxWindow* window, int id, const char* text)
{
    auto* box = Control<QvNumberEditBox>(window, id);
    ASSERT_NE(box, nullptr) << id;
    box->ChangeValue(text);
}

// Chooses the entry of a drop-down list or combo box as a user does: the selection and its
// event.
inline void ChooseEntry(wxWindow* window, int id, int index)
{
    wxWindow* control = DialogBuilder::FindControl(window, id);
    auto* items = dynamic_cast<wxItemContainerImmutable*>(control);
    ASSERT_NE(items, nullptr) << id;
    items->SetSelection(index);
    wxCommandEvent event(dynamic_cast<wxComboBox*>(control) ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
    event.SetEventObject(control);
    event.SetInt(index);
    control->GetEventHandler()->ProcessEvent(event);
}

// Types the text and leaves the box, as the user does.
inline void TypeAndLeave(wxWindow* window, int id, const char* text)
{
    Type(window, id, text);
    auto* box = Control<QvNumberEditBox>(window, id);
    wxFocusEvent leave(wxEVT_KILL_FOCUS, id);
    leave.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(leave);
}

// Types the text as keys do (the box reports the typed characters to its page) and stays in
// the box: no focus change reaches it.
inline void TypeAndStay(wxWindow* window, int id, const char* text)
{
    Type(window, id, text);
    auto* box = Control<QvNumberEditBox>(window, id);
    QvMessageEvent typed(UiMessage::NumberEditChanged, 0, 0);
    typed.SetEventObject(box);
    window->GetEventHandler()->ProcessEvent(typed);
}

// Chooses a tab as a user does (the notebook's page events).
inline void ChooseTab(wxWindow* window, int id, int index)
{
    auto* tabs = Control<wxNotebook>(window, id);
    ASSERT_NE(tabs, nullptr) << id;
    tabs->SetSelection(static_cast<size_t>(index));
}

// Shows the dialog modally, runs the work inside its loop, and returns how it ended.
inline int RunModal(wxDialog& dialog, std::function<void()> work)
{
    dialog.CallAfter([&dialog, work] {
        work();
        if (dialog.IsModal())
            dialog.EndModal(0);
    });
    return dialog.ShowModal();
}

} // namespace Quorvant::Testing
