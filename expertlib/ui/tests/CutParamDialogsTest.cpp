// The bridge, chain-cut, common-cut and collision-avoidance dialogs on their records: what they
// show, what OK stores (and when it marks the record), and that Cancel keeps the record.
#include "ExpLibUiSupport.h"

#include "expertlib/ui/BdgeCutParamDlg.h"
#include "expertlib/ui/ChainCutParamDlg.h"
#include "expertlib/ui/CollisionAvoidParamDlg.h"
#include "expertlib/ui/ComCutParamDlg.h"

#include <functional>
#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;

// Opens the parameter dialogs modally on a record, types and ticks inside the modal loop, closes
// them with OK (button 1) or Cancel (button 2), then reads the record. The modified mark is
// cleared beforehand, so it tells whether the dialog stored a change. RunModal ends a dialog that
// the work leaves open with result 0, so a step that fails does not keep it on screen. Control ids
// belong to one dialog: 1130 is the direction list of the common-cut dialog but a number box in
// the collision dialog.
class CutParamDialogs : public ExpLibWindowTest {};

TEST_F(CutParamDialogs, BridgeWidthMayBeNegativeAndAnyChangeCounts)
{
    BdgeCutParamPtr param(new BdgeCutParam);
    param->SetBdgeWidth(1.0);
    param->SetModified(0);
    {
        BdgeCutParamDlg dialog(param);
        EXPECT_EQ(RunModal(dialog, [&] {
                      auto* box = Control<QvNumberEditBox>(&dialog, 1320);
                      // A failed ASSERT returns from the lambda only. RunModal then ends the
                      // dialog with 0, so the comparison with wxID_OK fails as well.
                      ASSERT_NE(box, nullptr);
                      EXPECT_TRUE(box->GetAllowNegative());
                      EXPECT_EQ(box->GetDigits(), 4);
                      EXPECT_EQ(box->GetValue(), "1.0000");
                      // "Gut" is the fixture's translation of "OK", so the caption has gone
                      // through the translated texts.
                      EXPECT_EQ(Control<wxWindow>(&dialog, 1)->GetLabel(), "Gut");
                      Type(&dialog, 1320, "1.0000");
                      Click(&dialog, 1);
                  }),
                  wxID_OK);
    }
    EXPECT_EQ(param->GetBdgeWidth(), 1.0);
    EXPECT_EQ(param->IsModified(), 0);
    {
        BdgeCutParamDlg dialog(param);
        RunModal(dialog, [&] {
            Type(&dialog, 1320, "-0.5");
            Click(&dialog, 1);
        });
    }
    EXPECT_EQ(param->GetBdgeWidth(), -0.5);
    EXPECT_EQ(param->IsModified(), 1);
}

TEST_F(CutParamDialogs, ChainCutEnablingAndItsTolerance)
{
    ChainCutParamPtr param(new ChainCutParam);
    param->SetAvoidDis(2.0);
    param->SetIsCutOffMaterial(true);
    param->SetModified(0);
    {
        ChainCutParamDlg dialog(param);
        RunModal(dialog, [&] {
            EXPECT_TRUE(Control<wxWindow>(&dialog, 1234)->IsEnabled());
            EXPECT_FALSE(Control<wxWindow>(&dialog, 1236)->IsEnabled());
            // The check box is hidden but still loaded with the flag set above, and the flag must
            // survive OK, as checked after the run.
            EXPECT_FALSE(Control<wxWindow>(&dialog, 1238)->IsShown());
            EXPECT_TRUE(Control<wxCheckBox>(&dialog, 1238)->GetValue());
            // The two boxes work in opposite senses: ticking 1233 locks 1234, ticking 1235 frees
            // 1236.
            Tick(&dialog, 1233, true);
            Tick(&dialog, 1235, true);
            EXPECT_FALSE(Control<wxWindow>(&dialog, 1234)->IsEnabled());
            EXPECT_TRUE(Control<wxWindow>(&dialog, 1236)->IsEnabled());
            // Both flags go back to their first state, so that only the numbers typed below could
            // count as a change.
            Tick(&dialog, 1233, false);
            Tick(&dialog, 1235, false);
            // Within 0.0001 of the stored values: nothing is stored.
            Type(&dialog, 1234, "2.00005");
            // Nothing in this test sets the ratio: 0.8 counts on the value a new record starts
            // with.
            Type(&dialog, 1236, "0.8");
            Click(&dialog, 1);
        });
    }
    EXPECT_EQ(param->GetAvoidDis(), 2.0);
    EXPECT_EQ(param->IsModified(), 0);
    EXPECT_TRUE(param->GetIsCutOffMaterial());
    {
        ChainCutParamDlg dialog(param);
        RunModal(dialog, [&] {
            // 2.0002 is 0.0002 away from 2.0, above the limit of 0.0001, so it is stored where
            // 2.00005 was not.
            Type(&dialog, 1234, "2.0002");
            // Ticked before the ratio is typed, as a user has to, because 1236 is locked until
            // 1235 is on.
            Tick(&dialog, 1235, true);
            Type(&dialog, 1236, "0.5");
            Click(&dialog, 1);
        });
    }
    EXPECT_EQ(param->GetAvoidDis(), 2.0002);
    EXPECT_EQ(param->GetIncludeRatio(), 0.5);
    EXPECT_TRUE(param->GetIsOptimaizePartOrderInChainCutSequence());
    EXPECT_EQ(param->IsModified(), 1);
}

