/*
 * Runs SQLiteConnect against a real keyed database file and checks what callers rely on: the kind
 * a value reads back as, query handles, transactions, error texts, foreign keys, schema listing
 * and closing. The fixture gives each test a new file with one connection open, so tests share no
 * data. A test typically creates its tables with ExecuteModify and looks at the outcome through
 * Rows and Count, which run a query to its end and so leave no handle taken. Expected failures go
 * through ErrorCodeOf, where -1 means that nothing was raised. A second connection from Open shows
 * what has really reached the file.
 */
#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SQLiteConnect.h"
#include "dbwrapper/SqlText.h"
#include "dbwrapper/tests/DbTestHelpers.h"
#include "testsupport/TempDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cinttypes>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

using namespace Quorvant;
using Quorvant::Testing::ErrorCodeOf;
using Quorvant::Testing::kTestKey;

namespace {

// A keyed database file in a temporary folder, with a connection open on it.
class SQLiteConnectTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object per test, so the folder and the file in it are new
    // each time.
    void SetUp() override
    {
        // Open reads m_path, so the path has to be set first.
        m_path = (m_dir / "test.db").string();
        // The file does not exist yet, hence Create; Open's default mode is for further
        // connections to the same file.
        db = Open(SQLiteConnect::OpenMode::Create);
    }

    // Gives the caller its own connection to the test's file, keyed like the first one. The key
    // has to follow ConnectDB and come before any statement, because nothing in an encrypted file
    // can be read until it is set.
    std::unique_ptr<SQLiteConnect> Open(SQLiteConnect::OpenMode mode = SQLiteConnect::OpenMode::Existing) const
    {
        auto connection = std::make_unique<SQLiteConnect>();
        connection->ConnectDB(m_path, mode);
        connection->SetPwd(kTestKey.data(), static_cast<int>(kTestKey.size()));
        return connection;
    }

    // The qualified call is needed: inside the class the plain name Rows finds this member and
    // hides the free function.
    std::vector<boost::shared_ptr<DBFieldList>> Rows(const std::string& sql) { return Testing::Rows(*db, sql); }

    int64_t Count(const std::string& table) { return Testing::Count(*db, table); }

    // Declared before db, so it is destroyed after it: the connection is gone before the folder
    // object is.
    Testing::TempDir m_dir;
    std::string m_path;
    std::unique_ptr<SQLiteConnect> db;
};

// Names the fields c0, c1 and so on in the order given. These names mostly match no column of the
// tables they are inserted into, so the inserts here work by position: the first value goes to the
// first column.
boost::shared_ptr<DBFieldList> Fields(std::initializer_list<Variant> values)
{
    auto list = boost::make_shared<DBFieldList>();
    int column = 0;
    for (const Variant& value : values)
        list->push_back(boost::make_shared<DBField>("c" + std::to_string(column++), value));
    return list;
}

} // namespace

