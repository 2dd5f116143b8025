/*
 * Renames and moves items by checking everything against the in-memory tree first and writing rows
 * only when no check objects. Rename and Move look their items up, ask Refusal, test names through
 * Bearer, and then write. The tree's items are shared pointers, so a change to one is seen by
 * every holder of the tree. Where a writer takes the item itself, the new value is set before the
 * write and put back if it fails. Outermost reduces a selection to its topmost items, for Refusal
 * and Move here and for deletion.
 */
#include "datamanager/DataCenterChange.h"

#include "basedata/DataCenterItemWriter.h"
#include "basedata/LogMgr.h"
#include "dbwrapper/DBTransaction.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Quorvant {

namespace {

constexpr const char* ChangeLogTask = "Data center";

// Text of white space alone gives an empty string, and that test has to come before substr, which
// throws on a start of npos. For "  ab " the first kept index is 2 and the last 3, so the length
// is 3 - 2 + 1 = 2.
std::string Trimmed(const std::string& text)
{
    const char* const space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Null when the id is not in the tree and also when it names a part or task. The root must not be
// null.
FolderNodePtr FolderOf(const FolderNodePtr& root, int64_t id)
{
    return boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(id));
}

// Compares pointers, not ids or names, so the items have to come from the same loaded tree.
bool Contains(const std::vector<IDataCenterItemPtr>& items, const IDataCenterItemPtr& item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The item of the folder, other than those given, that bears the name; empty when none.
IDataCenterItemPtr Bearer(const FolderNodePtr& folder, const std::string& name,
                          const std::vector<IDataCenterItemPtr>& others)
{
    // A null folder, or one without a list, bears no name. Leaving out the given items keeps an
    // item from being in the way of its own change.
    if (folder && folder->GetSubItemList())
        for (const IDataCenterItemPtr& sub : *folder->GetSubItemList())
            if (sub->GetName() == name && !Contains(others, sub))
                return sub;
    return {};
}

DataCenterChange::Result Stopped(DataCenterChange::Outcome outcome, std::string name, std::string folder = {})
{
    DataCenterChange::Result result;
    result.outcome = outcome;
    result.name = std::move(name);
    result.folder = std::move(folder);
    return result;
}

} // namespace

// Compares numbers only; a caller that may hold a part's or task's id has to ask whether the item
// is a folder as well.
bool DataCenterChange::IsFixedFolder(const FolderNodePtr& root, int64_t id)
{
    return id == DataCenterItemWriter::WorkspaceFolderID || id == DataCenterItemWriter::PartLibraryFolderID ||
           (root && id == root->GetID());
}

// The result keeps the order in which the ids were given. With folder 10 holding item 11, the ids
// {11, 10, 10} give folder 10 alone: 11 has a named parent and the second 10 is already seen.
std::vector<IDataCenterItemPtr> DataCenterChange::Outermost(const FolderNodePtr& root,
                                                            const std::vector<int64_t>& itemIds)
{
    std::vector<IDataCenterItemPtr> outermost;
    if (!root)
        return outermost;
    const std::set<int64_t> named(itemIds.begin(), itemIds.end());
    std::set<int64_t> seen;
    for (int64_t id : itemIds) {
        const IDataCenterItemPtr item = root->SearchDataCenterItem(id);
        if (!item || !seen.insert(id).second)
            continue;
        bool inside = false;
        // The walk up is bounded: a stored cycle of parents never holds it.
        int depth = 0;
        // The walk begins at the parent, so an item's own id among the named ones does not drop
        // it. Any named ancestor does, however far up.
        for (auto parent = root->SearchDataCenterItem(item->GetParentID()); parent && !inside && depth < 10000;
             parent = root->SearchDataCenterItem(parent->GetParentID()), ++depth)
            inside = named.count(parent->GetID()) > 0;
        if (!inside)
            outermost.push_back(item);
    }
    return outermost;
}

// Fixed folders are looked for among all the ids as given, before Outermost could drop one that
// lies inside another named folder. Then come the open documents.
DataCenterChange::Result DataCenterChange::Refusal(const FolderNodePtr& root, const std::vector<int64_t>& itemIds,
                                                   const OpenCheck& isOpen)
{
    if (!root)
        return {};
    for (int64_t id : itemIds)
        if (const IDataCenterItemPtr item = root->SearchDataCenterItem(id); item && item->IsFolder() &&
                                                                           IsFixedFolder(root, id))
            return Stopped(Outcome::FixedFolder, item->GetName());
    // An empty check function skips this part. The outermost items are enough, as a folder brings
    // in the parts and tasks below it.
    if (isOpen)
        for (const IDataCenterItemPtr& item : Outermost(root, itemIds)) {
            const auto items = boost::make_shared<DataCenterItemList>();
            if (item->IsFolder())
                boost::dynamic_pointer_cast<FolderNode>(item)->GetAllDataItem(items);
            else
                items->push_back(item);
            for (const IDataCenterItemPtr& sub : *items)
                if (const auto data = boost::dynamic_pointer_cast<DataItem>(sub); data && isOpen(*data))
                    return Stopped(Outcome::Open, data->GetName());
        }
    return {};
}

// The checks run in a set order, and the first that objects decides the result: an open part given
// an empty name reports Open, not EmptyName.
DataCenterChange::Result DataCenterChange::Rename(const DBConnectPtr& main, const FolderNodePtr& root, int64_t itemId,
                                                  const std::string& name, const OpenCheck& isOpen)
{
    const IDataCenterItemPtr item = main && root ? root->SearchDataCenterItem(itemId) : IDataCenterItemPtr();
    if (!item)
        return {};
    if (Result refused = Refusal(root, {itemId}, isOpen); refused.outcome != Outcome::Nothing)
        return refused;
    const std::string newName = Trimmed(name);
    if (newName.empty())
        return Stopped(Outcome::EmptyName, item->GetName());
    // Compared after trimming, so adding blanks to a name changes nothing, not even a folder's
    // modify time.
    if (newName == item->GetName())
        return {};

    // The items that take the name: the folder, or every row of the part or task.
    std::vector<IDataCenterItemPtr> renamed{item};
    // Null for a folder; from here on this pointer tells the two kinds of rename apart.
    const auto data = boost::dynamic_pointer_cast<DataItem>(item);
    if (data) {
        const auto all = boost::make_shared<DataCenterItemList>();
        root->GetAllDataItem(all);
        // Rows of one part or task share its data id. A part held in two folders has two rows, and
        // both are gathered here so that their names stay the same.
        for (const IDataCenterItemPtr& other : *all)
            if (const auto row = boost::dynamic_pointer_cast<DataItem>(other);
                row && row != data && row->GetDataID() == data->GetDataID())
                renamed.push_back(row);
    }
    // Each row's folder is tested before anything is written, so a clash in the last folder still
    // leaves the first unchanged. The result names the folder where the clash is.
    for (const IDataCenterItemPtr& row : renamed) {
        const FolderNodePtr holder = FolderOf(root, row->GetParentID());
        if (Bearer(holder, newName, renamed))
            return Stopped(Outcome::NameTaken, newName, holder->GetName());
    }

    // The writer takes the folder object, so the new name and time are set on it first; the old
    // ones are kept to restore it when the write fails.
    if (!data) {
        const auto folder = boost::dynamic_pointer_cast<FolderNode>(item);
        const std::string oldName = folder->GetName();
        const int64_t oldModified = folder->GetModifyTime();
        folder->SetName(newName);
        folder->SetModifyTime(DateHelper::GetTickCount());
        if (!DataCenterItemWriter::UpdateFolderBasicData(main, folder)) {
            folder->SetName(oldName);
            folder->SetModifyTime(oldModified);
            return Stopped(Outcome::Failed, oldName);
        }
    } else {
        // Written by data id, so one call serves the rows gathered above. The items in memory
        // change only afterwards and need no restoring. The comment is passed along because the
        // call writes it together with the name.
        if (!DataCenterItemWriter::UpdateBasicData(main, data->GetDataID(), newName, data->GetComment(), 1))
            return Stopped(Outcome::Failed, data->GetName());
        const std::string comment = data->GetComment();
        for (const IDataCenterItemPtr& row : renamed) {
            row->SetName(newName);
            row->SetComment(comment);
        }
    }
    Result done;
    done.outcome = Outcome::Done;
    return done;
}

// Checks first, then the rows in one transaction, then the folders' lists. Until the rows are
// committed only the items' parent ids change, and these can be put back.
DataCenterChange::Result DataCenterChange::Move(const DBConnectPtr& main, const FolderNodePtr& root,
                                                const std::vector<int64_t>& itemIds, int64_t folderId,
                                                const OpenCheck& isOpen)
{
    const FolderNodePtr target = main && root ? FolderOf(root, folderId) : FolderNodePtr();
    if (!target)
        return {};
    const std::vector<IDataCenterItemPtr> named = Outermost(root, itemIds);
    if (named.empty())
        return {};
    if (Result refused = Refusal(root, itemIds, isOpen); refused.outcome != Outcome::Nothing)
        return refused;
    // The target is searched for from the moved folder. Without this test a folder could become
    // its own ancestor, and its whole branch would no longer hang from the root.
    for (const IDataCenterItemPtr& item : named)
        if (item->IsFolder() && boost::dynamic_pointer_cast<FolderNode>(item)->SearchDataCenterItem(folderId))
            return Stopped(Outcome::IntoItself, item->GetName());
    std::vector<IDataCenterItemPtr> moving;
    for (const IDataCenterItemPtr& item : named)
        if (item->GetParentID() != folderId)
            moving.push_back(item);
    if (moving.empty())
        return {};
    // Each name once in the folder: not borne there already, nor by two of the moved items.
    std::set<std::string> names;
    // The set catches clashes among the moved items themselves: two parts named "A" from different
    // folders are each free in the target, but the second insert fails.
    for (const IDataCenterItemPtr& item : moving)
        if (Bearer(target, item->GetName(), moving) || !names.insert(item->GetName()).second)
            return Stopped(Outcome::NameTaken, item->GetName(), target->GetName());

    // Entry i belongs to moving[i]; both the undoing and the list update below rely on that
    // pairing.
    std::vector<int64_t> oldParents;
    for (const IDataCenterItemPtr& item : moving)
        oldParents.push_back(item->GetParentID());
    try {
        DBTransaction transaction(main);
        for (const IDataCenterItemPtr& item : moving) {
            // The writer is given the item with its new parent already set. A failed write throws,
            // which leaves the block before Commit.
            item->SetParentID(folderId);
            if (!DataCenterItemWriter::ChangeParentNode(main, item, 0))
                throw std::runtime_error(item->GetName());
        }
        transaction.Commit();
    } catch (const std::exception& e) {
        // Runs over all the items, also those the loop had not reached; these simply get the
        // parent they still have.
        for (size_t i = 0; i < moving.size(); ++i)
            moving[i]->SetParentID(oldParents[i]);
        LogMgr::WriteWarning(ChangeLogTask, std::string("Nothing was moved in the data center: ") + e.what());
        return Stopped(Outcome::Failed, moving.front()->GetName());
    }
    // The folders' lists follow; the moved items' paths are those of their old folders until
    // the tree is loaded again.
    for (size_t i = 0; i < moving.size(); ++i) {
        // The old folder is found through the saved id, since the item itself now names the
        // target. The entry is removed by pointer.
        if (const FolderNodePtr old = FolderOf(root, oldParents[i]); old && old->GetSubItemList()) {
            DataCenterItemList& list = *old->GetSubItemList();
            list.erase(std::remove(list.begin(), list.end(), moving[i]), list.end());
        }
        // A folder may have no list yet, so one is made before the first item is added.
        if (!target->GetSubItemList())
            target->SetSubItemList(boost::make_shared<DataCenterItemList>());
        target->GetSubItemList()->push_back(moving[i]);
    }
    Result done;
    done.outcome = Outcome::Done;
    return done;
}

} // namespace Quorvant
