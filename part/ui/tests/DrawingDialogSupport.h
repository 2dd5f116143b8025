#pragma once
// Window tests of the drawing file dialogs: picking a file of the list as a click does.
#include "uilib/ui/QvPreviewFileDialog.h"

#include <gtest/gtest.h>
#include <wx/filectrl.h>
#include <wx/generic/filectrlg.h>

namespace Quorvant::Testing {

// Selects the one file of the list by name, as a click does.
inline void SelectAlone(QvPreviewFileDialog& dialog, wxString const& name)
{
    wxFileListCtrl* list = dialog.GetFileCtrl()->GetFileList();
    for (long item = 0; item < list->GetItemCount(); ++item)
        list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
    long const item = list->FindItem(-1, name);
    ASSERT_GE(item, 0) << name;
    list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

} // namespace Quorvant::Testing
