// Entity lists and groups: lookups by id, selection by rectangle, paste offsets, appending
// and deleting, and the groups of a selection.
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/EntityGroupList.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"

#include "TplListsSupport.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::GroupOf;
using Quorvant::Testing::ListOf;

namespace {

// Builds an entity of the given kind and sets its rectangle in one expression. A braced argument
// reads left, top, right, bottom, so {0, 25, 40, 25} is a horizontal line at height 25. The
// default constructor runs for each call, so entities with equal rectangles are still separate
// objects.
template <class Kind>
boost::shared_ptr<Kind> Make(QvRect rect)
{
    boost::shared_ptr<Kind> e(new Kind);
    e->SetEntityRect(rect);
    return e;
}

} // namespace

TEST(TplEntityList, LookupsAreById)
{
    auto a = Make<BoxTplEntity>({0, 0, 10, 10});
    auto b = Make<LineTplEntity>({0, 0, 10, 10});
    auto c = Make<BoxTplEntity>({0, 0, 10, 10});
    const TplEntityListPtr list = ListOf({a, b, c});
    // Comparing two shared pointers compares addresses, so the lookup has to return the very
    // object that was put in, not an equal one.
    EXPECT_EQ(list->GetEntityByID(b->GetID()), b);
    EXPECT_FALSE(list->GetEntityByID(-5));
    EXPECT_EQ(list->GetEntityIndex(c), 2);
    // The clone has the same values as a, yet it counts as a stranger to the list. A lookup that
    // compared content would return 0 here.
    const ITplEntityPtr clone = boost::dynamic_pointer_cast<ITplEntity>(a->Clone());
    EXPECT_EQ(list->GetEntityIndex(clone), -1);
    EXPECT_FALSE(list->IsEntityExist(clone));
    EXPECT_TRUE(list->IsEntityExist(a));

    // The filtered list keeps the order of its source and shares its entities, but it is a list of
    // its own with its own id.
    const TplEntityListPtr boxes = list->GetEntityByType(ENTITY_BOX);
    ASSERT_EQ(boxes->size(), 2u);
    EXPECT_EQ(boxes->at(0), a);
    EXPECT_EQ(boxes->at(1), c);
    EXPECT_NE(boxes->GetID(), list->GetID());
}

TEST(TplEntityList, SelectionByRectangle)
{
    auto inside = Make<BoxTplEntity>({20, 20, 30, 30});
    // Overlaps the selection only between 49 and 50 on both axes. Being picked shows that an
    // overlap is enough and that full containment is not required.
    auto touching = Make<BoxTplEntity>({49, 49, 80, 80});
    auto away = Make<BoxTplEntity>({100, 100, 120, 120});
    // Starts outside the selection at x = 0 and crosses its left edge at x = 10. It has no height,
    // so a test on overlapping area could miss it.
    auto line = Make<LineTplEntity>({0, 25, 40, 25});
    const TplEntityListPtr list = ListOf({inside, touching, away, line});

    const TplEntityListPtr forward = list->GetEntityInRect({10, 10, 50, 50});
    ASSERT_EQ(forward->size(), 3u);
    EXPECT_EQ(forward->at(0), inside);
    EXPECT_EQ(forward->at(1), touching);
    EXPECT_EQ(forward->at(2), line);

    // Dragged from the lower right: the same entities, except the line, whose test takes the
    // rectangle as given.
    const TplEntityListPtr backward = list->GetEntityInRect({50, 50, 10, 10});
    ASSERT_EQ(backward->size(), 2u);
    EXPECT_EQ(backward->at(0), inside);
    EXPECT_EQ(backward->at(1), touching);
}

