// The expert library tree, the configuration chooser, the default-configuration dialog and the
// two configuration dialogs under a display, over a private installation whose databases have
// a key of their own: which items the product switch lets the chooser list, what OK accepts,
// what the default record takes from the chooser, and when the NC and nesting dialogs save
// their rule with the item's modify date (both or neither).
#include "ExpLibUiSupport.h"

#include "expertlib/tests/ExpLibFixture.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpertLibNodeList.h"
#include "expertlib/NCConfigValList.h"
#include "expertlib/ui/CamConfigSelectDlg.h"
#include "expertlib/ui/ConfigNcParamDlg.h"
#include "expertlib/ui/ConfigNestParamDlg.h"
#include "expertlib/ui/NestingRulePage.h"
#include "expertlib/ui/DefaultParamConfigDlg.h"
#include "expertlib/ui/ExpertLibTree.h"
#include "expertlib/ui/NcGenerationRulePage.h"
#include "machinelib/MacItemLoader.h"
#include "options/QVOptionInfo.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace Quorvant {
namespace {

using namespace Testing;
using Texts = std::vector<std::string>;

// Item ids and configuration ids do not overlap, so code that mixes up the two kinds fails the
// comparisons below.
constexpr int64_t kReservedItem = 1, kSampleItem = 2, kHiddenItem = 3;
constexpr int64_t kThick = 11, kThin = 12, kReservedConfig = 13;

// Gives each test three library items: one on the reserved machine, one on a visible machine and
// one on a machine id that is not visible. The sample item has two configurations, the reserved
// item one and the hidden item none.
class ConfigDialogs : public ExpLibTest {
protected:
    // Runs once per suite, and again for NcDialog, which inherits it as a suite of its own.
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    void SetUp() override
    {
        // The base fixture goes first, since the lines below already read the machine database and
        // add to the library.
        ExpLibTest::SetUp();
        m_reservedMac = MacItemLoader::GetReserverdMacItem(Mac());
        m_sampleMac = MacItemLoader::GetVisibleMacList(Mac())->at(0);
        // If both machines were the same, the chooser test could not tell the reserved item from
        // the sample item.
        ASSERT_NE(m_reservedMac, m_sampleMac);
        AddItem(kReservedItem, m_reservedMac, "Reserved item");
        AddItem(kSampleItem, m_sampleMac, "Sample item");
        AddItem(kHiddenItem, 987654, "Hidden item"); // a machine that is not visible
        AddConfig(kThick, kSampleItem, "Thick");
        AddConfig(kThin, kSampleItem, "Thin");
        AddConfig(kReservedConfig, kReservedItem, "Reserved config");
    }
    // Drops the options that SetShowAll installed, so the product switch of one test does not
    // reach the next.
    void TearDown() override { QVOptionInfo::Init(nullptr); }

    static void SetShowAll(int showAll)
    {
        auto options = boost::make_shared<QVOptionInfo>();
        options->GetProductParam()->SetShowAllLibItem(showAll);
        QVOptionInfo::Init(options);
    }

    // Lists only the direct children of the root, in tree order; the cookie carries the position
    // from one call to the next.
    static Texts TopLevel(const ExpertLibTree& tree)
    {
        Texts texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
             item = tree.GetNextChild(tree.GetRootItem(), cookie))
            texts.push_back(tree.GetItemText(item).utf8_string());
        return texts;
    }
    // Levels of the path are separated by a backslash, as in "Sample item\\Thin".
    static wxTreeItemId Find(const ExpertLibTree& tree, const wxString& path)
    {
        return tree.GetTreeItemByPath(path);
    }

    int Warnings(int code) const
    {
        int n = 0;
        // Each comparison adds 1 or 0, so the result is the number of messages with exactly this
        // code's text.
        for (const auto& message : m_sink->Messages())
            n += message.text == DebugWarner::Text(code);
        return n;
    }
    // Reads the stored row and not a loaded object, so tests see only what was really saved. The
    // items start with the date 200, which later checks compare against.
    static int64_t ModifyDate(int64_t item)
    {
        return Count("select modifyDate from expLib_expLibItem where id = " + std::to_string(item) + ";");
    }

    // The scope holds a pointer to the core. Members are built in this order and destroyed in
    // reverse, so the core has to be declared first.
    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
    int64_t m_reservedMac = -1;
    int64_t m_sampleMac = -1;
};

