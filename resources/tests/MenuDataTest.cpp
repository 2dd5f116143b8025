// The menu, accelerator and toolbar records of the module, read without a display.
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvant {
namespace {

// Loads the module once and reads its menus, accelerators and toolbars through the lookup
// functions. Menus are found by a sweep over all ids and then checked by shape, while accelerators
// and toolbars are checked entry by entry. The toolbar test also joins two kinds of record: each
// command of a bar must have a string with a tooltip under the same id.
class ResourceRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError(); }
};

TEST_F(ResourceRecords, TheTwentySixMenusAndTheirShapes)
{
    std::vector<int> ids;
    // An absent menu comes back as an empty list, so a menu without items would count as absent
    // too. The sweep goes upwards, which is why the expected ids must be in ascending order.
    for (int id = 0; id <= 65535; ++id)
        if (!ResourceModule::FindMenu(id).empty())
            ids.push_back(id);
    const std::vector<int> expected = {128, 130, 345, 408, 414, 416, 417, 456, 457, 460, 461, 504, 8463,
        8464, 8465, 8466, 8467, 8468, 8469, 8470, 8471, 8472, 8473, 8474, 8475, 8476};
    EXPECT_EQ(ids, expected);

    // These menus are one untitled popup that holds the real items as its children. Its text is
    // empty, not null.
    for (int id : {345, 456, 457, 460, 461, 504, 8464}) {
        const auto items = ResourceModule::FindMenu(id);
        ASSERT_EQ(items.size(), 1u) << id;
        EXPECT_EQ(items[0].kind, QV_MENU_POPUP) << id;
        EXPECT_STREQ(items[0].text, "") << id;
        EXPECT_GT(items[0].childCount, 0u) << id;
    }
    for (int id : {408, 414, 416, 417, 8465})
        for (const QvResMenuItem& item : ResourceModule::FindMenu(id))
            EXPECT_EQ(item.kind, QV_MENU_COMMAND) << id;
    for (int id = 8467; id <= 8476; ++id) {
        const auto items = ResourceModule::FindMenu(id);
        ASSERT_EQ(items.size(), 1u) << id;
        EXPECT_EQ(items[0].kind, QV_MENU_COMMAND) << id;
    }
    const auto print = ResourceModule::FindMenu(8468);
    EXPECT_EQ(print[0].id, 33081);
    EXPECT_STREQ(print[0].text, "Print Preview");
}

TEST_F(ResourceRecords, TabsAndAmpersandsStayInMenuTexts)
{
    // Copies the item out, so it does not depend on how long the returned list lives.
    const auto file = ResourceModule::FindMenu(130)[0];
    EXPECT_STREQ(file.text, "&File");
    EXPECT_STREQ(file.children[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.children[0].id, 57600);
}

TEST_F(ResourceRecords, AcceleratorsAndToolbars)
{
    const auto accel = ResourceModule::FindAccelerators(128);
    ASSERT_EQ(accel.size(), 8u);
    EXPECT_EQ(accel[0].flags, QV_ACCEL_ALT);
    // Alt+Backspace carries 57643, the command whose prompt is "Undo the last action".
    EXPECT_EQ(accel[0].key, QV_KEY_BACK);
    EXPECT_EQ(accel[0].command, 57643);
    EXPECT_EQ(accel[2].key, 'N'); // upper-case letters
    EXPECT_EQ(accel[7].flags, QV_ACCEL_SHIFT);
    // F6, counted from F1 because the function keys have consecutive codes.
    EXPECT_EQ(accel[7].key, QV_KEY_F1 + 5);

    for (int id : {128, 129}) {
        const QvResToolbar* bar = ResourceModule::FindToolbar(id);
        ASSERT_NE(bar, nullptr) << id;
        EXPECT_EQ(bar->bitmapId, id);
        EXPECT_EQ(bar->buttonWidth, 16);
        EXPECT_EQ(bar->buttonHeight, 16);
        // buttonCount includes the entries with 0, which have no command: ten entries, eight
        // commands.
        EXPECT_EQ(std::vector<int>(bar->commands, bar->commands + bar->buttonCount),
            (std::vector<int>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664}));
        // every button's command has its prompt and tooltip
        for (unsigned i = 0; i < bar->buttonCount; ++i) {
            std::string text;
            if (bar->commands[i] == 0)
                continue;
            EXPECT_TRUE(ResourceModule::LoadString(bar->commands[i], text)) << bar->commands[i];
            EXPECT_FALSE(ResourceModule::SplitCommandText(text).tooltip.empty()) << bar->commands[i];
        }
    }
    EXPECT_EQ(ResourceModule::FindToolbar(130), nullptr);
    // A string 100 exists, so the empty result comes from the kind and not from the id.
    EXPECT_TRUE(ResourceModule::FindImages(QV_RES_STRING, 100).empty()); // not an image kind
    EXPECT_EQ(ResourceModule::Find(QV_RES_DIALOG, 128), nullptr);       // a menu id, not a dialog
    EXPECT_EQ(ResourceModule::Find(99, 1), nullptr);
}

} // namespace
} // namespace Quorvant