// One row holds a value of each SQLite storage class, plus the two cases that are easily confused:
// NULL and a blob of length zero.
TEST_F(SQLiteConnectTest, ReadsEachStorageClassAsItsKind)
{
    // The last argument decides about a transaction. With 1 the whole batch is wrapped in one, so
    // it takes effect completely or not at all; with 0 the statements run without a wrapper, and
    // those before a failing one stay done.
    db->ExecuteModify("create table T(i integer, r real, t text, n text, b blob, z blob);"
                      "insert into T values (-42, 2.5, 'abc', NULL, x'00ff10', x'');",
                      1);
    auto rows = Rows("select * from T");
    ASSERT_EQ(rows.size(), 1u);
    const DBFieldList& row = *rows[0];
    // Stops the test here if columns are missing, since the indexes below go up to 5.
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[0]->GetFieldName(), "i");
    EXPECT_EQ(row[0]->GetFieldVal(), Variant(int64_t{-42}));
    EXPECT_EQ(row[0]->GetFieldVal().vt(), VT_I8);
    EXPECT_EQ(row[1]->GetFieldVal().vt(), VT_R8);
    EXPECT_EQ(row[1]->AsDouble(), 2.5);
    EXPECT_EQ(row[2]->GetFieldVal(), Variant("abc"));
    // NULL arrives as an empty text, tagged VT_BSTR, so a reader cannot tell it from ''. Where the
    // difference matters, the SQL has to ask for it with typeof or "is null".
    EXPECT_EQ(row[3]->GetFieldVal(), Variant(""));
    EXPECT_EQ(row[3]->GetFieldVal().vt(), VT_BSTR);
    EXPECT_EQ(row[4]->GetFieldVal(), Variant(ByteArray{0x00, 0xff, 0x10}));
    // A blob of length zero keeps its own tag and does not turn into the empty text that stands
    // for NULL.
    EXPECT_EQ(row[5]->GetFieldVal().vt(), VT_BYTES);
    EXPECT_TRUE(row[5]->AsBytes().empty());

    // An integer stored in a REAL column still reads as the real the loader asks for.
    db->ExecuteModify("create table R(x real); insert into R values (5);", 1);
    EXPECT_EQ(Rows("select x from R")[0]->at(0)->AsDouble(), 5.0);
}

// Whatever GetNextRecord may reuse from one row to the next, it must not be something a reader
// still holds. The rows are read twice, once by a reader that keeps only values and once by one
// that keeps objects of several levels.
TEST_F(SQLiteConnectTest, RowsReadOneAfterAnotherKeepWhatTheirReadersHold)
{
    // SQLite's columns have no fixed kind: each row's value comes back as its own kind.
    db->ExecuteModify("create table T(v);"
                      "insert into T values ('a long text of more than sixteen characters');"
                      "insert into T values (x'0102');"
                      "insert into T values (7);"
                      "insert into T values ('b');"
                      "insert into T values (NULL);"
                      "insert into T values (2.5);",
                      1);
    // The kind changes from row to row, long text, blob, integer, short text, NULL, real, so a
    // value or tag left over from the row before would show.
    const std::vector<Variant> expected = {Variant("a long text of more than sixteen characters"),
                                           Variant(ByteArray{1, 2}), Variant(int64_t{7}), Variant("b"),
                                           Variant(""), Variant(2.5)};

    // A reader that lets go of each row before the next.
    std::vector<Variant> read;
    const int handle = db->ExecuteQuery("select v from T order by rowid");
    // The record dies at the end of each pass, before the next fetch, while the copied value lives
    // on in the vector.
    while (auto record = db->GetNextRecord(handle))
        read.push_back(record->GetDBFieldList()->at(0)->GetFieldVal());
    EXPECT_EQ(read, expected);

    // What a reader keeps, a record, its field list, a field or a changed list, stays as read
    // while later rows come.
    const int again = db->ExecuteQuery("select v from T order by rowid");
    const boost::shared_ptr<DBRecord> first = db->GetNextRecord(again);
    // The record is a temporary that ends with this statement; only its list is held from here on.
    const boost::shared_ptr<DBFieldList> second = db->GetNextRecord(again)->GetDBFieldList();
    // One level deeper: both record and list are let go, and the field alone is kept.
    const boost::shared_ptr<DBField> third = db->GetNextRecord(again)->GetDBFieldList()->at(0);
    boost::shared_ptr<DBRecord> fourth = db->GetNextRecord(again);
    // Changes the list through the record, then fetches the list again and drops the record. The
    // added field must still be in it, which shows that the record hands out its own list and not
    // a fresh one.
    fourth->GetDBFieldList()->push_back(boost::make_shared<DBField>("extra", Variant("x")));
    const boost::shared_ptr<DBFieldList> fourthList = fourth->GetDBFieldList();
    fourth.reset();
    // Reads the fifth and sixth rows and the end, giving later rows their chance to overwrite what
    // is held, and frees the handle.
    while (db->GetNextRecord(again)) {
    }
    EXPECT_EQ(first->GetDBFieldList()->at(0)->GetFieldVal(), expected[0]);
    EXPECT_EQ(second->at(0)->GetFieldVal(), expected[1]);
    EXPECT_EQ(third->GetFieldVal(), expected[2]);
    // Two fields: the one read from the table and the one pushed above.
    ASSERT_EQ(fourthList->size(), 2u);
    EXPECT_EQ(fourthList->at(0)->GetFieldVal(), expected[3]);
    EXPECT_EQ(fourthList->at(1)->GetFieldName(), "extra");
}

