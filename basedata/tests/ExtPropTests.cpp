/*
 * Checks typed property values: how text becomes a value of the property's type and is turned back
 * into text, how the types are named in the current language, and how lists find, delete and copy
 * their items. The conversion cases sit in tables run by one helper, so the real-number rows can
 * be repeated under another locale. Fake translators that live for one test supply the yes, no and
 * type texts. The list tests compare pointers to tell shared items from copied ones.
 */
#include "basedata/ExtPropTypeList.h"
#include "basedata/ExtPropValList.h"
#include "basedata/testing/FakeTranslator.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

using namespace Quorvant;
using Quorvant::Testing::FakeTranslator;

namespace {

struct ConversionCase {
    tagBasicDataType type;
    std::string text;
    // For BDT_BOOL, 1 compares the text with the translated yes, while 0 reads it as a number: "1"
    // is false the first way and true the second.
    int asText;
    VARTYPE vt;
    Variant value;
    // A yes/no value is stored as "1" or "0" in any language; only the displayed form is
    // translated.
    std::string stored;    // GetStrValue(0)
    std::string displayed; // GetStrValue(1)
};

const std::vector<ConversionCase>& TextAndNumberCases()
{
    // Integers are read as far as the digits go: "12abc" gives 12, "abc" gives 0, and the blanks
    // before "-7" are skipped. The yes text must match in letter case. 65537 is 65536 + 1, so its
    // low 16 bits hold 1.
    static const std::vector<ConversionCase> cases = {
        {BDT_STRING, "Customer \xE5\xAE\xA2\xE6\x88\xB7", 1, VT_BSTR, Variant("Customer \xE5\xAE\xA2\xE6\x88\xB7"),
         "Customer \xE5\xAE\xA2\xE6\x88\xB7", "Customer \xE5\xAE\xA2\xE6\x88\xB7"},
        {BDT_INT, "12abc", 0, VT_I4, Variant(12), "12", "12"},
        {BDT_INT, "abc", 1, VT_I4, Variant(0), "0", "0"},
        {BDT_INT, "  -7", 0, VT_I4, Variant(-7), "-7", "-7"},
        {BDT_BOOL, "Yes", 1, VT_BOOL, Variant::FromBool(1), "1", "Yes"},
        {BDT_BOOL, "yes", 1, VT_BOOL, Variant::FromBool(0), "0", "No"},
        {BDT_BOOL, "1", 1, VT_BOOL, Variant::FromBool(0), "0", "No"},
        {BDT_BOOL, "1", 0, VT_BOOL, Variant::FromBool(1), "1", "Yes"},
        {BDT_BOOL, "0", 0, VT_BOOL, Variant::FromBool(0), "0", "No"},
        {BDT_BOOL, "65537", 0, VT_BOOL, Variant::FromBool(1), "1", "Yes"}, // kept to 16 bits
    };
    return cases;
}

const std::vector<ConversionCase>& RealCases()
{
    // The row "2,5" is the telling one: reading stops at the comma and gives 2.0, where a parser
    // that follows a comma locale would give 2.5. Output has a point and six decimals.
    static const std::vector<ConversionCase> cases = {
        {BDT_DOUBLE, "2.5", 0, VT_R8, Variant(2.5), "2.500000", "2.500000"},
        {BDT_DOUBLE, "2.5mm", 1, VT_R8, Variant(2.5), "2.500000", "2.500000"},
        {BDT_DOUBLE, "-0.125e1", 0, VT_R8, Variant(-1.25), "-1.250000", "-1.250000"},
        {BDT_DOUBLE, "2,5", 0, VT_R8, Variant(2.0), "2.000000", "2.000000"},
        {BDT_DOUBLE, "x", 0, VT_R8, Variant(0.0), "0.000000", "0.000000"},
    };
    return cases;
}

void CheckConversions(const std::vector<ConversionCase>& cases)
{
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.text + " as type " + std::to_string(c.type) + " asText " + std::to_string(c.asText));
        // Starts from an empty variant, so the type and value checked below can only come from the
        // conversion.
        ExtPropVal val(boost::make_shared<ExtPropType>("P", c.type), Variant());
        val.SetVal(c.text, c.asText);
        EXPECT_EQ(val.GetVal().vt(), c.vt);
        EXPECT_EQ(val.GetVal(), c.value);
        EXPECT_EQ(val.GetStrValue(0), c.stored);
        EXPECT_EQ(val.GetStrValue(1), c.displayed);
    }
}

