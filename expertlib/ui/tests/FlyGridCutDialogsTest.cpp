// The fly-cut and grid-cut dialogs: what OK stores and marks, Cancel, the radius box, and the
// cut sequence rule page opening them.
#include "ExpLibUiSupport.h"

#include "expertlib/ui/CutSequenceGenerationRulePage.h"
#include "expertlib/ui/FlyCutParamDlg.h"
#include "expertlib/ui/GridCutParamDlg.h"

namespace Quorvant {
namespace {

using namespace Testing;

// Opens each dialog modally on a parameter object whose modified flag was cleared, and lets a
// callback work the controls by id while the dialog is up. Button 1 ends it with OK and button 2
// with Cancel; the test then reads the object the dialog was made for. With the flag cleared
// beforehand, a mark seen later comes from the dialog. The last test goes through the page
// instead, so there the answer to a dialog must be queued before the click that opens it.
class FlyGridCut : public ExpLibWindowTest {};

TEST_F(FlyGridCut, FlyCutOkStoresOnlyWhatChanged)
{
    FlyCutParamPtr param(new FlyCutParam);
    param->SetModified(0);
    // Kept to show that an OK with equal values leaves the time stamp alone as well as the flag.
    const int64_t stamp = param->GetLatestModifyTimeStamp();
    FlyCutParamDlg unchanged(param);
    EXPECT_EQ(RunModal(unchanged, [&] {
                  auto* radius = Control<QvNumberEditBox>(&unchanged, 1378);
                  EXPECT_EQ(radius->GetValue(), "0.5000");
                  // The box takes four decimals: "0.5000" has them already, so a further digit at
                  // its end is refused, while "0.500" still has room for one. A minus sign is
                  // refused even at the start.
                  EXPECT_FALSE(QvNumberEditBox::ValidateChar("0.5000", 6, radius->GetDigits(), radius->GetAllowNegative(), '1'));
                  EXPECT_FALSE(QvNumberEditBox::ValidateChar("0.5", 0, radius->GetDigits(), radius->GetAllowNegative(), '-'));
                  EXPECT_TRUE(QvNumberEditBox::ValidateChar("0.500", 5, radius->GetDigits(), radius->GetAllowNegative(), '1'));
                  Type(&unchanged, 1378, "0.5000");
                  Click(&unchanged, 1);
              }),
              wxID_OK);
    EXPECT_FALSE(param->IsModified());
    EXPECT_EQ(param->GetLatestModifyTimeStamp(), stamp);

    // The first OK left the flag clear, so the mark checked below can only come from this second
    // dialog on the same object.
    FlyCutParamDlg changed(param);
    RunModal(changed, [&] {
        Tick(&changed, 1377, true);
        Type(&changed, 1378, "1.25");
        Click(&changed, 1);
    });
    EXPECT_TRUE(param->IsVerticalCut());
    EXPECT_EQ(param->GetMax_turing_radius(), 1.25);
    EXPECT_TRUE(param->IsModified());
}

TEST_F(FlyGridCut, CancelAndDialogsWithoutAnObject)
{
    FlyCutParamPtr fly(new FlyCutParam);
    GridCutParamPtr grid(new GridCutParam);
    fly->SetModified(0);
    grid->SetModified(0);
    FlyCutParamDlg flyDialog(fly);
    EXPECT_EQ(RunModal(flyDialog, [&] {
                  Tick(&flyDialog, 1377, true);
                  Click(&flyDialog, 2);
              }),
              wxID_CANCEL);
    GridCutParamDlg gridDialog(grid);
    EXPECT_EQ(RunModal(gridDialog, [&] {
                  // Both flags are set in a new object, so unticking them is a real difference
                  // that Cancel has to drop.
                  Tick(&gridDialog, 1376, false);
                  Tick(&gridDialog, 1127, false);
                  Click(&gridDialog, 2);
              }),
              wxID_CANCEL);
    EXPECT_FALSE(fly->IsVerticalCut());
    EXPECT_TRUE(grid->IsVertical_4_inner());
    EXPECT_TRUE(grid->IsCCW_4_outer());
    EXPECT_FALSE(fly->IsModified() || grid->IsModified());

    // Made without an object they show the defaults and end with OK.
    FlyCutParamDlg bareFly;
    EXPECT_EQ(RunModal(bareFly, [&] {
                  EXPECT_EQ(Control<QvNumberEditBox>(&bareFly, 1378)->GetValue(), "0.5000");
                  Click(&bareFly, 1);
              }),
              wxID_OK);
    GridCutParamDlg bareGrid;
    EXPECT_EQ(RunModal(bareGrid, [&] {
                  EXPECT_TRUE(Control<wxCheckBox>(&bareGrid, 1127)->GetValue());
                  Click(&bareGrid, 1);
              }),
              wxID_OK);
}

TEST_F(FlyGridCut, GridCutStoresEachFlagThatDiffers)
{
    GridCutParamPtr grid(new GridCutParam);
    grid->SetModified(0);
    GridCutParamDlg same(grid);
    RunModal(same, [&] { Click(&same, 1); });
    EXPECT_FALSE(grid->IsModified());
    GridCutParamDlg changed(grid);
    RunModal(changed, [&] {
        // Only one of the two boxes is changed; the other flag must come through the OK as it was.
        Tick(&changed, 1127, false);
        Click(&changed, 1);
    });
    EXPECT_TRUE(grid->IsVertical_4_inner());
    EXPECT_FALSE(grid->IsCCW_4_outer());
    EXPECT_TRUE(grid->IsModified());
}

// The sequence rule page opens the real dialogs and marks its rule after an OK that changed
// the record.
TEST_F(FlyGridCut, TheSequencePageOpensBothDialogs)
{
    auto* host = new wxDialog(nullptr, wxID_ANY, "host");
    auto* page = new CutSequenceGenerationRulePage(host);
    page->InitDialog();
    CutSequenceGenerationRulePtr rule(new CutSequenceGenerationRule);
    rule->SetModified(0);
    // The rule and its two records carry flags of their own, so all three are cleared before the
    // page shows them.
    rule->GetFlyCutParam()->SetModified(0);
    rule->GetGridCutParam()->SetModified(0);
    page->DisplaySeqConfigItem(rule);
    host->Show();
    // Queues the work so that it runs from the event loop of the dialog opened next. The tag is a
    // null pointer that is never followed: its type alone picks the dialog among the top-level
    // windows. The inner lambda copies what it needs, since it runs after this one has returned.
    auto answer = [page](auto* tag, std::function<void(wxDialog*)> work) {
        page->CallAfter([tag, work] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<std::remove_pointer_t<decltype(tag)>*>(window))
                    work(dialog);
        });
    };
    // Queued before the click on the page button, because that click comes back only once the
    // dialog has been closed.
    answer(static_cast<FlyCutParamDlg*>(nullptr), [](wxDialog* dialog) {
        Type(dialog, 1378, "2");
        Click(dialog, 1);
    });
    Click(page, 1133);
    EXPECT_EQ(rule->GetFlyCutParam()->GetMax_turing_radius(), 2.0);
    EXPECT_TRUE(rule->IsModified());
    // Cleared again, so that the grid-cut dialog has to mark the rule by itself.
    rule->SetModified(0);
    answer(static_cast<GridCutParamDlg*>(nullptr), [](wxDialog* dialog) {
        Tick(dialog, 1376, false);
        Click(dialog, 1);
    });
    Click(page, 1132);
    EXPECT_FALSE(rule->GetGridCutParam()->IsVertical_4_inner());
    EXPECT_TRUE(rule->IsModified());
    host->Destroy();
}

} // namespace
} // namespace Quorvant
