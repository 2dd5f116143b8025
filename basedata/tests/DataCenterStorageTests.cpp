// The data-center tables of the main database: the loader and the writer, through a real
// keyed copy of the installation's Main.db.
#include "InstallationFixture.h"

#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataText.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBRecord.h"

#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;
namespace fs = std::filesystem;

namespace {

using Writer = DataCenterItemWriter;
using Loader = DataCenterItemLoader;

// Runs the data-center writer and loader against a real main database and compares what they
// report with what the tables hold. FixedFolders stores the root 123 and the parts library 234,
// NewFolder and NewData add rows through the writer, the loader turns rows back into a tree, and
// Rows and Count read the tables by plain SQL as an independent check. Data rows need an existing
// folder because of a foreign key, so a folder is stored before the items in it. Each test gets a
// fresh fixture object and with it a newly opened m_db.
class DataCenterStorage : public InstallationTest {
protected:
    // The base class is constructed before m_db, so whatever its constructor sets up is in place
    // when the database path is asked for.
    DataCenterStorage() : m_db(DataBaseMgr::ConnectDB(QvFileHelper::GetMainDBPath())) {}

    // Reads to the end of the result: GetNextRecord gives a null record when no row is left.
    // Callers index the fields by column position, in the order of the select list, or of the
    // table for select *.
    std::vector<boost::shared_ptr<DBFieldList>> Rows(const std::string& sql)
    {
        std::vector<boost::shared_ptr<DBFieldList>> rows;
        const int handle = m_db->ExecuteQuery(sql);
        while (auto record = m_db->GetNextRecord(handle))
            rows.push_back(record->GetDBFieldList());
        return rows;
    }
    int64_t Count(const std::string& table) { return Rows("select count(*) from " + table + ";")[0]->at(0)->AsInt64(); }

    // The times are fixed at 10 and 20 so that the load tests can compare them; NewData uses 30
    // and 40. The write is checked with EXPECT because gtest's ASSERT macros return without a
    // value and do not compile in a function that returns one.
    FolderNodePtr NewFolder(int64_t id, int64_t parent, const std::string& name, const std::string& comment = "")
    {
        auto folder = boost::make_shared<FolderNode>(parent, name, boost::make_shared<DataCenterItemList>(), 10, 20);
        folder->SetID(id);
        folder->SetComment(comment);
        EXPECT_TRUE(Writer::CreateDataCenterItem(m_db, folder, 1)) << name;
        return folder;
    }
    // Takes three ids that are easily swapped: id names this row, dataId the data it stands for,
    // which several rows may share, and folder the folder row it hangs under.
    DataItemPtr NewData(int64_t id, int64_t dataId, int64_t folder, const std::string& name,
                        DATANODE_TYPE type = DATANODE_PART)
    {
        auto item = boost::make_shared<DataItem>(dataId, folder, type, name, 30, 40);
        item->SetID(id);
        EXPECT_TRUE(Writer::CreateDataCenterItem(m_db, item, 1)) << name;
        return item;
    }
    void FixedFolders()
    {
        // The library row names the workspace as its parent, so the workspace goes first. A failed
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(Writer::CheckWorkspaceFolder(m_db));
        ASSERT_TRUE(Writer::CheckPartLibraryFolder(m_db));
    }
    // The data center's warnings in the event log.
    static size_t Warnings()
    {
        // Counts over the whole log, so the number adds up within a test: after a second warning
        // the expected value is 2, not 1.
        return LogMgr::ReadAllLogMsg()->GetLogMsgByTaskName("DataCenter")->size();
    }
    // A null list gives an empty vector here, so null and empty look alike; a test that cares
    // about the difference checks the pointer itself.
    static std::vector<int64_t> Ids(const DataCenterItemListPtr& list)
    {
        std::vector<int64_t> ids;
        if (list)
            for (const auto& item : *list)
                ids.push_back(item->GetID());
        return ids;
    }