TEST_F(SQLiteConnectTest, InsertRecordBindsEveryKind)
{
    // The seven columns are in the order of the seven values below, because the values are bound
    // by position.
    db->ExecuteModify("create table T(a integer, b integer, c real, d text, e text, f blob, g blob)", 0);
    // Holds UTF-8 characters of two, three and four bytes and a single quote, which would end the
    // literal if it got into SQL text unquoted.
    const std::string text = "é € 中文 😀 O'Brien";
    db->InsertRecord("T",
                     Fields({Variant(int32_t{-7}), Variant(int64_t{1} << 40), Variant(0.1), Variant(text), Variant(),
                             Variant(ByteArray{1, 2, 3}), Variant(ByteArray{})}),
                     1);
    auto row = Rows("select * from T")[0];
    EXPECT_EQ(row->at(0)->GetFieldVal(), Variant(int64_t{-7}));  // VT_I4 comes back as VT_I8
    // 2 to the power of 40 is 1099511627776, which does not fit in 32 bits, so a value cut on its
    // way in or out would differ.
    EXPECT_EQ(row->at(1)->GetFieldVal(), Variant(int64_t{1} << 40));
    EXPECT_EQ(row->at(2)->GetFieldVal(), Variant(0.1));
    EXPECT_EQ(row->at(3)->AsText(), text);
    EXPECT_EQ(row->at(4)->GetFieldVal(), Variant(""));
    EXPECT_EQ(row->at(5)->AsBytes(), (ByteArray{1, 2, 3}));
    EXPECT_EQ(row->at(6)->GetFieldVal().vt(), VT_BYTES);

    // An empty value binds NULL; an empty array binds an empty blob, not NULL.
    auto types = Rows("select typeof(e), typeof(g), length(g) from T")[0];
    // SQLite is asked for the stored type because reading e back gives an empty text whether it
    // holds NULL or ''.
    EXPECT_EQ(types->at(0)->AsText(), "null");
    EXPECT_EQ(types->at(1)->AsText(), "blob");
    EXPECT_EQ(types->at(2)->AsInt64(), 0);

    // The same text through the quoting helper and SQL text.
    db->ExecuteModify("insert into T(d) values (" + SqlText::Text(text) + ")", 0);
    // The second insert names only column d, so its a is NULL and the condition picks that row
    // alone.
    EXPECT_EQ(Rows("select d from T where a is null")[0]->at(0)->AsText(), text);
}

// NaN and infinity are refused with and without a wrapping transaction, four calls in all. SQLite
// would store a NaN as NULL without an error, and x allows NULL, so the refusal cannot be left to
// the engine.
TEST_F(SQLiteConnectTest, NonFiniteRealsAreRefusedAndWriteNothing)
{
    db->ExecuteModify("create table T(a integer, x real)", 0);
    for (int wrap : {0, 1})
        for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()})
            EXPECT_EQ(ErrorCodeOf([&] { db->InsertRecord("T", Fields({Variant(int64_t{1}), Variant(bad)}), wrap); }),
                      DBException::BadValueCode);
    EXPECT_EQ(Count("T"), 0);
    // SQLite does not nest transactions, so this begin would fail if a refused wrapped insert had
    // left its own transaction open.
    db->BeginTransaction();
    db->CommitTransaction();
}

