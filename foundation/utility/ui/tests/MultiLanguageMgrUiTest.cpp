/*
 * Runs wx dialogs and menus through the translation manager and checks which texts turn German and
 * which stay as they are. Before each test a workbook of English and German texts is written to a
 * temporary folder and loaded for German into the manager that a scope object holds; menus asked
 * for by id come from a small table defined here. The tests then compare labels, ids, submenus and
 * shortcuts. Three of the four also check that the scope's Texts() is empty, which shows that the
 * translation reported no text as missing.
 */
#include "utility/MultiLanguageMgr.h"

#include "utility/tests/TranslationTestSupport.h"
#include <wx/string.h> // before AssertsFail.h, which needs it
#include "utility/ui/tests/AssertsFail.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Quorvant {
namespace {

using namespace Testing;
using S = std::string;

// A string table with one menu: a command, a separator, a submenu and another command.
class MenuSource : public TableSource {
public:
    MenuSource() : TableSource({}) {}
    std::unique_ptr<wxMenu> LoadMenu(int id) const override
    {
        // Null for any id but 345 is what lets a test ask the manager for 346 and expect no menu
        // back.
        if (id != 345)
            return nullptr;
        auto menu = std::make_unique<wxMenu>();
        menu->Append(12700, "&New\tCtrl+N");
        menu->AppendSeparator();
        // AppendSubMenu below hands this raw pointer to the parent menu, which deletes it; a smart
        // pointer here would delete it a second time.
        auto* sub = new wxMenu;
        // The same text as the last item at the top level. The workbook has German for it, so its
        // label tells whether a translation went down into the submenu.
        sub->Append(12731, "Open");
        menu->AppendSubMenu(sub, "&More");
        menu->Append(12702, "Open");
        return menu;
    }
};

class TranslateUi : public testing::Test {
protected:
    void SetUp() override
    {
        FailOnWxAsserts();
        // Three rows treat the shortcut differently: Save spells it in German, Print drops it and
        // Close adds one that the English text lacks. If the write fails, the assertion ends SetUp
        // and gtest skips the test body.
        ASSERT_TRUE(WriteWorkbook(m_dir / "TranslationLib.xlsx",
                                  {{
                                       {S("English"), 6.0},
                                       {S("Settings"), S("Einstellungen")},
                                       {S("Name:"), S("Name (de):")},
                                       {S("&Apply"), S("&Anwenden")},
                                       {S("Open"), S("Öffnen")},
                                       {S("Inside"), S("Innen")},
                                       {S("&New\tCtrl+N"), S("&Neu\tCtrl+N")},
                                       {S("&More"), S("&Mehr")},
                                       {S("&Save\tCtrl+S"), S("&Speichern\tStrg+S")},
                                       {S("&Print...\tCtrl+P"), S("&Drucken...")},
                                       {S("&Close"), S("&Schlie\u00dfen\tStrg+F4")},
                                   },
                                   {{S("Id"), 6.0}}}));
        m_scope = std::make_unique<TranslationScope>(std::make_shared<MenuSource>());
        m_scope->Mgr()->LoadTranslationData((m_dir / "TranslationLib.xlsx").string(), LANG_GERMAN);
    }