TEST_F(ConfigDialogs, TheTreeShowsItemsWithTheirConfigurationsAndOwnsItsNodes)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* tree = new ExpertLibTree(frame, 1166);
    IExpertLibNodePtr root = ExpLibItemLoader::LoadExpLibTree(Exp(), 0, 0);
    tree->Init(root, kThin);
    ASSERT_TRUE(tree->GetImageList());
    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 2);
    // The tree itself does not filter by machine: the item on the unknown machine is listed too.
    EXPECT_EQ(TopLevel(*tree), (Texts{"Reserved item", "Sample item", "Hidden item"}));
    const wxTreeItemId sample = Find(*tree, "Sample item");
    const wxTreeItemId thin = Find(*tree, "Sample item\\Thin");
    ASSERT_TRUE(sample.IsOk() && thin.IsOk());
    // Image 0 stands for an item and image 1 for a configuration.
    EXPECT_EQ(tree->GetItemImage(sample), 0);
    EXPECT_EQ(tree->GetItemImage(thin), 1);
    EXPECT_EQ(tree->GetFirstSelectedItem(), thin);
    EXPECT_TRUE(tree->IsExpanded(Find(*tree, "Reserved item")));
    EXPECT_TRUE(tree->IsExpanded(sample));

    root.reset(); // the tree keeps copies
    EXPECT_EQ(tree->GetNode(thin)->GetDataID(), kThin);
    EXPECT_EQ(tree->GetNode(thin)->GetNodeType(), EXPLIB_NODE_CONFIG);
    // A configuration is a leaf, and its node has no child list at all.
    EXPECT_FALSE(tree->GetNode(thin)->GetSubNodeList());
    EXPECT_EQ(tree->GetNode(sample)->GetDataID(), kSampleItem);

    // An id that no configuration has selects nothing and still expands every item.
    tree->Init(ExpLibItemLoader::LoadExpLibTree(Exp(), 0, 0), 424242);
    EXPECT_FALSE(tree->GetFirstSelectedItem().IsOk());
    EXPECT_TRUE(tree->IsExpanded(Find(*tree, "Sample item")));
    frame->Destroy();
}

TEST_F(ConfigDialogs, TheProductSwitchDecidesWhichItemsTheChooserLists)
{
    struct Case {
        int showAll;
        Texts items;
    } cases[] = {
        {0, {"Sample item"}},
        {1, {"Reserved item", "Sample item", "Hidden item"}},
    };
    for (const Case& c : cases) {
        // The switch is set before the dialog is built, and each case gets a dialog of its own so
        // that no list is carried over.
        SetShowAll(c.showAll);
        CamConfigSelectDlg dialog;
        RunModal(dialog, [&] { EXPECT_EQ(TopLevel(*dialog.GetTree()), c.items) << c.showAll; });
    }
}

TEST_F(ConfigDialogs, TheChooserAcceptsOnlyAConfiguration)
{
    CamConfigSelectDlg dialog;
    // -1 means that no configuration has been chosen.
    EXPECT_EQ(dialog.GetParamConfigID(), -1);
    dialog.InitParamConfigID(kThin);
    // Two answers for the two message boxes below: OK on an item and OK with no selection. The odd
    // entry raises a warning instead and uses up no answer.
    ScopedMessageBoxAnswers answers({IDOK, IDOK});
    const int result = RunModal(dialog, [&] {
        ExpertLibTree& tree = *dialog.GetTree();
        EXPECT_EQ(tree.GetFirstSelectedItem(), Find(tree, "Sample item\\Thin"));

        tree.SelectItem(Find(tree, "Sample item"));
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.IsModal());

        // Clears the selection, so this OK is pressed with nothing chosen.
        tree.SelectAll(false);
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.IsModal());

        // An entry of another kind: the internal error, and the dialog stays.
        const wxTreeItemId odd = tree.AppendExpLibItemNode(IExpertLibNodePtr(new ExpertLibNode("odd", EXPLIB_NODE_ROOT, -1)), -1);
        tree.SelectItem(odd);
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(Warnings(CamConfigSelectDlg::NotAConfigurationCode), 1);
        // After three refused attempts the id is still the one given at the start.
        EXPECT_EQ(dialog.GetParamConfigID(), kThin);

        tree.SelectItem(Find(tree, "Sample item\\Thick"));
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetParamConfigID(), kThick);
    EXPECT_EQ(answers.AnsweredTexts(), (Texts{"Please select the CAM Param sub node.", "Please select the CAM Param sub node."}));

    // A fresh dialog without a starting id shows that Cancel leaves -1 in place.
    CamConfigSelectDlg cancelled;
    EXPECT_EQ(RunModal(cancelled, [&] { Click(&cancelled, 2); }), wxID_CANCEL);
    EXPECT_EQ(cancelled.GetParamConfigID(), -1);
}