// A handle is the number of a slot that holds an open query. A new query takes the lowest free
// number, counting from 0, and the fetch that finds no more rows frees it.
TEST_F(SQLiteConnectTest, QueryHandlesTakeTheLowestFreeSlotAndStayValid)
{
    db->ExecuteModify("create table A(x integer); create table B(y integer); create table E(z integer);"
                      "insert into A values (1); insert into A values (2); insert into A values (3);"
                      "insert into B values (10); insert into B values (20);",
                      1);

    // No row: the first fetch gives the empty record and the handle is free again.
    const int empty = db->ExecuteQuery("select * from E");
    EXPECT_EQ(empty, 0);
    EXPECT_FALSE(db->GetNextRecord(empty));
    // The empty fetch above has already given the slot back, so a second fetch is an error and not
    // another empty record. A loop must therefore stop at the first empty record.
    EXPECT_EQ(ErrorCodeOf([&] { db->GetNextRecord(empty); }), DBException::BadHandleCode);

    // Nested and finished in reverse order, as every loader does: handles 0 and 1.
    std::vector<int64_t> seen;
    const int a = db->ExecuteQuery("select x from A order by x");
    EXPECT_EQ(a, 0);
    while (auto outer = db->GetNextRecord(a)) {
        seen.push_back(outer->GetDBFieldList()->at(0)->AsInt64());
        // Slot 0 is held by the outer query, so this gets 1, and gets it again on each outer pass
        // because the inner loop reads to the end and frees it.
        const int b = db->ExecuteQuery("select y from B order by y");
        EXPECT_EQ(b, 1);
        while (auto inner = db->GetNextRecord(b))
            seen.push_back(inner->GetDBFieldList()->at(0)->AsInt64());
    }
    // The outer values 1, 2 and 3 are each followed by the full inner result, so the inner query
    // neither ends nor moves the outer one.
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 10, 20, 2, 10, 20, 3, 10, 20}));

    // The first finished before the second: the second keeps its handle.
    const int first = db->ExecuteQuery("select x from A");
    const int second = db->ExecuteQuery("select y from B order by y");
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    // Frees slot 0 while slot 1 is still open, the opposite order to the nested loops above.
    while (db->GetNextRecord(first)) {
    }
    const int third = db->ExecuteQuery("select z from E");
    EXPECT_EQ(third, 0);
    // The query in slot 1 still starts at its first row: neither the end of the other query nor
    // the reuse of slot 0 has moved it.
    EXPECT_EQ(db->GetNextRecord(second)->GetDBFieldList()->at(0)->AsInt64(), 10);
    EXPECT_EQ(db->GetNextRecord(second)->GetDBFieldList()->at(0)->AsInt64(), 20);
    EXPECT_FALSE(db->GetNextRecord(second));
    EXPECT_FALSE(db->GetNextRecord(third));

    // Handles that name no open query.
    for (int stale : {second, -1, 7})
        EXPECT_EQ(ErrorCodeOf([&] { db->GetNextRecord(stale); }), DBException::BadHandleCode) << stale;
}

// A message has the form NAME[code]:text. The code is SQLite's own result code, 1 for a general
// error and 19 for a broken constraint, and the text is the engine's.
TEST_F(SQLiteConnectTest, ErrorsCarryTheCodeNameAndEngineText)
{
    std::string message;
    EXPECT_EQ(ErrorCodeOf([&] { db->ExecuteQuery("select * from T"); }, &message), 1);
    EXPECT_EQ(message, "SQLITE_ERROR[1]:no such table: T");
    EXPECT_EQ(ErrorCodeOf([&] { db->ExecuteModify("insert into T values (1)", 0); }, &message), 1);
    EXPECT_EQ(message, "SQLITE_ERROR[1]:no such table: T");
    db->ExecuteModify("create table T(a integer not null)", 0);
    // An empty Variant binds NULL, which the column forbids.
    EXPECT_EQ(ErrorCodeOf([&] { db->InsertRecord("T", Fields({Variant()}), 0); }, &message), 19);
    // With position 0 as its limit, rfind gives 0 only if the message starts with this text, so
    // more may follow it.
    EXPECT_EQ(message.rfind("SQLITE_CONSTRAINT[19]:NOT NULL constraint failed: T.a", 0), 0u) << message;
    // An empty field list makes an insert that SQLite rejects.
    EXPECT_EQ(ErrorCodeOf([&] { db->InsertRecord("T", boost::make_shared<DBFieldList>(), 0); }), 1);
}

