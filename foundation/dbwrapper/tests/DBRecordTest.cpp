/*
 * Pins down the ownership and conversion rules of records: lookup by name, field lists shared
 * between record copies, and fields that copy their values and convert between numeric kinds only.
 */
#include "dbwrapper/DBRecord.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace Quorvant;

TEST(DBFieldList, GetFieldByNameIsExactAndTakesTheFirst)
{
    DBFieldList list;
    list.push_back(boost::make_shared<DBField>("Name", Variant("first")));
    list.push_back(boost::make_shared<DBField>("id", Variant(int64_t{7})));
    list.push_back(boost::make_shared<DBField>("Name", Variant("second")));

    EXPECT_EQ(list.GetFieldByName("Name")->AsText(), "first");
    EXPECT_EQ(list.GetFieldByName("id")->AsInt64(), 7);
    // Lookup is case-sensitive, and a miss gives a null pointer, so callers must test the result
    // before using it.
    EXPECT_FALSE(list.GetFieldByName("name"));
    EXPECT_FALSE(list.GetFieldByName("ID"));
    EXPECT_FALSE(list.GetFieldByName(""));
}

TEST(DBRecord, ACopySharesItsFieldList)
{
    DBRecord record;
    ASSERT_TRUE(record.GetDBFieldList());
    record.GetDBFieldList()->push_back(boost::make_shared<DBField>("a", Variant(int64_t{1})));

    DBRecord copy = record;
    // This replaces the pointer in the list rather than changing the field, so the original record
    // sees it only if both hold the same list.
    copy.GetDBFieldList()->at(0) = boost::make_shared<DBField>("a", Variant("replaced"));
    EXPECT_EQ(record.GetDBFieldList()->at(0)->AsText(), "replaced");

    DBRecord assigned;
    assigned = record;
    assigned.GetDBFieldList()->push_back(boost::make_shared<DBField>("b", Variant(2.5)));
    EXPECT_EQ(record.GetDBFieldList()->size(), 2u);

    // Two default records do not share.
    EXPECT_NE(DBRecord().GetDBFieldList(), DBRecord().GetDBFieldList());
}

TEST(DBField, ValuesAreCopiedAndReadAsTheKindAsked)
{
    DBField original("blob", Variant(ByteArray{1, 2, 3}));
    DBField copy = original;
    // Changing the original after the copy shows that, unlike records, fields do not share their
    // contents.
    original.SetFieldVal(Variant("text"));
    EXPECT_EQ(copy.AsBytes(), (ByteArray{1, 2, 3}));
    EXPECT_EQ(copy.GetFieldName(), "blob");

    // An INTEGER read from a REAL column converts; nothing is reinterpreted.
    EXPECT_DOUBLE_EQ(DBField("x", Variant(int64_t{5})).AsDouble(), 5.0);
    // The fraction is dropped, not rounded: 2.75 reads as 2, not 3.
    EXPECT_EQ(DBField("x", Variant(2.75)).AsInt64(), 2);
    EXPECT_EQ(DBField("x", Variant(int32_t{-3})).AsInt64(), -3);
    // Text and numbers do not convert into each other: "12" is not parsed and the number 12 is not
    // printed. A mismatch yields zero or empty without raising.
    EXPECT_EQ(DBField("x", Variant("12")).AsInt64(), 0);
    EXPECT_EQ(DBField("x", Variant(int64_t{12})).AsText(), "");
    EXPECT_TRUE(DBField("x", Variant(1.0)).AsBytes().empty());
    EXPECT_EQ(DBField().GetFieldVal().vt(), VT_EMPTY);
}