    boost::shared_ptr<DBConnect> m_db;
};

TEST_F(DataCenterStorage, FixedFoldersAreMadeOnce)
{
    ASSERT_TRUE(m_db);
    EXPECT_EQ(Count("productStruct_folder"), 0);
    FixedFolders();
    FixedFolders();
    auto rows = Rows("select * from productStruct_folder;");
    ASSERT_EQ(rows.size(), 2u);
    // Columns are read by position: 0 is the id, 1 the name, 2 the comment and 5 the parent id.
    // The root has parent -1, and 234 hangs under 123.
    EXPECT_EQ(rows[0]->at(0)->AsInt64(), 123);
    EXPECT_EQ(rows[0]->at(1)->AsText(), "My Workspace");
    EXPECT_EQ(rows[0]->at(2)->AsText(), "");
    EXPECT_EQ(rows[0]->at(5)->AsInt64(), -1);
    EXPECT_EQ(rows[1]->at(0)->AsInt64(), 234);
    EXPECT_EQ(rows[1]->at(1)->AsText(), "Parts Library");
    EXPECT_EQ(rows[1]->at(2)->AsText(), "Default folder for saving parts.");
    EXPECT_EQ(rows[1]->at(5)->AsInt64(), 123);
    EXPECT_GT(rows[1]->at(3)->AsInt64(), 1600000000);
}

TEST_F(DataCenterStorage, TheDefaultInstallationStartsUp)
{
    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    ASSERT_TRUE(mgr->InitDB().empty());
    EXPECT_TRUE(Writer::CheckWorkspaceFolder(mgr->GetMainDBConnect()));
    EXPECT_TRUE(Writer::CheckPartLibraryFolder(mgr->GetMainDBConnect()));
    auto root = Loader::LoadProductTree(mgr->GetMainDBConnect());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetID(), 123);
    EXPECT_EQ(Ids(root->GetSubItemList()), (std::vector<int64_t>{234}));
}

TEST_F(DataCenterStorage, LoadsThePartsLibraryFirstThenFoldersThenItems)
{
    FixedFolders();
    NewData(1, 1001, 123, "root part");
    NewFolder(300, 123, "B");
    // The library row is written again after folder 300, so its first place in the loaded list
    // cannot come from the order of insertion.
    m_db->ExecuteModify("delete from productStruct_folder where id = 234;", 1);
    NewFolder(234, 123, "Parts Library");
    NewFolder(301, 123, "C");
    NewData(2, 1002, 300, "deep part");
    NewData(3, 1003, 123, "root task", DATANODE_TASK);

    auto root = Loader::LoadProductTree(m_db);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetID(), 123);
    EXPECT_EQ(root->GetParentID(), -1);
    EXPECT_EQ(root->GetName(), "My Workspace");
    EXPECT_EQ(root->GetItemPath(), "");
    EXPECT_EQ(root->IsModified(), 0);
    // Item 1 was stored before folders 300 and 301 yet comes after them: library first, then the
    // other folders, then the data items.
    EXPECT_EQ(Ids(root->GetSubItemList()), (std::vector<int64_t>{234, 300, 301, 1, 3}));

    auto b = boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(300));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetItemPath(), "My Workspace");
    EXPECT_EQ(b->GetParentID(), 123);
    EXPECT_EQ(b->GetCreateTime(), 10);
    EXPECT_EQ(b->GetModifyTime(), 20);
    EXPECT_EQ(b->IsModified(), 0);
    auto deep = boost::dynamic_pointer_cast<DataItem>(root->SearchDataCenterItem(2));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->GetItemPath(), "My Workspace\\B");
    EXPECT_EQ(deep->GetFullPath(), "My Workspace\\B\\deep part");
    EXPECT_EQ(deep->GetDataID(), 1002);
    EXPECT_EQ(deep->GetParentID(), 300);
    EXPECT_EQ(deep->GetDataType(), DATANODE_PART);
    EXPECT_EQ(deep->GetCreateTime(), 30);
    EXPECT_EQ(deep->GetModifyTime(), 40);
    EXPECT_EQ(deep->IsModified(), 0);
    auto task = boost::dynamic_pointer_cast<DataItem>(root->SearchDataCenterItem(3));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->GetDataType(), DATANODE_TASK);

    // Paths follow the language; the stored name of the root does not.
    m_translator.Set(DataText::MyWorkspace, "我的工作区");
    root = Loader::LoadProductTree(m_db);
    EXPECT_EQ(root->GetName(), "My Workspace");
    EXPECT_EQ(root->SearchDataCenterItem(2)->GetItemPath(), "我的工作区\\B");

    // LoadSubNode replaces what the folder held and reports whether it has rows.
    auto c = boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(301));
    c->GetSubItemList()->push_back(boost::make_shared<DataItem>());
    EXPECT_EQ(Loader::LoadSubNode(m_db, c, "X"), 0);
    EXPECT_TRUE(c->GetSubItemList()->empty());
    EXPECT_EQ(Loader::LoadSubNode(m_db, b, "X"), 1);
    // The path passed in is taken as it stands for the direct children: item 2 gets X, not X\B.
    EXPECT_EQ(b->GetSubItemList()->at(0)->GetItemPath(), "X");
}

