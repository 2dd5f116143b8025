#pragma once
// "Select Folder" (template 30134): the folder tree of the whole data center (tree 1142),
// loaded from the main database when the dialog is made, OK (1), Cancel (2) and "New
// Folder" (3).
//
// New Folder makes a folder under the focused one with the name and comment of FolderInfoDlg
// and stores it at once, in a transaction of its own; it stays stored when the dialog is
// then cancelled. A folder whose write fails is not kept in memory nor shown. OK takes the
// folder when exactly one item is selected; otherwise it warns 20130 and the dialog stays.
#include "basedata/FolderNode.h"
#include "uilib/ui/QVDialog.h"

#include <cstdint>
#include <functional>

namespace Quorvant {

class QvTreeCtrl;

class SelectDataCenterFolderDlg : public QVDialog {
public:
    static constexpr int TemplateId = 30134;
    static constexpr int TreeId = 1142;
    static constexpr int NewFolderButton = 3;
    static constexpr int NotOneSelectedCode = 20130;

    explicit SelectDataCenterFolderDlg(wxWindow* parent);

    bool OnInitDialog() override;
    // The folder selected when the dialog opens; -1 (the default) selects the root.
    void SetInitialFolderNode(int64_t id) { m_initialFolder = id; }
    // The folder taken by OK (an object of the loaded tree); empty until then.
    FolderNodePtr GetSelectFolder() const { return m_selected; }

    QvTreeCtrl* GetTree() const { return m_tree; }
    FolderNodePtr GetRootFolder() const { return m_root; }

    // Runs "New Folder" as button 3 does.
    void OnCreateFolder(wxCommandEvent& event);

private:
    void OnOK(wxCommandEvent& event);

    QvTreeCtrl* m_tree = nullptr;
    FolderNodePtr m_root;
    int64_t m_initialFolder = -1;
    FolderNodePtr m_selected;
};

} // namespace Quorvant
