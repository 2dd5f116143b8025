// The ODBC connection, driven through the SQLite ODBC driver on a local file (no server is
// needed). The driver's file is passed by its full path, so no driver registration is used.
#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SQLSvrConnect.h"
#include "dbwrapper/tests/DbTestHelpers.h"
#include "testsupport/TempDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Quorvant;
using Quorvant::Testing::ErrorCodeOf;

namespace {

// Opens a database file of its own for each test through the connection string form of ConnectDB.
// m_dir is declared before db, so the connection is destroyed first.
class SQLSvrConnectTest : public ::testing::Test {
protected:
    void SetUp() override { db.ConnectDB(ConnectionString()); }

    // Gives the same file whenever it is called within a test, so tests also use it to open a
    // second connection or to connect again after a close.
    std::string ConnectionString() const
    {
        // This driver takes its values as they are, without braces.
        return std::string("Driver={") + QV_SQLITE_ODBC_DRIVER + "};Database=" + (m_dir / "odbc.db").string() + ";";
    }

    std::vector<boost::shared_ptr<DBFieldList>> Rows(const std::string& sql) { return Testing::Rows(db, sql); }

    int64_t Count(const std::string& table) { return Testing::Count(db, table); }

    Testing::TempDir m_dir;
    SQLSvrConnect db;
};

// The names matter here: InsertRecord of this connection finds the column by the field's name, so
// fields may come in any order.
boost::shared_ptr<DBFieldList> Fields(std::initializer_list<std::pair<const char*, Variant>> values)
{
    auto list = boost::make_shared<DBFieldList>();
    for (const auto& [name, value] : values)
        list->push_back(boost::make_shared<DBField>(name, value));
    return list;
}

} // namespace

TEST_F(SQLSvrConnectTest, ColumnTypesReadBackWithTheirTags)
{
    // Declared types chosen so that the driver reports each ODBC type of the table.
    struct Case {
        const char* declared;
        const char* literal;
        VARTYPE vt;
    };
    // The integer types up to 32 bits share VT_I4 and only bigint gives VT_I8. Date and bit are
    // expected as VT_EMPTY: their columns are present in the row but carry no value.
    const Case cases[] = {
        {"tinyint", "7", VT_I4},           {"smallint", "-300", VT_I4},     {"integer", "70000", VT_I4},
        {"bigint", "5000000000", VT_I8},   {"double", "2.5", VT_R8},        {"float", "-0.25", VT_R8},
        {"varchar(20)", "'narrow'", VT_BSTR}, {"char(4)", "'abcd'", VT_BSTR}, {"text", "'long text'", VT_BSTR},
        {"nvarchar(20)", "'wide'", VT_BSTR}, {"ntext", "'wide long'", VT_BSTR},
        {"varbinary(4)", "x'0102'", VT_BYTES}, {"longvarbinary", "x'03'", VT_BYTES}, {"blob", "x'04'", VT_BYTES},
        {"date", "'2024-01-31'", VT_EMPTY}, {"bit", "1", VT_EMPTY},
    };
    // Three statements grow side by side in one loop, so column c0 is the tinyint, c1 the smallint
    // and so on, and the index of a case is also its column number.
    std::string create = "create table K(";
    std::string values = "insert into K values (";
    std::string nulls = "insert into K values (";
    for (size_t i = 0; i < std::size(cases); ++i) {
        create += (i ? ", c" : "c") + std::to_string(i) + " " + cases[i].declared;
        values += (i ? ", " : "") + std::string(cases[i].literal);
        nulls += i ? ", NULL" : "NULL";
    }
    db.ExecuteModify(create + ")", 0);
    db.ExecuteModify(values + ")", 0);
    db.ExecuteModify(nulls + ")", 0);

    // "c0 is null" is 0 for the row of values and 1 for the row of NULLs, so the values come
    // first.
    auto rows = Rows("select * from K order by c0 is null");
    ASSERT_EQ(rows.size(), 2u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DBField& field = *rows[0]->at(i);
        EXPECT_EQ(field.GetFieldName(), "c" + std::to_string(i));
        // The tag goes by the column's type and is checked for the row of values only. In the row
        // of NULLs even the date and bit columns give an empty text and not VT_EMPTY.
        EXPECT_EQ(field.GetFieldVal().vt(), cases[i].vt) << cases[i].declared;
        // NULL reads as an empty text, as on SQLite.
        EXPECT_EQ(rows[1]->at(i)->GetFieldVal(), Variant("")) << cases[i].declared;
    }
    EXPECT_EQ(rows[0]->at(0)->GetFieldVal(), Variant(int32_t{7}));
    EXPECT_EQ(rows[0]->at(1)->GetFieldVal(), Variant(int32_t{-300}));
    EXPECT_EQ(rows[0]->at(3)->GetFieldVal(), Variant(int64_t{5000000000}));
    EXPECT_EQ(rows[0]->at(4)->GetFieldVal(), Variant(2.5));
    EXPECT_EQ(rows[0]->at(6)->AsText(), "narrow");
    EXPECT_EQ(rows[0]->at(11)->AsBytes(), (ByteArray{1, 2}));
}

