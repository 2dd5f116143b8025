#pragma once
// "Data Center" (template 30141): the data-center tree (1142, folders, parts and tasks of the
// main database) and, in the product list, the parts and tasks of the folder chosen in the
// tree. "Open" (1089) takes the item selected in the list, or else the part or task selected in
// the tree, and ends the dialog with 1089; without one it does nothing. "Cancel" (1086) and
// Escape end it with 2. "Save" (1085) is hidden: what the dialog changes is stored at once.
//
// Delete (the Delete key, or "Delete" of the right-click menu, on the tree or the product
// list) deletes the selected folders, parts and tasks after a confirmation, all or nothing
// (DataCenterDeletion: the files go where nothing else needs them). The fixed folders and
// whatever the open check calls open are refused with a box that says why.
//
// m_iTrackedFolderID is the folder the dialog opens at (0: the root); the caller copies it in
// from the data-item tracker before ShowModal, and the dialog leaves there the folder it was at
// when it ended, so that the next one can open there again.
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "datamanager/DataCenterDeletion.h"
#include "dbwrapper/DBConnect.h"
#include "uilib/ui/QVDialog.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

class wxListCtrl;
class wxListEvent;
class wxTreeEvent;

namespace Quorvant {

class DataCenterTree;

class DataCenterDlg : public QVDialog {
public:
    static constexpr int TemplateId = 30141;
    static constexpr int TreeId = 1142;
    static constexpr int ListId = 1061;
    static constexpr int SaveButton = 1085;
    static constexpr int CancelButton = 1086;
    static constexpr int OpenButton = 1089;

    // The tree of the main database unless a connection is given.
    explicit DataCenterDlg(wxWindow* parent = nullptr, boost::shared_ptr<DBConnect> connection = {});

    bool OnInitDialog() override;

    // A copy of the item chosen with Open; empty before.
    DataItemPtr GetOpeningDataItem() const { return m_openingItem; }
    DataCenterTree* GetTree() const { return m_tree; }
    wxListCtrl* GetProductList() const { return m_list; }
    // The folder whose items the list shows; empty when none.
    FolderNodePtr GetShownFolder() const { return m_shown; }
    // The tree item of the folder or data item of that id (a folder's sub-tree is expanded on
    // the way) made the only selected one, and the list filled for it; false when none.
    bool SelectInTree(int64_t id);
    // Selects the row of the product list.
    void SelectProduct(long row);
    // Tells the dialog which parts and tasks are open in the program (none when not set).
    void SetOpenCheck(DataCenterDeletion::OpenCheck isOpen) { m_isOpen = std::move(isOpen); }
    // Deletes what is selected in the product list (fromList) or in the tree, as the Delete
    // key does there; false when nothing was deleted.
    bool DeleteSelected(bool fromList);
    // The menu of a right click, and the text of its one command.
    static constexpr int DeleteMenuId = 1;
    static constexpr int DeleteText = 10644;
    static constexpr int ConfirmOneText = 21177;
    static constexpr int ConfirmManyText = 21181;
    static constexpr int OpenItemText = 21178;
    static constexpr int FixedFolderText = 21179;
    static constexpr int NotDeletedText = 21180;

    int64_t m_iTrackedFolderID = 0;

private:
    void ShowFolder(const FolderNodePtr& folder);
    // The item of the tree's focus, or empty.
    IDataCenterItemPtr FocusedItem() const;
    // The folder of an item: the folder itself, or the one holding the part or task.
    FolderNodePtr FolderOf(const IDataCenterItemPtr& item) const;
    DataItemPtr ChosenItem() const;
    // The ids of the selected rows of the list, or of the selected tree items.
    std::vector<int64_t> SelectedIds(bool fromList) const;
    void ShowMenu(bool fromList);
    void Reload(int64_t folderId);
    void OnTreeSelection(wxTreeEvent& event);
    void OnListActivated(wxListEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void Finish(int result);

    boost::shared_ptr<DBConnect> m_connection;
    DataCenterTree* m_tree = nullptr;
    wxListCtrl* m_list = nullptr;
    FolderNodePtr m_root;
    FolderNodePtr m_shown;
    DataItemPtr m_openingItem;
    DataCenterDeletion::OpenCheck m_isOpen;
};

} // namespace Quorvant