TEST(ExtPropVal, ConversionTable)
{
    // Has to live through both calls, since the yes/no rows depend on its texts for reading and
    // for display.
    FakeTranslator english({{10550, "Yes"}, {10551, "No"}});
    CheckConversions(TextAndNumberCases());
    CheckConversions(RealCases());
}

TEST(ExtPropVal, RealsIgnoreACommaDecimalLocale)
{
    // A null locale only queries the current one. The name is copied into a string because a later
    // setlocale call may overwrite the buffer it points to.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is missing (scripts/install-deps generates it)";
    // The C++ global locale is changed as well, because new streams follow it while functions such
    // as strtod follow the C locale.
    const std::locale previousCpp = std::locale::global(std::locale("de_DE.UTF-8"));
    CheckConversions(RealCases());
    // The C++ locale goes back first: setting a named one also resets the C locale, so the saved C
    // locale must be restored last.
    std::locale::global(previousCpp);
    std::setlocale(LC_ALL, previousC.c_str());
}

TEST(ExtPropVal, YesIsTheTranslatedText)
{
    FakeTranslator chinese({{10550, "\xE6\x98\xAF"}, {10551, "\xE5\x90\xA6"}});
    ExtPropVal val(boost::make_shared<ExtPropType>("P", BDT_BOOL), Variant());
    val.SetVal("\xE6\x98\xAF", 1);
    EXPECT_EQ(val.GetVal(), Variant::FromBool(1));
    EXPECT_EQ(val.GetStrValue(1), "\xE6\x98\xAF");
    // The English word is not the yes text here, so it reads as false and is displayed as the
    // Chinese no.
    val.SetVal("Yes", 1);
    EXPECT_EQ(val.GetStrValue(1), "\xE5\x90\xA6");
    EXPECT_EQ(val.GetStrValue(0), "0");
}

TEST(ExtPropVal, WithoutATypeNothingIsSet)
{
    ExtPropVal none;
    none.SetVal(Variant(5));
    // The variant above is stored as given, but text needs a type to be converted, so this call
    // leaves the 5 in place.
    none.SetVal("7", 0);
    EXPECT_EQ(none.GetVal(), Variant(5));
    EXPECT_EQ(none.GetStrValue(0), "");

    // (A type outside the four cannot be held: the enumeration has only their values.)
}

TEST(ExtPropType, TypeNames)
{
    FakeTranslator german({{10510, "Text"}, {10511, "Ganzzahl"}, {10512, "Ja/Nein"}, {10513, "Zahl"}});
    ExtPropType type("Order", BDT_INT);
    EXPECT_EQ(type.GetDataTypeName(), "Ganzzahl");

    const auto names = ExtPropType::GetAllDataType();
    EXPECT_EQ(*names, (std::vector<std::string>{"Text", "Ganzzahl", "Ja/Nein", "Zahl"}));

    // The name is looked up among the translated texts. A name that is not found leaves the type
    // unchanged, which is why the next two calls still expect BDT_DOUBLE.
    type.SetDataType(std::string("Zahl"));
    EXPECT_EQ(type.GetDataType(), BDT_DOUBLE);
    type.SetDataType(std::string("zahl")); // letter case counts
    EXPECT_EQ(type.GetDataType(), BDT_DOUBLE);
    type.SetDataType(std::string("Float")); // the English name is not the translation in force
    EXPECT_EQ(type.GetDataType(), BDT_DOUBLE);
    type.SetDataType(std::string("Ja/Nein"));
    EXPECT_EQ(type.GetDataType(), BDT_BOOL);

    // The first of equal translations wins.
    german.Set(10513, "Text");
    // Both the string and the float type are now called "Text". The type was BDT_BOOL before this
    // call, so BDT_STRING shows that a match was made and which one won.
    type.SetDataType(std::string("Text"));
    EXPECT_EQ(type.GetDataType(), BDT_STRING);
}