// Values far larger than one read of a column have to be put together without losing, repeating or
// splitting anything.
TEST_F(SQLSvrConnectTest, LongValuesAndWideTextsArriveWhole)
{
    db.ExecuteModify("create table L(id integer, t text, b blob)", 0);
    std::string text;
    // The repeated piece is 21 bytes long. If a value is read in blocks of a power of two, the
    // cuts fall at changing places in the piece, also inside a multi-byte character.
    while (text.size() < 100 * 1000)
        text += "é€中😀 O'Brien ";
    ByteArray bytes(1024 * 1024);
    // i * 31 alone repeats every 256 bytes; adding i >> 8 shifts each stretch by one, so byte 0 is
    // 0 and byte 256 is 1. A block that is lost or read twice would then show.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 31 + (i >> 8));
    db.InsertRecord("L", Fields({{"id", Variant(int32_t{1})}, {"t", Variant(text)}, {"b", Variant(bytes)}}), 1);
    // The other extreme: an empty text and an empty array must come back empty and raise nothing.
    db.InsertRecord("L", Fields({{"id", Variant(int32_t{2})}, {"t", Variant("")}, {"b", Variant(ByteArray{})}}), 1);

    auto rows = Rows("select id, t, b, length(b) from L order by id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->at(1)->AsText(), text);
    EXPECT_EQ(rows[0]->at(2)->AsBytes(), bytes);
    EXPECT_EQ(rows[1]->at(1)->GetFieldVal(), Variant(""));
    EXPECT_TRUE(rows[1]->at(2)->AsBytes().empty());
}

TEST_F(SQLSvrConnectTest, InsertRecordMatchesColumnsByName)
{
    // The table name holds a space. SQL text has to bracket it, while InsertRecord below gets the
    // bare name and does the quoting itself.
    db.ExecuteModify("create table [My Table](a integer, b double, c varchar(10), d bigint, e text)", 0);
    // The order differs from the table's on purpose. Bound by position, the text "see" would land
    // in column b.
    db.InsertRecord("My Table",
                    Fields({{"e", Variant()}, {"c", Variant("see")}, {"d", Variant(int64_t{1} << 40)}, {"b", Variant(0.5)},
                            {"a", Variant(int32_t{3})}}),
                    0);
    auto row = Rows("select a, b, c, d, e, e is null from [My Table]")[0];
    EXPECT_EQ(row->at(0)->GetFieldVal(), Variant(int32_t{3}));
    EXPECT_EQ(row->at(1)->GetFieldVal(), Variant(0.5));
    EXPECT_EQ(row->at(2)->GetFieldVal(), Variant("see"));
    EXPECT_EQ(row->at(3)->GetFieldVal(), Variant(int64_t{1} << 40));
    // Asked of the database, because a NULL in e would read back as an empty text.
    EXPECT_EQ(row->at(5)->AsInt64(), 1);

    EXPECT_EQ(ErrorCodeOf([&] { db.InsertRecord("My Table", Fields({{"b", Variant(std::nan(""))}}), 0); }),
              DBException::BadValueCode);
    // Still the one row from above: the refused NaN wrote nothing.
    EXPECT_EQ(Count("[My Table]"), 1);
}

TEST_F(SQLSvrConnectTest, FailedWrappedWritesRollBack)
{
    db.ExecuteModify("create table T(a integer primary key)", 0);
    db.InsertRecord("T", Fields({{"a", Variant(int32_t{1})}}), 1);

    // The wrapped insert of a duplicate key fails and leaves nothing behind.
    std::string message;
    // The code comes from the driver, so the test asks only that an error was raised, which any
    // value but -1 shows.
    EXPECT_NE(ErrorCodeOf([&] { db.InsertRecord("T", Fields({{"a", Variant(int32_t{1})}}), 1); }, &message), -1);
    EXPECT_FALSE(message.empty());
    try {
        // Destroyed while the error from the missing table unwinds, before Commit is reached, so
        // the insert of 2 is rolled back.
        DBTransaction transaction(db);
        db.ExecuteModify("insert into T values (2)", 0);
        db.ExecuteModify("insert into Missing values (3)", 0);
        transaction.Commit();
    } catch (const DBException&) {
    }
    EXPECT_EQ(Count("T"), 1);

    // The next transaction works, and a second begin inside it is refused.
    db.BeginTransaction();
    // The connection itself refuses the nested begin with its own code, where the SQLite
    // connection passes on the engine's error 1. The caller's transaction has to stay open for the
    // next insert.
    EXPECT_EQ(ErrorCodeOf([&] { db.ExecuteModify("insert into T values (5)", 1); }), DBException::TransactionCode);
    db.ExecuteModify("insert into T values (4)", 0);
    db.CommitTransaction();
    // Rows 1 and 4: the refused call did not insert 5, and the caller's own insert was committed.
    EXPECT_EQ(Count("T"), 2);
}

TEST_F(SQLSvrConnectTest, AfterAFailedWrappedStatementWritesCommitAtOnce)
{
    db.ExecuteModify("create table T(a integer)", 0);
    // This driver takes one statement per call (and reports native code -1 for a batch), so
    // the failure here is a single statement; the message tells that it was raised.
    for (const char* failing : {"insert into Missing values (2)", "insert into T values (1); insert into T values (2)"}) {
        std::string message;
        // The returned code is not checked: a native code of -1 would look the same as "nothing
        // raised", so the message has to tell them apart.
        ErrorCodeOf([&] { db.ExecuteModify(failing, 1); }, &message);
        EXPECT_FALSE(message.empty()) << failing;
    }
    EXPECT_EQ(Count("T"), 0);

    // The failed wrapper left no transaction open: a plain write is seen by another
    // connection at once and survives closing this one.
    db.ExecuteModify("insert into T values (3)", 0);
    SQLSvrConnect other;
    other.ConnectDB(ConnectionString());
    // Another connection sees the row only if the write was committed at once. Had the failed
    // wrapper left its transaction open, the count here would be 0.
    EXPECT_EQ(Testing::Count(other, "T"), 1);
    db.CloseConnection();
    // Closing rolls back whatever is still open, so the row staying proves that it was no longer
    // part of a transaction.
    EXPECT_EQ(Testing::Count(other, "T"), 1);
}

TEST_F(SQLSvrConnectTest, NestedQueriesAndHandles)
{
    // One statement per call, because this driver takes no batches.
    db.ExecuteModify("create table A(x integer)", 0);
    db.ExecuteModify("create table B(y integer)", 0);
    for (int i = 1; i <= 3; ++i)
        db.ExecuteModify("insert into A values (" + std::to_string(i) + ")", 0);
    db.ExecuteModify("insert into B values (10)", 0);
    db.ExecuteModify("insert into B values (20)", 0);

    std::vector<int64_t> seen;
    const int a = db.ExecuteQuery("select x from A order by x");
    EXPECT_EQ(a, 0);
    while (auto outer = db.GetNextRecord(a)) {
        seen.push_back(outer->GetDBFieldList()->at(0)->AsInt64());
        // The outer query keeps handle 0, so this gets 1 on each pass, freed again by the inner
        // loop's last fetch.
        const int b = db.ExecuteQuery("select y from B order by y");
        EXPECT_EQ(b, 1);
        while (auto inner = db.GetNextRecord(b))
            seen.push_back(inner->GetDBFieldList()->at(0)->AsInt64());
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 10, 20, 2, 10, 20, 3, 10, 20}));
    EXPECT_EQ(ErrorCodeOf([&] { db.GetNextRecord(a); }), DBException::BadHandleCode);

    // A query without a row frees its handle at the first fetch.
    const int none = db.ExecuteQuery("select x from A where x > 99");
    EXPECT_FALSE(db.GetNextRecord(none));
    // Getting the same number again shows that the empty fetch gave it back.
    EXPECT_EQ(db.ExecuteQuery("select 1"), none);
}

