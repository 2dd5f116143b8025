#pragma once
// "Save Data" (template 30137): the folder tree of a given root (tree 1142) and the name of
// the data item being saved (edit 1054). OK takes the focused folder and any name, the empty
// one too.
#include "basedata/FolderNode.h"
#include "uilib/ui/QVDialog.h"

#include <string>

namespace Quorvant {

class QvTreeCtrl;

class DataSaveInfoDlg : public QVDialog {
public:
    static constexpr int TemplateId = 30137;
    static constexpr int TreeId = 1142;
    static constexpr int NameEdit = 1054;

    explicit DataSaveInfoDlg(wxWindow* parent);

    // The caller's text (kept, not shown), the root whose folders the tree shows and the
    // proposed name; before ShowModal.
    void Init(const std::string& text, const FolderNodePtr& root, const std::string& name);
    bool OnInitDialog() override;

    FolderNodePtr GetSelectFolder() const { return m_selected; }
    // The name taken by OK (wxWindow::GetName names the window, so this one has its own name).
    std::string GetItemName() const { return m_name; }
    std::string GetText() const { return m_text; }
    QvTreeCtrl* GetTree() const { return m_tree; }

private:
    void OnOK(wxCommandEvent& event);

    QvTreeCtrl* m_tree = nullptr;
    std::string m_name;
    FolderNodePtr m_root;
    FolderNodePtr m_selected;
    std::string m_text;
};

} // namespace Quorvant