TEST_F(ConfigDialogs, TheDefaultDialogTakesTheChosenConfigurationWithItsItem)
{
    DefaultParamConfigPtr record(new DefaultParamConfig(kSampleItem, kThick));
    // Cleared here so that the final check for 1 can only pass if the dialog itself marks the
    // record.
    record->SetModified(0);
    std::vector<int64_t> offered;
    int64_t answer = kReservedConfig;
    bool ok = true;
    DefaultParamConfigDlg dialog(nullptr, [&](wxWindow*, int64_t& id) {
        offered.push_back(id);
        id = answer;
        return ok;
    });
    dialog.SetDefaultParamConfig(record);
    auto text = [&](int id) { return Control<wxTextCtrl>(&dialog, id)->GetValue().utf8_string(); };
    RunModal(dialog, [&] {
        EXPECT_EQ(text(1296), "Sample item");
        EXPECT_EQ(text(1050), "Thick");

        ok = false; // the chooser cancelled
        Click(&dialog, 764);
        EXPECT_EQ(record->GetParamConfigID(), kThick);

        ok = true;
        Click(&dialog, 764);
        EXPECT_EQ(text(1296), "Reserved item");
        EXPECT_EQ(text(1050), "Reserved config");

        answer = 777; // not in the database
        Click(&dialog, 764);
        EXPECT_EQ(Warnings(DefaultParamConfigDlg::UnknownConfigurationCode), 1);
        EXPECT_EQ(text(1050), "Reserved config");
    });
    // The first click offers the thick configuration and is cancelled, so the second offers it
    // again. That one is accepted, so the third offers the reserved configuration; its answer 777
    // is refused and the record stays as it was.
    EXPECT_EQ(offered, (std::vector<int64_t>{kThick, kThick, kReservedConfig}));
    EXPECT_EQ(record->GetExpLibItemID(), kReservedItem);
    EXPECT_EQ(record->GetParamConfigID(), kReservedConfig);
    EXPECT_EQ(record->IsModified(), 1);
}

// A rule page of the test's own: it keeps the rule shown and hands it back.
template <class Rule>
class FakePage : public wxPanel, public IRulePage<Rule> {
public:
    using typename IRulePage<Rule>::RulePtr;
    explicit FakePage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
    wxWindow* GetPageWindow() override { return this; }
    void DisplayRule(const RulePtr& rule) override
    {
        shown = rule;
        ++displays;
    }
    // Hands back the very object it was given, so a test that changes page.shown changes the rule
    // the dialog will save.
    RulePtr GetRule() override { return shown; }

    RulePtr shown;
    int displays = 0;
};

class NcDialog : public ConfigDialogs {
protected:
    // Runs the NC dialog of the thick configuration; the work gets the dialog and its page.
    int Run(const std::function<void(ConfigNcParamDlg&, FakePage<NcGenerationRule>&)>& work)
    {
        // Filled in by the factory when the dialog builds its page. The dialog owns the page as
        // its child window, so the pointer is good only while the dialog exists, and the work
        // therefore runs inside the modal loop.
        FakePage<NcGenerationRule>* page = nullptr;
        ConfigNcParamDlg dialog(nullptr, [&](wxWindow* parent) { return page = new FakePage<NcGenerationRule>(parent); });
        dialog.Init(kThick);
        return RunModal(dialog, [&] {
            ASSERT_NE(page, nullptr);
            work(dialog, *page);
        });
    }
    // Sets a value and the modified flag as a real page would. The rule must hold at least one
    // value, since at(0) throws on an empty list.
    static void Change(const NcGenerationRulePtr& rule)
    {
        rule->GetNCConfigVal()->at(0)->SetNCConfigVal("5", 0);
        rule->SetModified(1);
    }
    static int64_t NcRows() { return Rows("expLib_ncConfigInfo"); }
};