TEST_F(CutParamDialogs, CommonCutDirectionAndCStyle)
{
    ComCutParamPtr param(new ComCutParam);
    param->SetOverCut(0.3);
    param->SetModified(0);
    {
        ComCutParamDlg dialog(param);
        RunModal(dialog, [&] {
            auto* direction = Control<wxChoice>(&dialog, 1130);
            ASSERT_EQ(direction->GetCount(), 2u);
            // The fixture translates "CW" to this text, so entry 0 is the one that gives
            // DIRECTION_CW below.
            EXPECT_EQ(direction->GetString(0), "Uhrzeigersinn");
            EXPECT_EQ(direction->GetSelection(), 1);
            EXPECT_FALSE(Control<QvNumberEditBox>(&dialog, 1128)->GetAllowNegative());
            Tick(&dialog, 1125, true);
            EXPECT_FALSE(Control<wxWindow>(&dialog, 1128)->IsEnabled());
            // Choose sends no event, so the dialog has to read the list when OK is pressed.
            Choose(&dialog, 1130, 0);
            Click(&dialog, 1);
        });
    }
    // The record held 0.3, but with C-style cutting ticked and the box locked, OK stores an over
    // cut of 0.
    EXPECT_EQ(param->GetOverCut(), 0.0);
    EXPECT_TRUE(param->GetIsEnableCStyleCut());
    EXPECT_EQ(param->GetCutDir(), DIRECTION_CW);
    EXPECT_EQ(param->IsModified(), 1);
    {
        ComCutParamDlg dialog(param);
        // No button is pressed here, so RunModal closes the dialog with 0. The over cut box starts
        // locked because the stored C-style flag is on.
        RunModal(dialog, [&] {
            EXPECT_FALSE(Control<wxWindow>(&dialog, 1128)->IsEnabled());
            Tick(&dialog, 1125, false);
            EXPECT_TRUE(Control<wxWindow>(&dialog, 1128)->IsEnabled());
        });
    }
}

TEST_F(CutParamDialogs, CollisionAvoidanceFieldsAndCancel)
{
    CollisionAvoidParamPtr param(new CollisionAvoidParam);
    param->SetAvoidRatio(0.25);
    param->SetModified(0);
    // Shared by the Cancel and the OK run, so that the button is what makes the difference between
    // them.
    auto fill = [](wxDialog& dialog) {
        Tick(&dialog, 1125, true);
        Tick(&dialog, 1126, true);
        Choose(&dialog, 1113, 1);
        Type(&dialog, 1129, "1.5");
        Type(&dialog, 1130, "2.5");
        // 0.0001 above the stored 0.25: this dialog takes a step that small, as the check of the
        // ratio after OK shows.
        Type(&dialog, 1131, "0.2501");
    };
    {
        CollisionAvoidParamDlg dialog(param);
        EXPECT_EQ(RunModal(dialog, [&] {
                      // The fixture's texts have no translation for this entry, so it stays
                      // English.
                      EXPECT_EQ(Control<wxChoice>(&dialog, 1113)->GetString(1), "All Contours");
                      fill(dialog);
                      Click(&dialog, 2);
                  }),
                  wxID_CANCEL);
    }
    EXPECT_EQ(param->GetIsAdjustStartCutPt(), 0);
    EXPECT_EQ(param->GetAvoidRatio(), 0.25);
    EXPECT_EQ(param->IsModified(), 0);
    {
        CollisionAvoidParamDlg dialog(param);
        RunModal(dialog, [&] {
            fill(dialog);
            Click(&dialog, 1);
        });
    }
    EXPECT_EQ(param->GetIsAdjustStartCutPt(), 1);
    EXPECT_EQ(param->GetIsGenerateAvoidPath(), 1);
    EXPECT_EQ(param->GetAdjustStartCutPtType(), ADJUST_ALL_CONTOURS);
    EXPECT_EQ(param->GetCutOutAvoid(), 1.5);
    EXPECT_EQ(param->GetAvoidDis(), 2.5);
    EXPECT_EQ(param->GetAvoidRatio(), 0.2501);
    EXPECT_EQ(param->IsModified(), 1);
}

