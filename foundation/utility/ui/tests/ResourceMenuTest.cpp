// Menus and the accelerator table of the resource module as wx objects.
#include "utility/ResourceModule.h"
#include "utility/ui/ResourceStringMenuSource.h"
#include "utility/ui/ResourceUi.h"

#include "AssertsFail.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace Quorvant {
namespace {

// Loads the module once for the suite; the tests here only read from it, so their order does not
// matter.
class ResourceMenus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Testing::FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }
};

// One row a menu item: the labels of the submenus above it, its kind (C command, S separator,
// P submenu), its id (commands) and its label.
struct Row {
    std::string path;
    char kind;
    int id;
    std::string label;
    // Compares all four fields, and through it whole vectors of rows can be compared in one
    // expectation.
    bool operator==(const Row&) const = default;
};

// gtest finds this operator through the type's namespace and uses it to print the rows that
// differ; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << "{" << r.path << ", " << r.kind << ", " << r.id << ", " << r.label << "}";
}

// Lists a menu depth first: a submenu's own row comes before the rows of its items, whose path
// grows by the submenu's label. Office 200&7 thus yields its P row, then four commands under
// "/&View/&Application Look/Office 200&7".
void Walk(const wxMenu& menu, const std::string& path, std::vector<Row>& rows)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        const std::string label = item->GetItemLabel().utf8_string();
        if (item->IsSeparator()) {
            // Written with fixed values, so that the comparison does not depend on the id wx gives
            // a separator.
            rows.push_back({path, 'S', 0, ""});
        } else if (item->IsSubMenu()) {
            // The id is set to 0 here too, because wx chooses the id of a submenu's item itself.
            rows.push_back({path, 'P', 0, label});
            Walk(*item->GetSubMenu(), path + "/" + label, rows);
        } else {
            rows.push_back({path, 'C', item->GetId(), label});
        }
    }
}

std::vector<Row> Rows(const wxMenu* menu)
{
    std::vector<Row> rows;
    // A null menu gives no rows, so the comparison fails with a readable message instead of a
    // crash.
    if (menu)
        Walk(*menu, "", rows);
    return rows;
}

// The menus of a bar are not items, so a P row is made for each from its label. A menu read as a
// bar and the same menu read as a plain wxMenu then give equal lists.
std::vector<Row> Rows(const wxMenuBar* bar)
{
    std::vector<Row> rows;
    // The test for null stands in the loop condition, so a missing bar gives an empty list.
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i) {
        const std::string label = bar->GetMenuLabel(i).utf8_string();
        rows.push_back({"", 'P', 0, label});
        Walk(*bar->GetMenu(i), "/" + label, rows);
    }
    return rows;
}