TEST_F(SQLiteConnectTest, AFailedWrappedWriteLeavesTheDatabaseAsItWas)
{
    db->ExecuteModify("create table T(a integer primary key)", 0);
    // The first statement succeeds and the second names a table that does not exist, so the batch
    // fails halfway.
    const std::string twoStatements = "insert into T values (1); insert into Missing values (2);";

    EXPECT_EQ(ErrorCodeOf([&] { db->ExecuteModify(twoStatements, 1); }), 1);
    EXPECT_EQ(Count("T"), 0);

    // Unwrapped, the first statement stays done.
    EXPECT_EQ(ErrorCodeOf([&] { db->ExecuteModify(twoStatements, 0); }), 1);
    // Row 1 is now stored for good, which is what makes the next insert a duplicate key.
    EXPECT_EQ(Count("T"), 1);

    // A wrapped insert that fails (duplicate key) rolls back too.
    EXPECT_EQ(ErrorCodeOf([&] { db->InsertRecord("T", Fields({Variant(int64_t{1})}), 1); }), 19);

    // The next transaction works.
    db->BeginTransaction();
    db->InsertRecord("T", Fields({Variant(int64_t{2})}), 0);
    db->CommitTransaction();
    // One row from the unwrapped batch and one from this transaction. The begin above could only
    // succeed because the failed wrapped calls had ended their own transactions.
    EXPECT_EQ(Count("T"), 2);

    // A wrapped call inside the caller's transaction fails to begin and leaves the
    // caller's work alone.
    db->BeginTransaction();
    db->InsertRecord("T", Fields({Variant(int64_t{3})}), 0);
    // SQLite refuses a begin inside a transaction with code 1. The wrapper may roll back only a
    // transaction that it began itself; rolling back here would lose row 3.
    EXPECT_EQ(ErrorCodeOf([&] { db->ExecuteModify("insert into T values (4)", 1); }), 1);
    db->CommitTransaction();
    // Rows 1, 2 and 3: the caller's insert was committed, and the refused call never ran its
    // insert of 4.
    EXPECT_EQ(Count("T"), 3);
}

TEST_F(SQLiteConnectTest, DBTransactionRollsBackUnlessCommitted)
{
    db->ExecuteModify("create table T(a integer)", 0);
    try {
        // Lives inside the try block, so unwinding destroys it, and with that rolls back, before
        // the handler is entered.
        DBTransaction transaction(*db);
        db->ExecuteModify("insert into T values (1)", 0);
        // Raises, so Commit is never reached and the insert before it must be undone.
        db->ExecuteModify("insert into Missing values (1)", 0);
        transaction.Commit();
    } catch (const DBException&) {
    }
    EXPECT_EQ(Count("T"), 0);
    {
        DBTransaction transaction(*db);
        db->ExecuteModify("insert into T values (1)", 0);
        transaction.Commit();
    }
    EXPECT_EQ(Count("T"), 1);
    // Rolling back when there is nothing to roll back does nothing.
    db->RollbackTransaction();
}