// 1.0001 typed over 1: Cancel keeps the record in every dialog; OK stores it in all but the
// chain-cut dialog, which ignores differences up to 0.0001.
TEST_F(CutParamDialogs, AOneTenThousandthChangeAndCancel)
{
    // The closures capture the records by reference and open makes a new dialog per call, so one
    // table row serves both the Cancel and the OK run. The stores flag says whether OK is expected
    // to take the typed step.
    struct Case {
        const char* dialog;
        int box;
        bool stores;
        std::function<std::unique_ptr<wxDialog>()> open;
        std::function<double()> value;
        std::function<int()> modified;
    };
    BdgeCutParamPtr bridge(new BdgeCutParam);
    bridge->SetBdgeWidth(1.0);
    ComCutParamPtr common(new ComCutParam);
    common->SetOverCut(1.0);
    CollisionAvoidParamPtr avoid(new CollisionAvoidParam);
    avoid->SetAvoidDis(1.0);
    ChainCutParamPtr chain(new ChainCutParam);
    chain->SetAvoidDis(1.0);
    const Case cases[] = {
        {"bridge", 1320, true, [&] { return std::make_unique<BdgeCutParamDlg>(bridge); },
         [&] { return bridge->GetBdgeWidth(); }, [&] { return bridge->IsModified(); }},
        {"common cut", 1128, true, [&] { return std::make_unique<ComCutParamDlg>(common); },
         [&] { return common->GetOverCut(); }, [&] { return common->IsModified(); }},
        {"collision", 1130, true, [&] { return std::make_unique<CollisionAvoidParamDlg>(avoid); },
         [&] { return avoid->GetAvoidDis(); }, [&] { return avoid->IsModified(); }},
        {"chain cut", 1234, false, [&] { return std::make_unique<ChainCutParamDlg>(chain); },
         [&] { return chain->GetAvoidDis(); }, [&] { return chain->IsModified(); }},
    };
    // Cleared once for both runs: Cancel must leave the mark at 0, so the OK run starts from 0
    // too.
    bridge->SetModified(0);
    common->SetModified(0);
    avoid->SetModified(0);
    chain->SetModified(0);
    for (const Case& c : cases) {
        // Cancel has to come first. After OK the record would hold 1.0001, and the Cancel run's
        // check for 1.0 would fail.
        for (int button : {2, 1}) {
            std::unique_ptr<wxDialog> dialog = c.open();
            EXPECT_EQ(RunModal(*dialog, [&] {
                          Type(dialog.get(), c.box, "1.0001");
                          Click(dialog.get(), button);
                      }),
                      button == 1 ? wxID_OK : wxID_CANCEL)
                << c.dialog;
            // For the bridge, button 2 expects 1.0 and mark 0, button 1 expects 1.0001 and mark 1.
            // For the chain cut both expect 1.0 and 0: in double arithmetic 1.0001 - 1.0 comes out
            // slightly below 0.0001, so the step stays within the tolerance.
            const bool stored = button == 1 && c.stores;
            EXPECT_EQ(c.value(), stored ? 1.0001 : 1.0) << c.dialog << " " << button;
            EXPECT_EQ(c.modified(), stored ? 1 : 0) << c.dialog << " " << button;
        }
    }
}

} // namespace
} // namespace Quorvant