TEST_F(DataCenterStorage, WithoutARootTheTreeIsEmpty)
{
    // FixedFolders has not run, so the folder table is empty. That is not a failure: a folder with
    // an empty list comes back, whereas an unreadable database gives null.
    auto root = Loader::LoadProductTree(m_db);
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->GetSubItemList());
    EXPECT_TRUE(root->GetSubItemList()->empty());

    // Several roots: the last one stays, with a warning.
    NewFolder(7, -1, "first");
    NewFolder(8, -1, "second");
    root = Loader::LoadProductTree(m_db);
    EXPECT_EQ(root->GetID(), 8);
    EXPECT_EQ(root->GetName(), "second");
    EXPECT_EQ(Warnings(), 1u);
}

TEST_F(DataCenterStorage, QuotesAndFormatLettersRoundTrip)
{
    FixedFolders();
    int64_t id = 1000;
    for (const std::string text : {"O'Brien", "''", "';--", "%s%d", "零件", "a\\b"}) {
        // Offsets keep the ids apart: the first text uses folder 1001, item 6001 and data id
        // 10001.
        ++id;
        auto folder = NewFolder(id, 123, text, text + " comment");
        auto item = NewData(id + 5000, id + 9000, id, text);
        auto root = Loader::LoadProductTree(m_db);
        auto loadedFolder = root->SearchDataCenterItem(id);
        ASSERT_TRUE(loadedFolder) << text;
        EXPECT_EQ(loadedFolder->GetName(), text);
        EXPECT_EQ(loadedFolder->GetComment(), text + " comment");
        EXPECT_EQ(root->SearchDataCenterItem(id + 5000)->GetName(), text);

        folder->SetName(text + "!");
        folder->SetComment("'" + text);
        folder->SetModified(1);
        ASSERT_TRUE(Writer::UpdateFolderBasicData(m_db, folder)) << text;
        EXPECT_EQ(folder->IsModified(), 0);
        // UpdateBasicData is keyed by data id, hence id + 9000, although the result is read back
        // by item id.
        ASSERT_TRUE(Writer::UpdateBasicData(m_db, id + 9000, "'" + text, text + "'", 1)) << text;
        root = Loader::LoadProductTree(m_db);
        EXPECT_EQ(root->SearchDataCenterItem(id)->GetName(), text + "!");
        EXPECT_EQ(root->SearchDataCenterItem(id)->GetComment(), "'" + text);
        EXPECT_EQ(root->SearchDataCenterItem(id + 5000)->GetName(), "'" + text);
        EXPECT_EQ(root->SearchDataCenterItem(id + 5000)->GetComment(), text + "'");
    }
    EXPECT_EQ(Count("productStruct_folder"), 2 + 6);

    // A translated root name with an apostrophe.
    m_db->ExecuteModify("delete from productStruct_folder;", 1);
    // Set before FixedFolders, as the names go into the rows when the folders are created; a
    // translation set later would change the paths but not the stored name.
    m_translator.Set(DataText::MyWorkspace, "L'espace d'O'Brien");
    m_translator.Set(DataText::PartsLibraryComment, "Dossier ';-- des pièces");
    FixedFolders();
    auto root = Loader::LoadProductTree(m_db);
    EXPECT_EQ(root->GetName(), "L'espace d'O'Brien");
    EXPECT_EQ(root->SearchDataCenterItem(234)->GetComment(), "Dossier ';-- des pièces");
    EXPECT_EQ(root->SearchDataCenterItem(234)->GetItemPath(), "L'espace d'O'Brien");
}