// SQLite enforces foreign keys per connection and usually starts with them off, so this also shows
// that the connection switches them on.
TEST_F(SQLiteConnectTest, ForeignKeysAreOnAndCascade)
{
    db->ExecuteModify("create table P(id integer primary key);"
                      "create table C(id integer primary key, p integer references P(id) on delete cascade);"
                      "insert into P values (1); insert into C values (10, 1);",
                      1);
    // No row of P has id 99, so the insert breaks the constraint.
    EXPECT_EQ(ErrorCodeOf([&] { db->InsertRecord("C", Fields({Variant(int64_t{11}), Variant(int64_t{99})}), 1); }), 19);
    // Takes row 10 of C with it through the cascade, which would not happen with foreign keys off.
    db->ExecuteModify("delete from P where id = 1", 1);
    EXPECT_EQ(Count("C"), 0);

    db->EnableFKConstraint(0);
    // The same kind of insert that failed above now goes through and leaves a child without a
    // parent.
    db->InsertRecord("C", Fields({Variant(int64_t{12}), Variant(int64_t{99})}), 1);
    EXPECT_EQ(Count("C"), 1);
    // Row 12 is still in the table without its parent. That does not stop the checks from being
    // switched on again, and the next bad insert is refused.
    db->EnableFKConstraint(1);
    EXPECT_EQ(ErrorCodeOf([&] { db->InsertRecord("C", Fields({Variant(int64_t{13}), Variant(int64_t{99})}), 1); }), 19);
}

TEST_F(SQLiteConnectTest, AMissingFileIsAnErrorAndIsNotCreated)
{
    const std::filesystem::path missing = m_dir / "missing.db";
    // A connection of its own, because the fixture's db is already open on another file.
    SQLiteConnect connection;
    std::string message;
    // ConnectDB gets no mode here, and its default must not create a file. A mistyped path then
    // gives SQLITE_CANTOPEN, code 14, and not a new empty database.
    EXPECT_EQ(ErrorCodeOf([&] { connection.ConnectDB(missing.string()); }, &message), 14);
    EXPECT_NE(message.find("SQLITE_CANTOPEN[14]:"), std::string::npos) << message;
    EXPECT_NE(message.find(missing.string()), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(connection.IsOpen());
    // After a failed connect the object acts like one that was never opened.
    EXPECT_EQ(ErrorCodeOf([&] { connection.ExecuteQuery("select 1"); }), DBException::NotOpenCode);
}

TEST_F(SQLiteConnectTest, LongStatementsAndWideTables)
{
    // A statement of more than 100 KiB.
    db->ExecuteModify("create table T(t text)", 0);
    // 102400 characters, so the statement around it is longer still; a statement or value cut at
    // some fixed size would not compare equal below.
    const std::string big(100 * 1024, 'x');
    db->ExecuteModify("insert into T values (" + SqlText::Text(big) + ")", 1);
    EXPECT_EQ(Rows("select t from T where t = " + SqlText::Text(big))[0]->at(0)->AsText(), big);

    // A 200-column table through InsertRecord.
    std::string create = "create table W(";
    auto fields = boost::make_shared<DBFieldList>();
    for (int c = 0; c < 200; ++c) {
        // Builds "column_0 integer, column_1 integer" and so on; only the first column goes
        // without the comma. Field c holds the value c, so the last column must read back as 199.
        create += (c ? ", column_" : "column_") + std::to_string(c) + " integer";
        fields->push_back(boost::make_shared<DBField>("column_" + std::to_string(c), Variant(int64_t{c})));
    }
    db->ExecuteModify(create + ")", 0);
    db->InsertRecord("W", fields, 1);
    db->InsertRecord("W", fields, 1);  // the prepared insert is reused
    auto rows = Rows("select * from W");
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1]->size(), 200u);
    EXPECT_EQ(rows[1]->at(199)->AsInt64(), 199);
    EXPECT_EQ(rows[1]->at(199)->GetFieldName(), "column_199");
}

