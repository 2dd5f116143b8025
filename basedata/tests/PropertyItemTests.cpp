/*
 * Checks the property rows and the list that holds them: what each constructor sets, what copies
 * share and how lookups behave. A DataPropItem owns its value but shares its PropOptions through a
 * pointer, so copies see the same options while their values go separate ways. A DataProperty
 * keeps its rows in insertion order, and searches by name or category follow that order.
 */
#include "basedata/DataProperty.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace Quorvant;

namespace {

TEST(DataPropItem, ConstructorTable)
{
    const auto options = boost::make_shared<PropOptions>(PropOptions{"a", "b"});
    struct Case {
        const char* name;
        DataPropItem item;
        int category, itemName;
        Variant value;
        int isNumber;
        std::string format;
        int isOption;
        bool hasOptions;
    };
    // A numeric value alone does not make a number row: Variant(3) leaves IsNumber at 0, and only
    // a format or a digit count sets it. Digits become the format, so 4 gives "%.4f" and 12 gives
    // "%.12f". Passing options marks the row as an option row.
    const Case cases[] = {
        {"default", DataPropItem(), 0, 0, Variant(), 0, "", 0, false},
        {"value", DataPropItem(Variant(1.5)), 0, 0, Variant(1.5), 0, "", 0, false},
        {"name and value", DataPropItem(12101, Variant("x")), 0, 12101, Variant("x"), 0, "", 0, false},
        {"category, name, value", DataPropItem(11801, 12007, Variant(3)), 11801, 12007, Variant(3), 0, "", 0, false},
        {"format", DataPropItem(12099, 12101, Variant(2.0), std::string("%.3f")), 12099, 12101, Variant(2.0), 1, "%.3f", 0, false},
        {"digits 4", DataPropItem(12099, 12101, Variant(2.0), 4), 12099, 12101, Variant(2.0), 1, "%.4f", 0, false},
        {"digits 12", DataPropItem(12099, 12101, Variant(2.0), 12), 12099, 12101, Variant(2.0), 1, "%.12f", 0, false},
        {"options", DataPropItem(11801, 12007, Variant(1), options), 11801, 12007, Variant(1), 0, "", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.GetCategoryName(), c.category);
        EXPECT_EQ(c.item.GetItemName(), c.itemName);
        EXPECT_EQ(c.item.GetValue(), c.value);
        EXPECT_EQ(c.item.IsNumber(), c.isNumber);
        EXPECT_EQ(c.item.GetFormat(), c.format);
        EXPECT_EQ(c.item.IsOption(), c.isOption);
        EXPECT_EQ(static_cast<bool>(c.item.GetOptions()), c.hasOptions);
        // These three defaults hold whichever constructor was used.
        EXPECT_EQ(c.item.CanNegative(), 1);
        EXPECT_EQ(c.item.HasButton(), 0);
        EXPECT_EQ(c.item.IsReadOnly(), 0);
    }

    DataPropItem plain(12101, Variant(0.0));
    plain.SetOptions(options);
    EXPECT_EQ(plain.IsOption(), 0) << "SetOptions alone does not make an option row";
    plain.IsOption(1);
    EXPECT_EQ(plain.IsOption(), 1);
}

TEST(DataPropItem, CopiesShareOptionsAndOwnTheirValue)
{
    auto options = boost::make_shared<PropOptions>(PropOptions{"Left", "Right"});
    // The long text is kept outside the string object, so a copy that shared the storage would
    // show up once the source changes.
    DataPropItem source(11801, 12007, Variant(std::string("a text long enough to live on the heap")), options);
    DataPropItem copy(source);
    DataPropItem assigned;
    assigned = source;
    EXPECT_EQ(copy.GetOptions().get(), options.get());
    EXPECT_EQ(assigned.GetOptions().get(), options.get());

    source.SetValue(Variant(std::string("changed")));
    // Replaces the source entirely after its value was changed; both copies must keep the old
    // text.
    source = DataPropItem();
    EXPECT_EQ(copy.GetValue().ToText(), "a text long enough to live on the heap");
    EXPECT_EQ(assigned.GetValue().vt(), VT_BSTR);
}

TEST(DataProperty, LookupsKeepOrder)
{
    DataProperty props;
    props.AddProperty(DataPropItem(11801, 12007, Variant("first")));
    props.AddProperty(DataPropItem(12099, 12101, Variant(1.0), 4));
    props.AddProperty(DataPropItem(11801, 12007, Variant("second")));
    props.AddProperty(DataPropItem(12099, 12102, Variant(2.0), 4));
    ASSERT_EQ(props.Count(), 4);

    // Two rows carry the name 12007, and the earlier one wins.
    EXPECT_EQ(props.GetItemByName(12007).GetValue().ToText(), "first");
    // An unknown name gives a default item rather than an error, so callers recognise a miss by
    // item name 0 and an empty value.
    const DataPropItem miss = props.GetItemByName(99999);
    EXPECT_EQ(miss.GetItemName(), 0);
    EXPECT_TRUE(miss.GetValue().IsEmpty());

    // The vector starts with one element to show that GetItemsByType appends: one kept and two
    // found make three, and an unknown category adds nothing.
    std::vector<DataPropItem> out{DataPropItem(1, Variant("kept"))};
    props.GetItemsByType(12099, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].GetValue().ToText(), "kept");
    EXPECT_EQ(out[1].GetItemName(), 12101);
    EXPECT_EQ(out[2].GetItemName(), 12102);
    props.GetItemsByType(4242, out);
    EXPECT_EQ(out.size(), 3u);

    DataProperty copy = props;
    props.SetItem(0, DataPropItem(11801, 12007, Variant("replaced")));
    EXPECT_EQ(props.GetItem(0).GetValue().ToText(), "replaced");
    EXPECT_EQ(copy.GetItem(0).GetValue().ToText(), "first");
    // Four rows have the indices 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(props.GetItem(4), std::out_of_range);
}

} // namespace
