#pragma once
// What the window tests of the data center and its dialogs share: the resource module, wx
// asserts as failures, a fixture data-center tree in memory, the controls' own events sent
// as a user's clicks send them, and a modal dialog run with work done inside its loop.
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ResourceModule.h"
#include "testsupport/TestPaths.h"

#include <boost/make_shared.hpp>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace Quorvant::Testing {

// The program's recording hub, not recording, for the life of the object.
struct ProgramCore {
    ApplicationCore core;
    ScopedApplicationCore scope{&core};
};

class DataUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }

    ProgramCore m_core;
};

inline FolderNodePtr Folder(int64_t id, int64_t parent, const std::string& name)
{
    auto folder = boost::make_shared<FolderNode>(parent, name, boost::make_shared<DataCenterItemList>(), 10, 20);
    folder->SetID(id);
    return folder;
}

inline FolderNodePtr AddFolder(const FolderNodePtr& parent, int64_t id, const std::string& name)
{
    auto folder = Folder(id, parent->GetID(), name);
    folder->SetItemPath(parent->GetFullPath());
    parent->GetSubItemList()->push_back(folder);
    return folder;
}

inline DataItemPtr AddData(const FolderNodePtr& parent, int64_t id, const std::string& name,
                           DATANODE_TYPE type = DATANODE_PART)
{
    auto item = boost::make_shared<DataItem>(id + 1000, parent->GetID(), type, name, 30, 40);
    item->SetID(id);
    parent->GetSubItemList()->push_back(item);
    return item;
}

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

inline void SetText(wxWindow* window, int id, const wxString& text)
{
    auto* box = Control<wxTextCtrl>(window, id);
    ASSERT_NE(box, nullptr) << id;
    box->ChangeValue(text);
}

// Shows the dialog modally, runs the work inside its loop, and returns how it ended (0 when
// the work left it open).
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