TEST_F(DataCenterStorage, DeletingAFolderRemovesTheStoredSubTree)
{
    FixedFolders();
    NewFolder(300, 123, "A");
    NewFolder(310, 300, "A1");
    NewFolder(311, 310, "A11");
    NewData(1, 1001, 300, "p1");
    NewData(2, 1002, 311, "p2");
    NewData(3, 1003, 234, "kept");
    ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(1002));

    // The in-memory tree is stale: it knows nothing below A.
    auto root = Loader::LoadProductTree(m_db);
    auto a = boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(300));
    // With the list emptied in memory, and 312 and its item added to the tables afterwards, the
    // writer can find 310, 311 and 312 only by following the stored parent ids.
    a->SetSubItemList(boost::make_shared<DataCenterItemList>());
    NewFolder(312, 310, "added later");
    NewData(4, 1004, 312, "p4");

    ASSERT_TRUE(Writer::DeleteFolderItemFromDB(m_db, a.get()));
    EXPECT_TRUE(Rows("select * from productStruct_folder where id in (300, 310, 311, 312);").empty());
    EXPECT_EQ(Count("productStruct_folder"), 2);
    auto data = Rows("select id from productStruct_data;");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]->at(0)->AsInt64(), 3);
    EXPECT_TRUE(fs::exists(QvFileHelper::GetPartDBPath(1002))) << "part files are the caller's business";
}

TEST_F(DataCenterStorage, OperationsByDataIdTouchEveryRow)
{
    FixedFolders();
    NewFolder(300, 123, "A");
    // Items 1 and 2 stand for the same data in two folders, so an operation by data id 1001 must
    // reach both and leave item 3 with its modify time of 40.
    NewData(1, 1001, 300, "twice");
    NewData(2, 1001, 234, "twice");
    NewData(3, 1002, 234, "other");
    ASSERT_TRUE(Writer::UpdateModifyDate(m_db, 1001, 777, 1));
    for (const auto& row : Rows("select id, modifyDate from productStruct_data;"))
        EXPECT_EQ(row->at(1)->AsInt64(), row->at(0)->AsInt64() == 3 ? 40 : 777);

    DataProperty prop;
    EXPECT_EQ(Loader::GetDataProp(m_db, 1001, prop), 1);
    // Two rows of five properties are laid end to end in one object, so indexes 0 to 4 belong to
    // the first row and 5 to 9 to the second.
    ASSERT_EQ(prop.Count(), 10) << "five items per row";
    EXPECT_EQ(prop.GetItem(0).GetValue(), Variant("twice"));
    EXPECT_EQ(prop.GetItem(1).GetValue(), Variant(""));
    EXPECT_EQ(prop.GetItem(2).GetValue().vt(), VT_I8);
    EXPECT_EQ(prop.GetItem(2).GetValue().ToInt64(), 30);
    EXPECT_EQ(prop.GetItem(3).GetValue().ToInt64(), 777);
    EXPECT_EQ(prop.GetItem(4).GetValue().ToInt64(), 1);
    DataProperty none;
    EXPECT_EQ(Loader::GetDataProp(m_db, 5, none), 0);
    EXPECT_EQ(none.Count(), 0);

    std::vector<DataProperty> props;
    EXPECT_EQ(Loader::GetDataPropList(m_db, props, DATANODE_TASK), 0);
    EXPECT_TRUE(props.empty());
    // Here each row gets a DataProperty of its own and the layout differs: data id at 0, name at
    // 1, modify time at 4. The two rows sharing data id 1001 are not merged, which makes three
    // entries.
    EXPECT_EQ(Loader::GetDataPropList(m_db, props, DATANODE_PART), 1);
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(props[2].GetItem(0).GetValue().ToInt64(), 1002);
    EXPECT_EQ(props[2].GetItem(1).GetValue(), Variant("other"));
    EXPECT_EQ(props[2].GetItem(4).GetValue().ToInt64(), 40);

    auto item = Loader::LoadDataItem(m_db, 1001, "somewhere");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetID(), 2) << "the last row";
    EXPECT_EQ(item->GetParentID(), 234);
    EXPECT_EQ(item->GetItemPath(), "somewhere");
    EXPECT_EQ(item->IsModified(), 0);
    EXPECT_FALSE(Loader::LoadDataItem(m_db, 4242, ""));

    // Moving, and deleting by item id and by data id.
    item->SetParentID(300);
    ASSERT_TRUE(Writer::ChangeParentNode(m_db, item, 1));
    EXPECT_EQ(Loader::LoadDataItem(m_db, 1001, "")->GetParentID(), 300);
    // A folder carrying just its id and new parent is enough for a move, so nothing has to be
    // loaded first.
    auto folder = boost::make_shared<FolderNode>();
    folder->SetID(300);
    folder->SetParentID(234);
    ASSERT_TRUE(Writer::ChangeParentNode(m_db, folder, 0));
    EXPECT_EQ(Rows("select parentID from productStruct_folder where id = 300;")[0]->at(0)->AsInt64(), 234);

    // The rows shrink step by step: item id 1 leaves two, data id 1001 then takes item 2, and data
    // id 1002 takes item 3. The 9 in the last list matches no row and still does not make the call
    // fail.
    auto ids = boost::make_shared<IntegerList>();
    ids->AddInt(1);
    ASSERT_TRUE(Writer::DeleteDataItem(m_db, ids, 1));
    EXPECT_EQ(Count("productStruct_data"), 2);
    ASSERT_TRUE(Writer::DeleteDataItemByDataID(m_db, 1001, 1));
    EXPECT_EQ(Count("productStruct_data"), 1);
    auto dataIds = boost::make_shared<IntegerList>();
    dataIds->AddInt(1002);
    dataIds->AddInt(9);
    ASSERT_TRUE(Writer::DeleteDataItemByDataID(m_db, dataIds, 0));
    EXPECT_EQ(Count("productStruct_data"), 0);
}

