#pragma once
// What the window tests of the entity property dialogs share: running a dialog modally with
// the test's work done from inside its event loop, the controls found by template id, and
// clicks sent as the controls send them.
#include "uilib/ApplicationCore.h"
#include "uilib/ui/ColorStatic.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/ResourceModule.h"
#include "utility/ui/tests/AssertsFail.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <initializer_list>

namespace Quorvant::Testing {

class PropDlgWindowTest : public ::testing::Test {
public:
    // The recording controls find a hub of the test's own (not recording).
    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};

    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    // Runs `work` inside the dialog's modal loop; a dialog the work left open is cancelled.
    static int RunModal(wxDialog& dialog, std::function<void()> work)
    {
        dialog.CallAfter([&dialog, work] {
            work();
            if (dialog.IsModal())
                dialog.EndModal(2);
        });
        return dialog.ShowModal();
    }

    template <class T>
    static T* Control(wxWindow* dialog, int id)
    {
        wxWindow* window = DialogBuilder::FindControl(dialog, id);
        EXPECT_NE(window, nullptr) << "no control " << id;
        T* control = dynamic_cast<T*>(window);
        EXPECT_TRUE(!window || control) << "control " << id << " is of another kind";
        return control;
    }

    // Every control of the dialog's table is there, OK (1) and Cancel (2) among them.
    static void ExpectControls(wxWindow* dialog, std::initializer_list<int> ids)
    {
        for (int id : {1, 2})
            EXPECT_NE(DialogBuilder::FindControl(dialog, id), nullptr) << "no button " << id;
        for (int id : ids)
            EXPECT_NE(DialogBuilder::FindControl(dialog, id), nullptr) << "no control " << id;
    }

    static wxString Text(wxWindow* dialog, int id)
    {
        auto* edit = Control<wxTextCtrl>(dialog, id);
        return edit ? edit->GetValue() : wxString("<none>");
    }

    static void Click(wxWindow* dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(DialogBuilder::FindControl(dialog, id));
        dialog->ProcessWindowEvent(click);
    }

    static void ClickRadio(wxWindow* dialog, int id)
    {
        auto* radio = Control<wxRadioButton>(dialog, id);
        if (!radio)
            return;
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->ProcessWindowEvent(event);
    }

    static void Select(wxWindow* dialog, int id, int index)
    {
        if (auto* choice = Control<wxChoice>(dialog, id))
            choice->SetSelection(index);
    }
};

// The colour that the swatch control id of the dialog shows.
inline COLORREF SwatchColor(wxWindow* dialog, int id)
{
    auto* swatch = dynamic_cast<ColorStatic*>(DialogBuilder::FindControl(dialog, id));
    EXPECT_NE(swatch, nullptr) << "no swatch " << id;
    return swatch ? swatch->GetColor() : 0xFFFFFFFF;
}

} // namespace Quorvant::Testing