TEST(ExtPropType, EnglishWithoutATranslation)
{
    // No fake translator is alive in this test, so the names fall back to their English defaults.
    EXPECT_EQ(ExtPropType("a", BDT_STRING).GetDataTypeName(), "String");
    EXPECT_EQ(ExtPropType("a", BDT_BOOL).GetDataTypeName(), "Boolean");
    EXPECT_EQ(*ExtPropType::GetAllDataType(), (std::vector<std::string>{"String", "Integer", "Boolean", "Float"}));
}

TEST(ExtPropTypeList, FirstMatch)
{
    ExtPropTypeList list;
    auto a = boost::make_shared<ExtPropType>("Customer", BDT_STRING);
    auto b = boost::make_shared<ExtPropType>("Order", BDT_INT);
    // Same name as the first item but another object, which shows whether lookup and deletion stop
    // at the first match.
    auto c = boost::make_shared<ExtPropType>("Customer", BDT_INT);
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
    EXPECT_EQ(list.GetItemByName("Customer"), a);
    EXPECT_FALSE(list.GetItemByName("customer"));

    // The copy has its own sequence of the same item pointers, so deleting from the original
    // leaves it at three.
    ExtPropTypeList copy = list;
    list.DeleteItemByName("Customer");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], c);
    list.DeleteItemByName("none");
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(copy.size(), 3u);
}

TEST(ExtPropValList, GetItemByNameAndDeepClone)
{
    boost::shared_ptr<ExtPropValList> source(new ExtPropValList);
    auto customer = boost::make_shared<ExtPropType>("Customer", BDT_STRING);
    auto order = boost::make_shared<ExtPropType>("Order", BDT_INT);
    source->push_back(boost::make_shared<ExtPropVal>(customer, Variant(std::string("a customer name that is long enough for the heap"))));
    source->push_back(boost::make_shared<ExtPropVal>(order, Variant(17)));
    // Deliberately uses the same type object as the first value, so the check after the loop can
    // see whether the clone keeps that sharing.
    source->push_back(boost::make_shared<ExtPropVal>(customer, Variant(std::string("second"))));
    // A parent other than -1, so the clone's -1 below proves that the parent is not carried over.
    source->SetParentID(5);
    EXPECT_EQ(source->GetItemByName("Customer"), (*source)[0]);
    EXPECT_FALSE(source->GetItemByName("Nothing"));

    // Plain copying keeps the list's ID and shares the items, in contrast to Clone, which gives
    // new IDs and new items.
    const ExtPropValList shallow = *source;
    EXPECT_EQ(shallow.GetID(), source->GetID());
    EXPECT_EQ(shallow[0], (*source)[0]);

    auto clone = boost::dynamic_pointer_cast<ExtPropValList>(source->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), source->GetID());
    EXPECT_EQ(clone->GetParentID(), -1);
    EXPECT_EQ(clone->IsModified(), 1);
    ASSERT_EQ(clone->size(), 3u);
    std::vector<int64_t> sourceIds;
    for (size_t i = 0; i < 3; ++i) {
        // Each cloned value, and the type it points to, must be a new object with equal content.
        const ExtPropValPtr& from = (*source)[i];
        const ExtPropValPtr& to = (*clone)[i];
        EXPECT_NE(to->GetID(), from->GetID());
        EXPECT_NE(to->GetExtPropType().get(), from->GetExtPropType().get());
        EXPECT_EQ(to->GetExtPropType()->GetName(), from->GetExtPropType()->GetName());
        EXPECT_EQ(to->GetExtPropType()->GetDataType(), from->GetExtPropType()->GetDataType());
        EXPECT_EQ(to->GetVal(), from->GetVal());
    }
    // Two values of one type get two new types: nothing of the source is shared.
    EXPECT_NE((*clone)[0]->GetExtPropType(), (*clone)[2]->GetExtPropType());

    source.reset(); // the clone's texts are its own
    EXPECT_EQ((*clone)[0]->GetStrValue(0), "a customer name that is long enough for the heap");
    EXPECT_EQ((*clone)[1]->GetStrValue(0), "17");
}

} // namespace