TEST_F(SQLSvrConnectTest, EachRowOfAQueryRunsAsAStatement)
{
    db.ExecuteModify("create table T(a integer)", 0);
    // The query returns two rows whose text is itself an insert statement, and both are run. The
    // foreign key queries tested below produce rows of the same shape.
    db.ExecuteEachRow("select 'insert into T values (1)' as s union all select 'insert into T values (2)'");
    EXPECT_EQ(Count("T"), 2);
    // T exists, yet this connection gives empty results for the schema calls, so callers cannot
    // use them here to find out whether a table is there.
    EXPECT_TRUE(db.GetTableNameList()->empty());
    EXPECT_EQ(db.GetTableInsertSQL("T"), "");
    EXPECT_TRUE(db.GetColFormatList("T")->empty());
}

TEST(SQLSvrConnect, ForeignKeyQueries)
{
    // The query changes nothing itself: it writes one ALTER TABLE statement per foreign key, with
    // CHECK for 1 and NOCHECK for 0. Building the text needs no connection.
    EXPECT_EQ(SQLSvrConnect::FKConstraintQuery(1),
              "select  'ALTER TABLE ['  + b.name +  '] CHECK CONSTRAINT ' +  a.name +';' as DisableFK from  "
              "sysobjects  a ,sysobjects b where  a.xtype ='f' and  a.parent_obj = b.id");
    EXPECT_EQ(SQLSvrConnect::FKConstraintQuery(0),
              "select  'ALTER TABLE ['  + b.name +  '] NOCHECK CONSTRAINT ' +  a.name +';' as DisableFK from  "
              "sysobjects  a ,sysobjects b where  a.xtype ='f' and  a.parent_obj = b.id");
}

