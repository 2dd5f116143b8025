// The catalogues of bindable data items per page type, item by item.
#include "reporttemplate/model/PageBindDict.h"

#include "basedata/testing/FakeTranslator.h"
#include "options/QVOptionInfo.h"
#include "utility/ResourceModule.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Quorvant;

namespace {

using Entry = std::pair<int, int>; // value, kind

// Reduces a list to comparable pairs, keeping the order. The kind has to be part of the pair
// because one value can be offered twice: the sheet page has 110 both as text (kind 0) and as bar
// code (kind 3).
std::vector<Entry> Entries(const BindItemListPtr& items)
{
    std::vector<Entry> entries;
    for (const BindItemPtr& item : *items)
        entries.emplace_back(item->GetBindItemType(), item->GetKind());
    return entries;
}

class PageBindDictTest : public testing::Test {
protected:
    // The item names are looked up while a dictionary is built, so the resources have to be loaded
    // first. A fatal failure here makes googletest skip the test body, so missing resources show
    // as this message alone.
    void SetUp() override { ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError(); }
};

} // namespace

TEST_F(PageBindDictTest, SheetPageOffersItsItemsInOrder)
{
    const PageBindDictPtr dict = BuildPageBindDict(TPL_PAGE_SHEET);
    EXPECT_EQ(dict->GetPageType(), TPL_PAGE_SHEET);
    const BindItemListPtr items = dict->GetBindItemList();
    const std::vector<Entry> expected = {{110, 0}, {310, 0}, {351, 0}, {111, 0}, {112, 0}, {210, 0}, {211, 0}, {141, 0},
        {124, 0}, {120, 0}, {121, 0}, {122, 0}, {123, 0}, {127, 0}, {125, 0}, {126, 0}, {132, 0}, {128, 0}, {130, 0},
        {129, 0}, {131, 0}, {140, 1}, {110, 3}, {310, 3}, {0, 2}};
    EXPECT_EQ(Entries(items), expected);
    EXPECT_EQ(items->at(0)->GetName(), "Sheet Name");
    // Index 21 is the {140, 1} entry: 21 text items stand before it, and two bar codes and the
    // part list follow.
    EXPECT_EQ(items->at(21)->GetName(), "Sheet Preview");
    const BindItemPtr parts = items->back();
    EXPECT_EQ(parts->GetName(), "Part List");
    ASSERT_TRUE(parts->GetSubItems());
    EXPECT_EQ(Entries(parts->GetSubItems()), (std::vector<Entry>{{350, 0}, {10, 0}, {141, 0}, {13, 0}, {14, 0}, {15, 0}}));
    EXPECT_EQ(parts->GetSubItems()->front()->GetName(), "Num");
    EXPECT_EQ(parts->GetSubItems()->back()->GetName(), "Part Weight");
    // Stops before the last item, the part list, which is the one with sub-items. Writing i + 1 <
    // size instead of i < size - 1 also keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < items->size(); ++i)
        EXPECT_FALSE(items->at(i)->GetSubItems()) << "sub-items on list items only";

    EXPECT_EQ(Entries(items->GetItemsByKind(BIND_KIND_LIST)), (std::vector<Entry>{{0, 2}}));
    EXPECT_EQ(Entries(items->GetItemsByKind(BIND_KIND_PICTURE)), (std::vector<Entry>{{140, 1}}));
    EXPECT_EQ(Entries(items->GetItemsByKind(BIND_KIND_BARCODE)), (std::vector<Entry>{{110, 3}, {310, 3}}));
    EXPECT_EQ(items->GetItemsByKind(BIND_KIND_BARCODE)->front()->GetName(), "Sheet Name");
    EXPECT_EQ(items->GetItemsByKind(BIND_KIND_LIST)->front(), parts) << "shared, not copied";
    ASSERT_TRUE(dict->GetExtPropTypeList());
    EXPECT_TRUE(dict->GetExtPropTypeList()->empty());
}