TEST(TplEntityList, LeftTopPointAndOffsets)
{
    // Both start at a value other than 0, so the zeros expected from an empty list must have been
    // written by the call.
    double x = 1;
    double y = 1;
    TplEntityList empty;
    empty.GetLeftTopPt(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    // The result is the left top corner less 10 on each axis, so a corner at 5 gives 5 - 10 = -5.
    ListOf({Make<BoxTplEntity>({5, 5, 9, 9})})->GetLeftTopPt(x, y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, -5);

    // The corner can come from two entities: the smallest left is 20 from b, the smallest top is
    // 50 from a. Less 10 each, that makes 10 and 40.
    auto a = Make<BoxTplEntity>({30, 50, 60, 80});
    auto b = Make<BoxTplEntity>({20, 70, 40, 90});
    const TplEntityListPtr list = ListOf({a, b});
    list->GetLeftTopPt(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 40);

    a->SetModified(0);
    list->SetModified(0);
    // Fractions are cut towards zero: 2.9 moves by 2 and -2.9 by -2. Rounding would move by 3, and
    // the left edge of a would be 33 instead of 32.
    list->OffesetEntity(2.9, -2.9);
    EXPECT_EQ(a->GetEntityRect(), (QvRect{32, 48, 62, 78}));
    EXPECT_EQ(b->GetEntityRect(), (QvRect{22, 68, 42, 88}));
    EXPECT_FALSE(a->IsModified()) << "moving leaves the flags to the commands";
}

TEST(TplEntityList, AppendDeleteCloneAndModified)
{
    auto a = Make<BoxTplEntity>({0, 0, 1, 1});
    auto b = Make<BoxTplEntity>({0, 0, 1, 1});
    auto c = Make<BoxTplEntity>({0, 0, 1, 1});
    const TplEntityListPtr list = ListOf({a, b});
    // b is already in the list and is skipped, so just c is appended, at index 2.
    list->AddEntity(ListOf({b, c}));
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->at(2), c);
    // Adding a list to itself must end and add nothing, as each entity is already there.
    list->AddEntity(list);
    EXPECT_EQ(list->size(), 3u);

    // Deleting an entity that the list doesn't hold leaves it unchanged. The explicit pointer type
    // selects the overload for a single entity.
    list->DeleteEntity(ITplEntityPtr(Make<BoxTplEntity>({})));
    EXPECT_EQ(list->size(), 3u);
    list->DeleteEntity(ListOf({a, c}));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->at(0), b);
    // The list is now b, a, so deleting b has to move a to index 0.
    list->AddEntity(ListOf({a}));
    list->DeleteEntity(ITplEntityPtr(b));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->at(0), a);

    // A clone has clones of the entities: a bound field stays bound, a bound bar code does
    // not, and keeps its name and content.
    auto field = Make<FieldTplEntity>({1, 1, 5, 5});
    field->SetBindItemType(static_cast<tagBindItemType>(3));
    auto bar = Make<BarCodeTplEntity>({5, 5, 9, 9});
    bar->SetBindItemType(static_cast<tagBindItemType>(4));
    bar->SetName("Order code");
    bar->SetContent("A-17");
    const TplEntityListPtr page = ListOf({field, bar});
    const TplEntityListPtr copy = boost::dynamic_pointer_cast<TplEntityList>(page->Clone());
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_NE(copy->GetID(), page->GetID());
    auto fieldCopy = boost::dynamic_pointer_cast<FieldTplEntity>(copy->at(0));
    auto barCopy = boost::dynamic_pointer_cast<BarCodeTplEntity>(copy->at(1));
    ASSERT_TRUE(fieldCopy && barCopy);
    EXPECT_EQ(fieldCopy->GetBindItemType(), 3);
    EXPECT_EQ(barCopy->GetBindItemType(), BIND_ITEM_NONE);
    EXPECT_EQ(barCopy->GetName(), "Order code");
    EXPECT_EQ(barCopy->GetContent(), "A-17");
    EXPECT_EQ(page->GetEntityIndex(fieldCopy), -1);

    // The list also answers for its entities, so all three flags must be cleared before it reports
    // unmodified. Flagging the bar code alone then turns the list's answer.
    page->SetModified(0);
    field->SetModified(0);
    bar->SetModified(0);
    EXPECT_FALSE(page->IsModified());
    bar->SetModified(1);
    EXPECT_TRUE(page->IsModified());
}

TEST(EntityGroups, GroupsOfASelection)
{
    auto a = Make<BoxTplEntity>({10, 10, 20, 20});
    auto b = Make<BoxTplEntity>({30, 5, 50, 15});
    auto loose = Make<BoxTplEntity>({100, 100, 110, 110});
    const TplEntityListPtr page = ListOf({a, b, loose});
    // The group rectangle encloses both members: left 10 and bottom 20 come from a, top 5 and
    // right 50 from b.
    const EntityGroupPtr group = GroupOf({a, b});
    EXPECT_EQ(group->GetName(), "New Group");
    EXPECT_EQ(group->GetGroupRect(), (QvRect{10, 5, 50, 20}));
    // A group fresh from its constructor and a group of no entities both have to answer with an
    // empty rectangle instead of failing.
    EXPECT_EQ(EntityGroup().GetGroupRect(), QvRect{});
    EXPECT_FALSE(EntityGroup().IncludeTplEntity(a));
    EXPECT_EQ(GroupOf({})->GetGroupRect(), QvRect{});

    EntityGroupListPtr groups(new EntityGroupList);
    groups->push_back(group);
    EXPECT_EQ(groups->GetGroupByEntity(ITplEntityPtr(b)), group);
    EXPECT_FALSE(groups->GetGroupByEntity(ITplEntityPtr(loose)));

    // a and b lead to the same group, which is listed once. loose belongs to no group and adds
    // nothing, not even a null entry.
    const EntityGroupListPtr selected = groups->GetGroupByEntity(ListOf({a, loose, b}));
    ASSERT_EQ(selected->size(), 1u);
    EXPECT_EQ(selected->at(0), group);

    const EntityGroupPtr other = GroupOf({loose});
    EntityGroupListPtr more(new EntityGroupList);
    more->push_back(group);
    more->push_back(other);
    groups->AddGroup(more);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->at(1), other);
    EXPECT_TRUE(groups->IsGroupExist(other));

    // The result follows the order of the selection, not that of the group list: loose comes
    // first, so its group does too.
    const EntityGroupListPtr both = groups->GetGroupByEntity(ListOf({loose, a}));
    ASSERT_EQ(both->size(), 2u);
    EXPECT_EQ(both->at(0), other);
    EXPECT_EQ(both->at(1), group);

    groups->DeleteGroup(group);
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(page->size(), 3u) << "deleting a group leaves its entities on the page";
    EXPECT_TRUE(page->IsEntityExist(a));
    // both is a separate list and still holds the group deleted above. That one is passed over and
    // the remaining one is removed.
    groups->DeleteGroup(both);
    EXPECT_TRUE(groups->empty());
    groups->DeleteGroup(EntityGroupPtr(new EntityGroup));
    EXPECT_TRUE(groups->empty());
}
