#pragma once
// "Data Center" (template 30141): the data-center tree (1142, folders, parts and tasks of the
// main database) and, in the product list, the parts and tasks of the folder chosen in the
// tree. "Open" (1089) takes the item selected in the list, or else the part or task selected in
// the tree, and ends the dialog with 1089; without one it does nothing. A double click (or
// Enter) on a part or task of the list or the tree opens it so too. "Cancel" (1086) and
// Escape end it with 2. "Save" (1085) is hidden: what the dialog changes is stored at once.
//
// The selected folders, parts and tasks are changed on the tree or the product list by the
// right-click menu ("Delete", "Rename", "Move to...") or by keys: Delete deletes them after a
// confirmation, all or nothing (DataCenterDeletion: the files go where nothing else needs
// them); F2 edits the name of the one selected in place (DataCenterChange::Rename); "Move
// to..." asks for a folder ("Select Folder"), and dragging them onto a folder of the tree
// moves them there (DataCenterChange::Move). What may not change (the fixed folders, what
// the open check calls open and the folders that hold it) is refused with a box that says
// why before any question or editor; a name that is empty or taken, or a folder moved into
// itself, is refused with a box, and the tree shows what is stored. Ctrl-dragging, which
// would copy, is refused with a box. After every change the recent data follow the data
// center (DataItemTracker::FollowDataCenter).
//
// m_iTrackedFolderID is the folder the dialog opens at (0: the root); the caller copies it in
// from the data-item tracker before ShowModal, and the dialog leaves there the folder it was at
// when it ended, so that the next one can open there again.
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "datamanager/DataCenterChange.h"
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
    void SetOpenCheck(DataCenterChange::OpenCheck isOpen) { m_isOpen = std::move(isOpen); }
    // Deletes what is selected in the product list (fromList) or in the tree, as the Delete
    // key does there; false when nothing was deleted.
    bool DeleteSelected(bool fromList);
    // Starts editing the name of the one item selected there, as F2 does; false when none is
    // edited (none or several selected, or refused with a box).
    bool RenameSelected(bool fromList);
    // Gives the item the name, as the end of its editing does; false when nothing changed.
    bool Rename(int64_t id, const std::string& name);
    // Moves what is selected there into the folder chosen in "Select Folder", as "Move to..."
    // does; false when nothing moved.
    bool MoveSelected(bool fromList);
    // Moves the items into the folder, as a drop on it does; false when nothing moved.
    bool MoveTo(const std::vector<int64_t>& ids, int64_t folderId);
    // The menu of a right click: its commands and their texts.
    static constexpr int DeleteMenuId = 1;
    static constexpr int RenameMenuId = 2;
    static constexpr int MoveMenuId = 3;
    static constexpr int DeleteText = 10644;
    static constexpr int RenameText = 10645;
    static constexpr int MoveText = 21190;
    static constexpr int ConfirmOneText = 21177;
    static constexpr int ConfirmManyText = 21181;
    static constexpr int NotDeletedText = 21180;
    // The boxes that refuse a delete, a rename or a move: a fixed folder, an open item.
    static constexpr int FixedFolderText[] = {21179, 21194, 21195};
    static constexpr int OpenItemText[] = {21178, 21196, 21197};
    static constexpr int EmptyNameText = 21191;
    static constexpr int NameTakenText = 21192;
    static constexpr int IntoItselfText = 21193;
    static constexpr int NotChangedText = 21198;
    static constexpr int NoCopyText = 21199;

    int64_t m_iTrackedFolderID = 0;

private:
    void ShowFolder(const FolderNodePtr& folder);
    // The item of the tree's focus, or empty.
    IDataCenterItemPtr FocusedItem() const;
    // The folder of an item: the folder itself, or the one holding the part or task.
    FolderNodePtr FolderOf(const IDataCenterItemPtr& item) const;
    DataItemPtr ChosenItem() const;
    // The list's chosen row follows the tree: the row of the part or task chosen there, none
    // for a folder, so that Open and the list's commands act on what the tree shows chosen.
    void ChooseRowOf(const IDataCenterItemPtr& item);
    // The ids of the selected rows of the list, or of the selected tree items.
    std::vector<int64_t> SelectedIds(bool fromList) const;
    enum Change { Deleting, Renaming, Moving };
    // Shows why the items may not change, if they may not; true then.
    bool Refused(const std::vector<int64_t>& ids, Change change);
    // Shows the box of a change that was refused or failed; true when it changed.
    bool Changed(const DataCenterChange::Result& result, Change change);
    void AfterChange();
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
    DataCenterChange::OpenCheck m_isOpen;
};

} // namespace Quorvant