TEST_F(DataCenterStorage, PropertyReadsAppendToWhatTheyAreGiven)
{
    FixedFolders();
    NewData(1, 1001, 234, "first");
    const struct {
        const char* name;
        DATANODE_TYPE type;
        int result;
        size_t size;
    } cases[] = {
        {"no task stored: the vector stays as it was", DATANODE_TASK, 0, 1},
        {"one part: appended after the caller's entry", DATANODE_PART, 1, 2},
    };
    for (const auto& c : cases) {
        // Starting from one entry, a size of 1 means nothing was added and 2 means one part was
        // appended; a read that cleared the vector first would end with 0 and 1.
        std::vector<DataProperty> props(1);
        props[0].AddProperty(DataPropItem(1, Variant("caller's")));
        EXPECT_EQ(Loader::GetDataPropList(m_db, props, c.type), c.result) << c.name;
        ASSERT_EQ(props.size(), c.size) << c.name;
        EXPECT_EQ(props[0].GetItem(0).GetValue(), Variant("caller's")) << c.name;
    }

    DataProperty prop;
    prop.AddProperty(DataPropItem(1, Variant("caller's")));
    EXPECT_EQ(Loader::GetDataProp(m_db, 1001, prop), 1);
    ASSERT_EQ(prop.Count(), 6);
    EXPECT_EQ(prop.GetItem(0).GetValue(), Variant("caller's"));
    EXPECT_EQ(prop.GetItem(1).GetValue(), Variant("first"));
}

TEST_F(DataCenterStorage, AFailedWriteLeavesNothing)
{
    FixedFolders();
    // A data row naming no folder is refused by the foreign key.
    auto orphan = boost::make_shared<DataItem>(1, 999, DATANODE_PART, "orphan", 0, 0);
    EXPECT_FALSE(Writer::CreateDataCenterItem(m_db, orphan, 1));
    EXPECT_EQ(Count("productStruct_data"), 0);
    auto item = NewData(1, 1001, 234, "p");
    // Folder 999 does not exist, so the update is refused; the object keeps 999 while the row
    // still names 234.
    item->SetParentID(999);
    EXPECT_FALSE(Writer::ChangeParentNode(m_db, item, 1));
    EXPECT_EQ(Loader::LoadDataItem(m_db, 1001, "")->GetParentID(), 234);
    EXPECT_FALSE(Writer::CreateDataCenterItem(m_db, item, 1)) << "the id is taken";
    EXPECT_FALSE(Writer::CreateDataCenterItem(boost::shared_ptr<DBConnect>(), item, 1));

    // A statement that fails midway undoes those before it.
    NewData(2, 1002, 234, "p");
    NewData(3, 1003, 234, "p");
    // The trigger lets items 1 and 2 go and refuses 3, the last in the list, so deletions have
    // already happened when the failure comes. A count of 3 then shows that they were rolled back.
    m_db->ExecuteModify("create trigger refuse before delete on productStruct_data when old.id = 3 "
                        "begin select raise(abort, 'refused'); end;",
                        1);
    auto ids = boost::make_shared<IntegerList>();
    for (int64_t id : {1, 2, 3})
        ids->AddInt(id);
    EXPECT_FALSE(Writer::DeleteDataItem(m_db, ids, 1));
    EXPECT_EQ(Count("productStruct_data"), 3);

    NewFolder(300, 123, "A");
    NewFolder(310, 300, "A1");
    // Puts item 3 into 310, below the folder about to be deleted, so the same trigger now stops a
    // folder deletion. The four folders 123, 234, 300 and 310 and all three items must remain.
    m_db->ExecuteModify("update productStruct_data set folderID = 310 where id = 3;", 1);
    auto a = boost::make_shared<FolderNode>();
    a->SetID(300);
    EXPECT_FALSE(Writer::DeleteFolderItemFromDB(m_db, a.get()));
    EXPECT_EQ(Count("productStruct_folder"), 4);
    EXPECT_EQ(Count("productStruct_data"), 3);

    m_db->ExecuteModify("create trigger keep before update on productStruct_folder "
                        "begin select raise(abort, 'refused'); end;",
                        1);
    a->SetName("renamed");
    a->SetModified(1);
    EXPECT_FALSE(Writer::UpdateFolderBasicData(m_db, a));
    EXPECT_EQ(a->IsModified(), 1) << "the flag stays until a commit";
    EXPECT_EQ(Rows("select name from productStruct_folder where id = 300;")[0]->at(0)->AsText(), "A");
}