// The rows stand in the order in which Walk visits them. Labels and paths keep the & of the access
// key and the shortcut after the tab, so a change to either shows up as well.
const std::vector<Row> Menu130 = {
    {"", 'P', 0, "&File"},
    {"/&File", 'C', 57600, "&New\tCtrl+N"},
    {"/&File", 'C', 57601, "&Open...\tCtrl+O"},
    {"/&File", 'C', 57602, "&Close"},
    {"/&File", 'C', 57603, "&Save\tCtrl+S"},
    {"/&File", 'C', 57604, "Save &As..."},
    {"/&File", 'S', 0, ""},
    {"/&File", 'C', 57607, "&Print...\tCtrl+P"},
    {"/&File", 'C', 57609, "Print Pre&view"},
    {"/&File", 'C', 57606, "P&rint Setup..."},
    {"/&File", 'S', 0, ""},
    {"/&File", 'C', 57616, "Recent File"},
    {"/&File", 'S', 0, ""},
    {"/&File", 'C', 57665, "E&xit"},
    {"", 'P', 0, "&Edit"},
    {"/&Edit", 'C', 57643, "&Undo\tCtrl+Z"},
    {"/&Edit", 'S', 0, ""},
    {"/&Edit", 'C', 57635, "Cu&t\tCtrl+X"},
    {"/&Edit", 'C', 57634, "&Copy\tCtrl+C"},
    {"/&Edit", 'C', 57637, "&Paste\tCtrl+V"},
    {"", 'P', 0, "&View"},
    {"/&View", 'P', 0, "&Toolbars and Docking Windows"},
    {"/&View/&Toolbars and Docking Windows", 'C', 59392, "<placeholder>"},
    {"/&View", 'C', 59393, "&Status Bar"},
    {"/&View", 'P', 0, "&Application Look"},
    {"/&View/&Application Look", 'C', 210, "Windows &2000"},
    {"/&View/&Application Look", 'C', 211, "Office &XP"},
    {"/&View/&Application Look", 'C', 212, "&Windows XP"},
    {"/&View/&Application Look", 'C', 213, "Office 200&3"},
    {"/&View/&Application Look", 'C', 214, "Visual Studio.NET 200&5"},
    {"/&View/&Application Look", 'P', 0, "Office 200&7"},
    {"/&View/&Application Look/Office 200&7", 'C', 215, "&Blue Style"},
    {"/&View/&Application Look/Office 200&7", 'C', 216, "B&lack Style"},
    {"/&View/&Application Look/Office 200&7", 'C', 217, "&Silver Style"},
    {"/&View/&Application Look/Office 200&7", 'C', 218, "&Aqua Style"},
    {"", 'P', 0, "&Window"},
    {"/&Window", 'C', 57648, "&New Window"},
    {"", 'P', 0, "&Help"},
    {"/&Help", 'C', 57664, "&About Quorvant..."},
};

TEST_F(ResourceMenus, FrameMenu130InFull)
{
    const auto menu = ResourceUi::LoadMenu(130);
    ASSERT_TRUE(menu);
    // The menu is read in both forms, as a popup and as a bar, and both must match the same table.
    EXPECT_EQ(Rows(menu.get()), Menu130);
    const auto bar = ResourceUi::LoadMenuBar(130);
    ASSERT_TRUE(bar);
    EXPECT_EQ(Rows(bar.get()), Menu130);
}

TEST_F(ResourceMenus, OtherFrameMenus)
{
    for (int id : {8463, 8466}) {
        const auto bar = ResourceUi::LoadMenuBar(id);
        ASSERT_TRUE(bar) << id;
        EXPECT_EQ(Rows(bar.get()), Menu130) << id;
    }
    const auto bar = ResourceUi::LoadMenuBar(128);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&View");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Help");
    // FindMenu leaves the & out of its comparison, so plain "Edit" would find a menu labelled
    // "&Edit" if the bar had one.
    EXPECT_EQ(bar->FindMenu("Edit"), wxNOT_FOUND);
    EXPECT_EQ(bar->FindMenu("Window"), wxNOT_FOUND);
    // The look submenus are there, three levels deep.
    EXPECT_NE(bar->FindItem(218), nullptr);
    EXPECT_EQ(bar->FindItem(57603), nullptr); // no Save before a document is open
}

TEST_F(ResourceMenus, ItemOrdersSurvive)
{
    const struct {
        int id;
        bool popup; // shown from its first submenu
        std::vector<int> items; // 0 = separator
    } cases[] = {
        {345, true, {12731, 12732, 0, 12735, 12734}},
        {408, false, {12700, 12702, 12701}},
        {461, true, {14822, 14824, 0, 14821}},
        {8465, false, {12712, 12714, 12713}},
        {504, true, {33071, 33070}},
        {8472, false, {23389}},
    };
    // With popup set, the loader returns the first submenu itself, so the ids listed are those
    // inside it; otherwise they are the items at the top of the menu.
    for (const auto& c : cases) {
        const auto menu = c.popup ? ResourceUi::LoadPopupMenu(c.id) : ResourceUi::LoadMenu(c.id);
        ASSERT_TRUE(menu) << c.id;
        std::vector<int> ids;
        for (const wxMenuItem* item : menu->GetMenuItems())
            ids.push_back(item->IsSeparator() ? 0 : item->GetId());
        EXPECT_EQ(ids, c.items) << c.id;
    }
    const auto popup = ResourceUi::LoadPopupMenu(461);
    EXPECT_EQ(popup->FindItem(14824)->GetItemLabel(), "Rotate Part Placement");
}