TEST(SQLSvrConnect, ConnectionStringQuotesEveryValue)
{
    // Values stand in braces, so the semicolon in the password does not end it. A closing brace
    // inside is doubled and an opening one stays: p;w}d{x becomes {p;w}}d{x}. Without a driver
    // name FreeTDS is used.
    EXPECT_EQ(SQLSvrConnect::BuildConnectionString("host,1433", "Main", "sa", "p;w}d{x"),
              "Driver={FreeTDS};Server={host,1433};Database={Main};UID={sa};PWD={p;w}}d{x};");
    // An empty password still gets its PWD entry, with empty braces.
    EXPECT_EQ(SQLSvrConnect::BuildConnectionString("s", "d", "u", "", "Other"),
              "Driver={Other};Server={s};Database={d};UID={u};PWD={};");
}

TEST(SQLSvrConnect, FailuresNeverShowTheConnectionStringOrPassword)
{
    SQLSvrConnect db;
    // Holds a semicolon, "PWD=" and a closing brace, the characters that could make a search for
    // the end of the value stop too early and leave a part of it in the message.
    const std::string password = "S3cret;PWD=x}";
    std::string message;
    // No server answers on this port of the local machine.
    EXPECT_NE(ErrorCodeOf([&] { db.ConnectDB("127.0.0.1,1", "Main", "sa", password, "NoSuchDriver-Quorvant"); }, &message),
              -1);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find("S3cret"), std::string::npos) << message;
    EXPECT_EQ(message.find("PWD"), std::string::npos) << message;
    EXPECT_FALSE(db.IsOpen());

    // Where a driver's message would repeat a password, it is taken out: here the driver
    // manager names the library it cannot load, which has the password's text.
    EXPECT_NE(ErrorCodeOf([&] { db.ConnectDB("Driver={Pa55-w0rd};PWD={Pa55-w0rd};"); }, &message), -1);
    EXPECT_EQ(message.find("Pa55-w0rd"), std::string::npos) << message;
    // The stars show that the message did hold the text and had it replaced, not that it was
    // missing from the start.
    EXPECT_NE(message.find("***"), std::string::npos) << message;

    EXPECT_EQ(ErrorCodeOf([&] { db.ExecuteQuery("select 1"); }, &message), DBException::NotOpenCode);
    EXPECT_EQ(message, "QVDB_NOT_OPEN[1000]:Database not open");
    // Closing a connection that never opened does nothing.
    db.CloseConnection();
    EXPECT_EQ(ErrorCodeOf([&] { db.EnableFKConstraint(1); }), DBException::NotOpenCode);
}

TEST_F(SQLSvrConnectTest, ErrorsCarryTheSqlStateAndCloseEndsEverything)
{
    std::string message;
    // The code is the driver's own and is not checked; only the message is looked at.
    ErrorCodeOf([&] { db.ExecuteQuery("select * from Missing"); }, &message);
    // SQLSTATE, native code in brackets, the driver's text.
    EXPECT_EQ(message.substr(0, 5), "HY000") << message;
    EXPECT_NE(message.find("]:"), std::string::npos) << message;
    EXPECT_NE(message.find("no such table"), std::string::npos) << message;

    db.ExecuteModify("create table T(a integer)", 0);
    db.BeginTransaction();
    db.ExecuteModify("insert into T values (1)", 0);
    // Left unread, so that the close has both an open query and an open transaction to end.
    db.ExecuteQuery("select * from T");
    db.CloseConnection();
    db.CloseConnection();
    EXPECT_EQ(ErrorCodeOf([&] { db.BeginTransaction(); }), DBException::NotOpenCode);
    // The same object can connect again after a close. The count of 0 then shows that the
    // uncommitted insert was rolled back.
    db.ConnectDB(ConnectionString());
    EXPECT_EQ(Count("T"), 0);
}