TEST_F(DataCenterStorage, FoldersThatAreTheirOwnAncestorsLoadOnce)
{
    FixedFolders();
    // Folder 400 is its own parent, and 500 and 501 are each other's. None of them hangs under the
    // root, so a load of the whole tree would not reach them, and LoadSubNode is called on them
    // directly.
    m_db->ExecuteModify("insert into productStruct_folder values (400, 'self', '', 0, 0, 400);"
                        "insert into productStruct_folder values (500, 'x', '', 0, 0, 501);"
                        "insert into productStruct_folder values (501, 'y', '', 0, 0, 500);"
                        "insert into productStruct_data values (9, 900, 0, 'in y', '', 0, 0, 501);",
                        1);
    auto self = boost::make_shared<FolderNode>();
    self->SetID(400);
    // Row 400 is found as a child of 400, which makes the result 1, but it is not added to itself.
    // A result of 1 therefore does not promise a filled list.
    EXPECT_EQ(Loader::LoadSubNode(m_db, self, "P"), 1);
    EXPECT_TRUE(self->GetSubItemList()->empty());
    EXPECT_EQ(Warnings(), 1u);

    auto x = boost::make_shared<FolderNode>();
    x->SetID(500);
    EXPECT_EQ(Loader::LoadSubNode(m_db, x, "P"), 1);
    // From 500 the loader reaches 501 and there meets 500 again; that one is left out with a
    // warning, so y holds just item 9.
    ASSERT_EQ(Ids(x->GetSubItemList()), (std::vector<int64_t>{501}));
    auto y = boost::dynamic_pointer_cast<FolderNode>(x->GetSubItemList()->at(0));
    EXPECT_EQ(Ids(y->GetSubItemList()), (std::vector<int64_t>{9}));
    EXPECT_EQ(y->GetSubItemList()->at(0)->GetItemPath(), "P\\y");
    EXPECT_EQ(Warnings(), 2u);

    // Deleting walks the stored cycle once.
    ASSERT_TRUE(Writer::DeleteFolderItemFromDB(m_db, x.get()));
    EXPECT_TRUE(Rows("select * from productStruct_folder where id in (500, 501);").empty());
    EXPECT_EQ(Count("productStruct_data"), 0);
    ASSERT_TRUE(Writer::DeleteFolderItemFromDB(m_db, self.get()));
    EXPECT_EQ(Count("productStruct_folder"), 2);
}

TEST_F(DataCenterStorage, AnUnreadableDatabaseGivesEmptyResults)
{
    // Failure shows as a null pointer or false, unlike the empty folder that an empty table gives.
    // The three calls on this connection must leave at least three warnings; the lower bound
    // leaves room for further messages.
    auto plain = DataBaseMgr::ConnectDB(Root() / "Cache" / "other.db");
    EXPECT_FALSE(Loader::LoadProductTree(plain));
    EXPECT_FALSE(Loader::LoadDataItem(plain, 1, ""));
    EXPECT_FALSE(Writer::CheckWorkspaceFolder(plain));
    EXPECT_GE(Warnings(), 3u);
    EXPECT_FALSE(Loader::LoadProductTree(boost::shared_ptr<DBConnect>()));
}

} // namespace