TEST_F(ResourceMenus, AbsentOrUnfitMenus)
{
    EXPECT_FALSE(ResourceUi::LoadMenu(999));
    EXPECT_FALSE(ResourceUi::LoadMenuBar(999));
    EXPECT_FALSE(ResourceUi::LoadPopupMenu(999));
    EXPECT_FALSE(ResourceUi::LoadPopupMenu(408)); // commands at the top: no submenu
    EXPECT_FALSE(ResourceUi::LoadMenuBar(408));   // a command cannot stand in a menu bar
}

TEST_F(ResourceMenus, TheStringAndMenuSourceReadsTheModule)
{
    const StringMenuSource& source = ResourceStringMenuSource::Instance();
    std::string text;
    EXPECT_TRUE(source.LoadString(11501, text));
    EXPECT_EQ(text, "Quorvant");
    // No string has this id, which the source must report by returning false.
    EXPECT_FALSE(source.LoadString(101, text));
    const auto menu = source.LoadMenu(345);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    // Read through the source, the menu comes as stored: one submenu without a label that holds
    // the five entries, separator included. LoadPopupMenu goes one step further and returns that
    // inner menu.
    const wxMenuItem* untitled = menu->FindItemByPosition(0);
    EXPECT_TRUE(untitled->IsSubMenu());
    EXPECT_EQ(untitled->GetItemLabel(), "");
    EXPECT_EQ(untitled->GetSubMenu()->GetMenuItemCount(), 5u);
    EXPECT_FALSE(source.LoadMenu(999));
}

TEST_F(ResourceMenus, AcceleratorTable128)
{
    const struct {
        int flags;
        int key;
        int command;
    } expected[] = {
        {wxACCEL_ALT, WXK_BACK, 57643},
        {wxACCEL_CTRL, 'Z', 57643},
        {wxACCEL_CTRL, 'N', 57600},
        {wxACCEL_CTRL, 'O', 57601},
        {wxACCEL_CTRL, 'P', 57607},
        {wxACCEL_CTRL, 'S', 57603},
        {wxACCEL_NORMAL, WXK_F6, 57680},
        {wxACCEL_SHIFT, WXK_F6, 57681},
    };
    const wxAcceleratorTable table = ResourceUi::LoadAccelerators(128);
    ASSERT_TRUE(table.IsOk());
    for (const auto& e : expected) {
        // The table is asked with key events made up here, so the test needs neither a window nor
        // a real key press.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = e.key;
        // The flag test gives zero or not zero, which turns into the state of the key. For a plain
        // F6 all three modifiers stay off, and only with Shift does it lead to 57681 instead of
        // 57680.
        key.SetAltDown(e.flags & wxACCEL_ALT);
        key.SetControlDown(e.flags & wxACCEL_CTRL);
        key.SetShiftDown(e.flags & wxACCEL_SHIFT);
        EXPECT_EQ(table.GetCommand(key), e.command) << e.key;
    }
    wxKeyEvent lower(wxEVT_KEY_DOWN);
    lower.m_keyCode = 'X';
    lower.SetControlDown(true);
    EXPECT_EQ(table.GetCommand(lower), -1); // Ctrl+X belongs to the menu, not to the table
    // The loop proves that the listed shortcuts are there; the equal count proves that there are
    // no others.
    EXPECT_EQ(ResourceModule::FindAccelerators(128).size(), std::size(expected));
    EXPECT_FALSE(ResourceUi::LoadAccelerators(129).IsOk());
}

} // namespace
} // namespace Quorvant