TEST_F(NcDialog, OpeningShowsTheRuleOfTheMachinesTypesOverThePlaceholder)
{
    // The thick configuration belongs to the sample item, so the sample machine's types are the
    // ones expected.
    const size_t types = MacItemLoader::LoadMacNCConfigType(Mac(), m_sampleMac)->size();
    // With no types the size comparison below would hold without proving anything.
    ASSERT_GT(types, 0u);
    Run([&](ConfigNcParamDlg& dialog, FakePage<NcGenerationRule>& page) {
        ASSERT_TRUE(page.shown);
        EXPECT_EQ(page.displays, 1);
        EXPECT_EQ(page.shown->GetParentID(), kThick);
        EXPECT_EQ(page.shown->GetNCConfigVal()->size(), types);
        wxWindow* placeholder = dialog.GetDlgItem(ConfigRuleParamDlgBase::PlaceholderID);
        EXPECT_EQ(page.GetRect(), placeholder->GetRect());
        const wxSize before = page.GetSize();
        dialog.SetSize(dialog.GetSize() + wxSize(120, 80));
        // Lets the pending size events run, so the page has followed the placeholder before the
        // rectangles are compared.
        wxYield();
        EXPECT_EQ(page.GetRect(), placeholder->GetRect());
        EXPECT_GT(page.GetSize().x, before.x);
        EXPECT_TRUE(page.IsShown());
        Click(&dialog, 1);
    });
}

TEST_F(NcDialog, WithoutAFactoryTheDialogEmbedsTheNcPageWithTheStoredValues)
{
    NcGenerationRulePtr stored = ConfigItemLoader::LoadNcGenerationRule(
        Exp(), kThick, MacItemLoader::LoadMacNCConfigType(Mac(), m_sampleMac));
    // The next line changes the first value, so there has to be one.
    ASSERT_FALSE(stored->GetNCConfigVal()->empty());
    stored->GetNCConfigVal()->at(0)->SetNCConfigVal("7", 0);
    ASSERT_TRUE(ConfigItemWriter::SaveNCConfigItem(Exp(), stored, 1));
    // No factory is passed, so the dialog must create its standard page.
    ConfigNcParamDlg dialog;
    dialog.Init(kThick);
    RunModal(dialog, [&] {
        auto* page = dynamic_cast<NcGenerationRulePage*>(dialog.GetPage());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetParent(), &dialog);
        EXPECT_EQ(page->GetGrid()->GetItemCount(), static_cast<int>(stored->GetNCConfigVal()->size()));
        EXPECT_EQ(page->GetGrid()->GetItemText(0, 2).utf8_string(), stored->GetNCConfigVal()->at(0)->GetStrValue(1));
        Click(&dialog, 1);
    });
}

TEST_F(NcDialog, OkSavesAChangedRuleWithTheItemsModifyDateAndNothingElse)
{
    // OK without a change closes the dialog but writes no rows and leaves the date at 200.
    EXPECT_EQ(Run([](ConfigNcParamDlg& dialog, FakePage<NcGenerationRule>&) { Click(&dialog, 1); }), wxID_OK);
    EXPECT_EQ(NcRows(), 0);
    EXPECT_EQ(ModifyDate(kSampleItem), 200);

    size_t types = 0;
    EXPECT_EQ(Run([&](ConfigNcParamDlg& dialog, FakePage<NcGenerationRule>& page) {
                  types = page.shown->GetNCConfigVal()->size();
                  Change(page.shown);
                  Click(&dialog, 1);
                  // A successful save clears the flag on the rule that the page still holds.
                  EXPECT_EQ(page.shown->IsModified(), 0);
              }),
              wxID_OK);
    // One value was changed, yet a row is stored for each type, because the rule is saved as a
    // whole.
    EXPECT_EQ(NcRows(), static_cast<int64_t>(types));
    EXPECT_GT(ModifyDate(kSampleItem), 200);
    // Only the item that owns the configuration gets a new date.
    EXPECT_EQ(ModifyDate(kReservedItem), 200);
}

TEST_F(NcDialog, AFailedSaveLeavesNeitherAndKeepsTheDialogOpen)
{
    // The trigger aborts any update of an item row, so the modify date cannot be written. The rule
    // must then not be stored either, which the row count of 0 below confirms.
    Exec("create trigger refuse before update on expLib_expLibItem begin select raise(abort, 'refused'); end;");
    Run([&](ConfigNcParamDlg& dialog, FakePage<NcGenerationRule>& page) {
        Change(page.shown);
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.IsModal());
        // The flag has to survive the failure, otherwise the second OK would find nothing to save.
        EXPECT_EQ(page.shown->IsModified(), 1);
        EXPECT_EQ(Warnings(ConfigRuleParamDlgBase::SaveFailedCode), 1);
        EXPECT_EQ(NcRows(), 0);
        EXPECT_EQ(ModifyDate(kSampleItem), 200);

        Exec("drop trigger refuse;"); // the next transaction works
        Click(&dialog, 1);
        EXPECT_FALSE(dialog.IsModal());
    });
    EXPECT_GT(NcRows(), 0);
    EXPECT_GT(ModifyDate(kSampleItem), 200);
}