    // Declared before the scope and so destroyed after it: the folder object outlives the manager
    // that loaded the workbook from it.
    TempDir m_dir;
    std::unique_ptr<TranslationScope> m_scope;
};

TEST_F(TranslateUi, DialogTitleAndDirectChildrenButNotTextControlsOrLinks)
{
    auto* dlg = new wxDialog(nullptr, wxID_ANY, "Settings");
    auto* label = new wxStaticText(dlg, wxID_ANY, "Name:");
    auto* button = new wxButton(dlg, wxID_APPLY, "&Apply");
    // The workbook has German for this value, so finding it unchanged proves that the control was
    // skipped, not that the lookup failed.
    auto* edit = new wxTextCtrl(dlg, wxID_ANY, "Open");
    // An address is no text of the workbook: looking it up would report it as missing.
    auto* link = new wxHyperlinkCtrl(dlg, wxID_ANY, "https://example.org", "https://example.org");
    auto* panel = new wxPanel(dlg);
    // A grandchild of the dialog with a German text in the workbook: it would read "Innen" if the
    // translation went below the direct children.
    auto* inner = new wxStaticText(panel, wxID_ANY, "Inside");

    m_scope->Mgr()->TranslateDialog(dlg);
    EXPECT_EQ(dlg->GetTitle().utf8_string(), "Einstellungen");
    EXPECT_EQ(label->GetLabel().utf8_string(), "Name (de):");
    EXPECT_EQ(button->GetLabel().utf8_string(), "&Anwenden");
    EXPECT_EQ(edit->GetValue().utf8_string(), "Open");
    EXPECT_EQ(link->GetLabel().utf8_string(), "https://example.org");
    EXPECT_EQ(inner->GetLabel().utf8_string(), "Inside");
    EXPECT_TRUE(m_scope->Texts().empty()); // neither the link nor the panel's empty label is looked up
    // Destroy takes the child controls with the dialog, so the pointers above are of no use after
    // it.
    dlg->Destroy();
}

TEST_F(TranslateUi, MenusKeepSeparatorsIdsAndSubmenus)
{
    std::unique_ptr<wxMenu> menu = MenuSource().LoadMenu(345);
    // Fetched before the translation so that the same pointer can be expected afterwards: the item
    // must keep its submenu object. The separator counts as position 1, which puts the submenu at
    // 2.
    wxMenu* sub = menu->FindItemByPosition(2)->GetSubMenu();
    ASSERT_NE(sub, nullptr);
    m_scope->Mgr()->TranslateMenu(menu.get());

    ASSERT_EQ(menu->GetMenuItemCount(), 4u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 12700);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel().utf8_string(), "&Neu\tCtrl+N");
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(2)->GetSubMenu(), sub);
    EXPECT_EQ(menu->FindItemByPosition(2)->GetItemLabel().utf8_string(), "&Mehr");
    EXPECT_EQ(sub->FindItemByPosition(0)->GetItemLabel().utf8_string(), "Open"); // not visited
    EXPECT_EQ(menu->FindItemByPosition(3)->GetId(), 12702);
    EXPECT_EQ(menu->FindItemByPosition(3)->GetItemLabel().utf8_string(), "Öffnen");
    EXPECT_TRUE(m_scope->Texts().empty());
}

TEST_F(TranslateUi, MenuItemsKeepTheShortcutOfTheirEnglishText)
{
    // A translation may spell the keys in its own language, drop them or add some: the toolkit
    // reads the English key names only.
    const struct {
        const char* english;
        const char* shown;
        int modifiers;
        // Zero stands for an item that must have no shortcut at all.
        int key;
    } cases[] = {
        {"&Save\tCtrl+S", "&Speichern\tCtrl+S", wxACCEL_CTRL, 'S'},
        {"&Print...\tCtrl+P", "&Drucken...\tCtrl+P", wxACCEL_CTRL, 'P'},
        {"&Close", "&Schlie\u00dfen", 0, 0},
    };
    wxMenu menu;
    for (const auto& c : cases)
        menu.Append(wxID_ANY, wxString::FromUTF8(c.english));
    m_scope->Mgr()->TranslateMenu(&menu);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].english);
        wxMenuItem* item = menu.FindItemByPosition(i);
        EXPECT_EQ(item->GetItemLabel().utf8_string(), cases[i].shown);
        // The shortcut rule has to hold for a text translated on its own as well as for a menu
        // item.
        EXPECT_EQ(m_scope->Mgr()->TranslateKnownText(cases[i].english), cases[i].shown);
        // GetAccel returns a new object that the caller must delete, or null for an item without a
        // shortcut. Null is expected for "&Close", although its German text in the workbook
        // carries Strg+F4.
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        ASSERT_EQ(accel != nullptr, cases[i].key != 0);
        if (accel) {
            EXPECT_EQ(accel->GetFlags(), cases[i].modifiers);
            EXPECT_EQ(accel->GetKeyCode(), cases[i].key);
        }
    }
    // A text that the workbook lacks is shown as it is, unreported and not appended.
    EXPECT_EQ(m_scope->Mgr()->TranslateKnownText("&Redo\tCtrl+Y"), "&Redo\tCtrl+Y");
    EXPECT_TRUE(m_scope->Texts().empty());
}

TEST_F(TranslateUi, CreateTranslatedMenuLoadsAndTranslates)
{
    const std::unique_ptr<wxMenu> menu = m_scope->Mgr()->CreateTranslatedMenu(345);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel().utf8_string(), "&Neu\tCtrl+N");
    EXPECT_EQ(menu->FindItemByPosition(2)->GetItemLabel().utf8_string(), "&Mehr");
    EXPECT_FALSE(m_scope->Mgr()->CreateTranslatedMenu(346));
}

} // namespace
} // namespace Quorvant