// The insert template and the format list describe a table as printf formats, one for each column.
// Both need a stored row: the empty table A gives an empty template and an empty list, not an
// error.
TEST_F(SQLiteConnectTest, TableNamesAndInsertTemplates)
{
    db->ExecuteModify("create table B(x integer); create table A(x integer);"
                      "create table T(r real, t text); insert into T values (1.5, 'a');"
                      "create table U(id integer, r real, n text, b blob); insert into U values (1, 2.0, NULL, x'01');"
                      "create table \"O'Neil\"(t text); insert into \"O'Neil\" values ('x');",
                      1);
    // The tables were created in another order, so the list comes back sorted by name.
    EXPECT_EQ(*db->GetTableNameList(), (std::vector<std::string>{"A", "B", "O'Neil", "T", "U"}));

    EXPECT_EQ(db->GetTableInsertSQL("T"), "insert into T values (%f, '%s');");
    // The NULL in n counts as text, as it does when read. The blob has no printf format, so its
    // place in the template stays empty, while the format list marks it as %b.
    EXPECT_EQ(db->GetTableInsertSQL("U"), "insert into U values (%" PRId64 ", %f, '%s', );");
    EXPECT_EQ(*db->GetColFormatList("U"), (std::vector<std::string>{"%" PRId64, "%f", "'%s'", "%b"}));
    EXPECT_EQ(db->GetTableInsertSQL("A"), "");
    EXPECT_TRUE(db->GetColFormatList("A")->empty());
    EXPECT_EQ(*db->GetColFormatList("O'Neil"), (std::vector<std::string>{"'%s'"}));

    // Neither call leaves a read lock behind: another connection writes at once.
    auto other = Open();
    // Without a timeout the write fails at once if the first connection still holds a lock, where
    // a longer wait could hide it.
    other->SetBusyTimeout(0);
    other->ExecuteModify("insert into T values (2.5, 'b')", 1);
    EXPECT_EQ(Count("T"), 2);
}

// In a German locale printf writes the decimal sign as a comma. The real 0.1 would become 0,1 in
// the statement, which SQL reads as two values, three in all for a table of two columns.
TEST_F(SQLiteConnectTest, TextSurvivesAGermanLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text that this
    // pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    db->ExecuteModify("create table T(name text, x real)", 0);
    db->ExecuteModify("insert into T values (" + SqlText::Text("O'Brien") + ", " + SqlText::Real(0.1) + ")", 1);
    auto row = Rows("select name, x from T")[0];
    EXPECT_EQ(row->at(0)->AsText(), "O'Brien");
    EXPECT_EQ(row->at(1)->AsDouble(), 0.1);
    // The locale belongs to the whole process, so later tests would run in the German one if it
    // were not set back.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(SQLiteConnectTest, EveryOperationAfterCloseRaisesNotOpen)
{
    db->ExecuteModify("create table T(a integer)", 0);
    // Left open on purpose: the handle is valid until the close and is tried again after it.
    const int open = db->ExecuteQuery("select * from T");
    db->BeginTransaction();
    db->ExecuteModify("insert into T values (1)", 0);
    db->CloseConnection();  // rolls back and ends the query
    db->CloseConnection();  // does nothing

    // The calls after the close must all fail in the same way, including the commit of a
    // transaction that the close rolled back and the fetch on a handle that was valid before. They
    // capture by reference, so they run on the closed db.
    const std::vector<std::function<void()>> calls = {
        [&] { db->BeginTransaction(); },
        [&] { db->CommitTransaction(); },
        [&] { db->ExecuteQuery("select 1"); },
        [&] { db->GetNextRecord(open); },
        [&] { db->ExecuteModify("select 1", 0); },
        [&] { db->InsertRecord("T", Fields({Variant(int64_t{1})}), 0); },
        [&] { db->GetTableNameList(); },
        [&] { db->GetTableInsertSQL("T"); },
        [&] { db->GetColFormatList("T"); },
        [&] { db->EnableFKConstraint(1); },
        [&] { db->SetPwd(kTestKey.data(), 8); },
        [&] { db->ChangePwd(kTestKey.data(), 8); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        std::string message;
        EXPECT_EQ(ErrorCodeOf(calls[i], &message), DBException::NotOpenCode) << i;
        EXPECT_EQ(message, "QVDB_NOT_OPEN[1000]:Database not open") << i;
    }

    db = Open();
    // The insert was never committed, so a new connection finds the table empty.
    EXPECT_EQ(Count("T"), 0);
}