TEST_F(NcDialog, CancelAsksOnlyAfterAChangeAndSavesOnYes)
{
    {
        // An answer is supplied but must remain pending, which proves that no question was asked.
        ScopedMessageBoxAnswers answers({IDYES});
        EXPECT_EQ(Run([](ConfigNcParamDlg& dialog, FakePage<NcGenerationRule>&) { Click(&dialog, 2); }), wxID_CANCEL);
        EXPECT_TRUE(answers.AnsweredTexts().empty());
        EXPECT_EQ(answers.Pending(), 1u);
        EXPECT_EQ(NcRows(), 0);
    }
    // No has to come before Yes: the rows and the new date saved by Yes would stay in the database
    // and break the checks for No.
    for (int answer : {IDNO, IDYES}) {
        ScopedMessageBoxAnswers answers({answer});
        EXPECT_EQ(Run([](ConfigNcParamDlg& dialog, FakePage<NcGenerationRule>& page) {
                      Change(page.shown);
                      Click(&dialog, 2);
                  }),
                  wxID_CANCEL);
        EXPECT_EQ(answers.AnsweredTexts(), (Texts{"Do you want to save the changes you've made in the NC Config page?"}));
        EXPECT_EQ(NcRows() > 0, answer == IDYES) << answer;
        EXPECT_EQ(ModifyDate(kSampleItem) > 200, answer == IDYES) << answer;
    }
}

TEST_F(ConfigDialogs, TheNestDialogEditsItsRuleOnTheNestingPageAndSavesOnCancelYes)
{
    ConfigNestParamDlg dialog;
    dialog.Init(kThin);
    ScopedMessageBoxAnswers answers({IDYES});
    EXPECT_EQ(RunModal(dialog, [&] {
                  ASSERT_TRUE(dialog.GetPage());
                  auto* page = dynamic_cast<NestingRulePage*>(dialog.GetPage()->GetPageWindow());
                  ASSERT_NE(page, nullptr);
                  EXPECT_EQ(page->GetParent(), &dialog);
                  NestingRulePtr rule = dialog.GetPage()->GetRule();
                  ASSERT_TRUE(rule);
                  EXPECT_EQ(rule->GetParentID(), kThin);
                  // Loading and showing the rule must not count as a change.
                  EXPECT_EQ(rule->IsModified(), 0);
                  // Typed, and Cancel pressed before the box was left.
                  TypeAndStay(page, 1101, "7.5");
                  Click(&dialog, 2);
              }),
              wxID_CANCEL);
    EXPECT_EQ(answers.AnsweredTexts(), (Texts{"Do you want to save the changes you've made in the Nest Param page?"}));
    EXPECT_EQ(Rows("expLib_nestParamInfo"), 1);
    // 7.5 is exact in binary, so the loaded value can be compared without a tolerance.
    EXPECT_EQ(ConfigItemLoader::LoadNestingRule(Exp(), kThin)->GetPartDis(), 7.5);
    EXPECT_GT(ModifyDate(kSampleItem), 200);
}

TEST_F(ConfigDialogs, TheNestDialogClosesWithoutAQuestionWhenNothingChanged)
{
    // A stored rule whose values the page shows with fewer digits than they hold.
    NestingRulePtr stored = ConfigItemLoader::LoadNestingRule(Exp(), kThin);
    stored->SetPartDis(3.14159);
    stored->SetToLeft(0.00004);
    stored->IsEnableComcut(1);
    stored->SetPartRotStep(22.5);
    ASSERT_TRUE(ConfigItemWriter::SaveNestConfigItem(Exp(), stored, 1));
    // Taken after the rule was stored, so the later comparison covers only what the dialog does.
    const int64_t modifyDate = ModifyDate(kSampleItem);

    ConfigNestParamDlg dialog;
    dialog.Init(kThin);
    ScopedMessageBoxAnswers answers({IDYES});
    EXPECT_EQ(RunModal(dialog, [&] { Click(&dialog, 2); }), wxID_CANCEL);
    EXPECT_TRUE(answers.AnsweredTexts().empty());
    // The unused answer shows that the shortened display values were not mistaken for an edit.
    EXPECT_EQ(answers.Pending(), 1u);
    EXPECT_EQ(ModifyDate(kSampleItem), modifyDate);
    const NestingRulePtr loaded = ConfigItemLoader::LoadNestingRule(Exp(), kThin);
    // Exact equality shows that the shorter numbers on the page were not written back over the
    // stored ones.
    EXPECT_EQ(loaded->GetPartDis(), 3.14159);
    EXPECT_EQ(loaded->GetToLeft(), 0.00004);
}

} // namespace
} // namespace Quorvant