TEST_F(PageBindDictTest, TaskPageOffersTwoTablesAndNoPicture)
{
    const PageBindDictPtr dict = BuildPageBindDict(TPL_PAGE_TASK);
    const BindItemListPtr items = dict->GetBindItemList();
    EXPECT_EQ(Entries(items), (std::vector<Entry>{{310, 0}, {315, 0}, {313, 0}, {120, 0}, {121, 0}, {122, 0}, {123, 0},
                                  {127, 0}, {125, 0}, {126, 0}, {132, 0}, {0, 2}, {100, 2}}));
    EXPECT_TRUE(items->GetItemsByKind(BIND_KIND_PICTURE)->empty());
    const BindItemListPtr tables = items->GetItemsByKind(BIND_KIND_LIST);
    ASSERT_TRUE(tables->GetItemByType(BIND_PART_LIST));
    EXPECT_EQ(Entries(tables->GetItemByType(BIND_PART_LIST)->GetSubItems()),
              (std::vector<Entry>{{350, 0}, {10, 0}, {13, 0}, {316, 0}, {317, 0}}));
    ASSERT_TRUE(tables->GetItemByType(BIND_SHEET_LIST));
    EXPECT_EQ(tables->GetItemByType(BIND_SHEET_LIST)->GetName(), "Sheet List");
    EXPECT_EQ(Entries(tables->GetItemByType(BIND_SHEET_LIST)->GetSubItems()),
              (std::vector<Entry>{{350, 0}, {110, 0}, {111, 0}, {113, 0}, {112, 0}}));
    // A type the list does not hold gives a null item. The part list's own value is 0, so "none"
    // has to be a different value or this lookup would find the table.
    EXPECT_FALSE(tables->GetItemByType(BIND_ITEM_NONE));
    EXPECT_TRUE(dict->GetExtPropTypeList()->empty());
}

TEST_F(PageBindDictTest, LabelPageOffersBarCodesAndTheOptionsExtendedProperties)
{
    auto options = boost::make_shared<QVOptionInfo>();
    options->GetPartEditParam()->GetExtPropTypeList()->push_back(ExtPropTypePtr(new ExtPropType("Customer", BDT_STRING)));
    // BuildPageBindDict takes only the page type, so the extended properties reach it through the
    // current options. The scope must therefore be in place before the build.
    ScopedOptionInfo scope(options);

    const PageBindDictPtr dict = BuildPageBindDict(TPL_PAGE_LABEL);
    const BindItemListPtr items = dict->GetBindItemList();
    EXPECT_EQ(Entries(items), (std::vector<Entry>{{10, 0}, {10, 3}, {13, 0}, {13, 3}, {310, 0}}));
    EXPECT_EQ(Entries(items->GetItemsByKind(BIND_KIND_TEXT)), (std::vector<Entry>{{10, 0}, {13, 0}, {310, 0}}));
    EXPECT_EQ(Entries(items->GetItemsByKind(BIND_KIND_BARCODE)), (std::vector<Entry>{{10, 3}, {13, 3}}));
    EXPECT_EQ(items->at(1)->GetName(), "Part Name");
    // Compares pointers: the dictionary hands out the list object of the options, so a property
    // added there later shows up here without a rebuild.
    EXPECT_EQ(dict->GetExtPropTypeList(), options->GetPartEditParam()->GetExtPropTypeList()) << "the options' own list";
}

TEST_F(PageBindDictTest, OtherPageTypesOfferNothing)
{
    for (int type : {0, 5, 7}) {
        const PageBindDictPtr dict = BuildPageBindDict(static_cast<tagReportTplPageType>(type));
        // The list itself must exist even for a page type without items, so callers can walk it
        // without a null check; the next line dereferences it.
        ASSERT_TRUE(dict->GetBindItemList()) << type;
        EXPECT_TRUE(dict->GetBindItemList()->empty()) << type;
        EXPECT_TRUE(dict->GetExtPropTypeList()->empty()) << type;
    }
}

TEST_F(PageBindDictTest, EachBuildTranslatesAnew)
{
    Testing::FakeTranslator translator({{17261, "Blechname"}, {10530, "Nr."}});
    const PageBindDictPtr german = BuildPageBindDict(TPL_PAGE_SHEET);
    // Changed between the two builds. The first dictionary keeps the text it looked up when it was
    // built, while 10530 is left alone and still gives "Nr." in the second.
    translator.Set(17261, "Nom de tôle");
    const PageBindDictPtr french = BuildPageBindDict(TPL_PAGE_SHEET);
    EXPECT_EQ(german->GetBindItemList()->front()->GetName(), "Blechname");
    EXPECT_EQ(french->GetBindItemList()->front()->GetName(), "Nom de tôle");
    EXPECT_EQ(french->GetBindItemList()->back()->GetSubItems()->front()->GetName(), "Nr.");
    EXPECT_NE(german->GetBindItemList(), french->GetBindItemList());
}
