#pragma once
// "Search Part" (template 30149): the parts below a folder, optionally those whose name holds
// a text. Check 1280 enables the folder button 1268 (which shows the search folder and picks
// another through SelectDataCenterFolderDlg), check 1081 the name edit 1194; both start off.
// OK trims the text (an empty one switches the name condition off) and always searches the
// search folder for parts, whether or not the folder check is on.
#include "basedata/DataCenterItemList.h"
#include "basedata/FolderNode.h"
#include "uilib/ui/QVDialog.h"

#include <functional>
#include <string>

namespace Quorvant {

class SearchPartDlg : public QVDialog {
public:
    static constexpr int TemplateId = 30149;
    static constexpr int FolderCheck = 1280;
    static constexpr int FolderButton = 1268;
    static constexpr int NameCheck = 1081;
    static constexpr int NameEdit = 1194;

    // Picks a folder for button 1268: the chosen folder, or empty when the user cancelled.
    // The default runs SelectDataCenterFolderDlg with the search folder preselected.
    using FolderPicker = std::function<FolderNodePtr(wxWindow* parent, const FolderNodePtr& current)>;

    explicit SearchPartDlg(wxWindow* parent);

    // The folder to search in; before ShowModal.
    void Init(const FolderNodePtr& folder) { m_folder = folder; }
    bool OnInitDialog() override;
    // The parts found by OK; empty before.
    DataCenterItemListPtr GetResult() const { return m_result; }
    FolderNodePtr GetSearchFolder() const { return m_folder; }

    void SetFolderPicker(FolderPicker picker) { m_picker = std::move(picker); }

private:
    void OnCheckFolderFilter(wxCommandEvent& event);
    void OnCheckNameFilter(wxCommandEvent& event);
    void OnSelectFilterFolder(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void Enable(int id, bool enable);
    bool IsChecked(int id) const;

    int m_checkFolder = 0;
    int m_checkName = 0;
    std::string m_name;
    FolderNodePtr m_folder;
    DataCenterItemListPtr m_result;
    FolderPicker m_picker;
};

} // namespace Quorvant
