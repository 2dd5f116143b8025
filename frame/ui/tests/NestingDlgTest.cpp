// The nesting dialog over a copy of the default installation with three saved parts and a
// 1000 x 500 size in stock: the parts and sheets checked and counted in its lists, Nest under
// the progress dialog, and the task of the layout.
#include "sheet/tests/SheetTaskFixture.h"

#include "frame/ui/NestingDlg.h"
#include "materiallib/MatLibLoader.h"
#include "part/PartManager.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include <gtest/gtest.h>
#include <utility>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>

namespace Quorvant {
namespace {

using namespace Testing;

class NestingDlgTest : public SheetTaskTest {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    // Only the 1000 x 500 size checked and the test configuration chosen.
    void ChooseSheetAndConfig(NestingDlg& dialog)
    {
        wxDataViewListCtrl* sheets = dialog.SheetList();
        for (int row = 0; row < sheets->GetItemCount(); ++row)
            sheets->SetToggleValue(sheets->GetTextValue(row, 1).utf8_string().find("1000x500") != std::string::npos, row, 0);
        for (unsigned k = 0; k < dialog.ConfigChoice()->GetCount() && dialog.GetConfigID() != ConfigID(); ++k)
            dialog.ConfigChoice()->SetSelection(static_cast<int>(k));
    }
};

wxButton* NestDlgButton(wxWindow* dialog, const wxString& label)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == label)
            return button;
    return nullptr;
}

} // namespace

TEST_F(NestingDlgTest, CheckedPartsNestOnTheCheckedSheetIntoATask)
{
    NestingDlg dialog(nullptr);
    wxDataViewListCtrl* parts = dialog.PartList();
    ASSERT_GE(parts->GetItemCount(), 3);
    // Every part comes checked; the others than the plate and the ring are cleared.
    int checked = 0;
    for (int row = 0; row < parts->GetItemCount(); ++row) {
        EXPECT_TRUE(parts->GetToggleValue(row, 0)) << "row " << row << " is nested unless cleared";
        const std::string name = parts->GetTextValue(row, 1).utf8_string();
        const bool ours = name == m_seq.GetPart(SeqPart::Plate)->GetName() || name == m_seq.GetPart(SeqPart::Ring)->GetName();
        parts->SetToggleValue(ours, row, 0);
        if (ours) {
            parts->SetTextValue("3", row, 2);
            ++checked;
        }
    }
    ASSERT_EQ(checked, 2);
    wxDataViewListCtrl* sheets = dialog.SheetList();
    bool found = false;
    for (int row = 0; row < sheets->GetItemCount(); ++row) {
        const bool ours = sheets->GetTextValue(row, 1).utf8_string().find("1000x500") != std::string::npos;
        sheets->SetToggleValue(ours, row, 0);
        found = found || ours;
    }
    ASSERT_TRUE(found) << "the stored size is listed";
    for (unsigned k = 0; k < dialog.ConfigChoice()->GetCount() && dialog.GetConfigID() != ConfigID(); ++k)
        dialog.ConfigChoice()->SetSelection(static_cast<int>(k));
    ASSERT_EQ(dialog.GetConfigID(), ConfigID()) << "the test configuration is offered";
    dialog.SetTimeLimitOverride(1);
    std::string error;
    ASSERT_TRUE(dialog.CollectJob(error)) << error;
    ASSERT_TRUE(dialog.Nest(error)) << error;
    EXPECT_EQ(dialog.GetResult().UnplacedCount(), 0);
    const TaskPtr task = dialog.BuildTask();
    ASSERT_EQ(task->GetSheetList()->size(), 1u);
    const SheetPtr sheet = task->GetSheetList()->front();
    EXPECT_EQ(sheet->GetMatSizeID(), SizeID());
    EXPECT_EQ(sheet->GetPartInsts()->size(), 6u);
    // One utilization: the dialog's figure is the sheet's own, the parts' net area (holes taken
    // away) over the sheet's: three 100 x 50 plates less two holes of diameter 10 and a 20 x 20
    // one, three rings of radii 20 and 8, on 1000 x 500.
    const double pi = 3.14159265358979323846;
    const double net = 3 * (100 * 50 - 2 * pi * 25 - 20 * 20) + 3 * pi * (20 * 20 - 8 * 8);
    const std::vector<double> shares = dialog.Utilizations();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_NEAR(shares[0], net / (1000.0 * 500.0), 1e-5);
    EXPECT_DOUBLE_EQ(sheet->CalcMatUtil(), shares[0]) << "the sheet, its task and its report show the dialog's figure";
}

// The progress dialog's remaining time is the run's own, from its limit: the limit in the
// first second (never the toolkit's "unknown"), then counting down with the run's clock.
// The quantities entered stay with their parts when the dialog opens again.
TEST_F(NestingDlgTest, TheRemainingTimeFollowsTheRunsLimitAndTheQuantitiesStay)
{
    std::vector<std::pair<double, std::vector<std::string>>> steps;
    NestingDlg::ProgressStepObserver() = [&](wxProgressDialog& progress, double elapsed) {
        std::vector<std::string> labels;
        for (wxWindow* child : progress.GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->IsShown())
                labels.push_back(label->GetLabel().utf8_string());
        steps.emplace_back(elapsed, labels);
    };
    std::string plate;
    {
        NestingDlg dialog(nullptr);
        wxDataViewListCtrl* parts = dialog.PartList();
        for (int row = 0; row < parts->GetItemCount(); ++row) {
            const std::string name = parts->GetTextValue(row, 1).utf8_string();
            const bool ours = name == m_seq.GetPart(SeqPart::Plate)->GetName();
            parts->SetToggleValue(ours, row, 0);
            if (ours) {
                plate = name;
                EXPECT_EQ(parts->GetTextValue(row, 2), "1") << "one copy until one is entered";
                parts->SetValue(wxVariant(wxString("4")), row, 2); // as the cell's editor ends
            }
        }
        ASSERT_FALSE(plate.empty());
        for (int row = 0; row < dialog.SheetList()->GetItemCount(); ++row)
            dialog.SheetList()->SetToggleValue(dialog.SheetList()->GetTextValue(row, 1).utf8_string().find("1000x500") !=
                                                   std::string::npos,
                                               row, 0);
        for (unsigned k = 0; k < dialog.ConfigChoice()->GetCount() && dialog.GetConfigID() != ConfigID(); ++k)
            dialog.ConfigChoice()->SetSelection(static_cast<int>(k));
        dialog.SetTimeLimitOverride(2);
        std::string error;
        ASSERT_TRUE(dialog.CollectJob(error)) << error;
        ASSERT_TRUE(dialog.Nest(error)) << error;
    }
    NestingDlg::ProgressStepObserver() = nullptr;
    ASSERT_FALSE(steps.empty());
    bool firstSecond = false, later = false;
    for (const auto& [elapsed, labels] : steps) {
        SCOPED_TRACE(elapsed);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "unknown"), 0);
        // The value shown after its caption, in the order the dialog lays them out.
        const auto caption = std::find(labels.begin(), labels.end(), "Remaining time:");
        ASSERT_TRUE(caption != labels.end() && caption + 1 != labels.end());
        EXPECT_EQ(*(caption + 1), elapsed < 1 ? "0:00:02" : elapsed < 2 ? "0:00:01" : "0:00:00") << "the time left of the 2 s";
        firstSecond = firstSecond || elapsed < 1;
        later = later || elapsed >= 1;
    }
    EXPECT_TRUE(firstSecond);
    EXPECT_TRUE(later) << "the run went on past its first second";

    NestingDlg again(nullptr);
    for (int row = 0; row < again.PartList()->GetItemCount(); ++row)
        EXPECT_EQ(again.PartList()->GetTextValue(row, 2),
                  again.PartList()->GetTextValue(row, 1).utf8_string() == plate ? "4" : "1");
}

TEST_F(NestingDlgTest, NothingCheckedIsRefusedWithAReason)
{
    NestingDlg dialog(nullptr);
    for (int row = 0; row < dialog.SheetList()->GetItemCount(); ++row)
        dialog.SheetList()->SetToggleValue(false, row, 0);
    std::string error;
    EXPECT_FALSE(dialog.CollectJob(error));
    EXPECT_NE(error.find("sheet"), std::string::npos) << error;

    // The sheets back, every part cleared.
    for (int row = 0; row < dialog.SheetList()->GetItemCount(); ++row)
        dialog.SheetList()->SetToggleValue(true, row, 0);
    for (int row = 0; row < dialog.PartList()->GetItemCount(); ++row)
        dialog.PartList()->SetToggleValue(false, row, 0);
    error.clear();
    EXPECT_FALSE(dialog.CollectJob(error));
    EXPECT_NE(error.find("part"), std::string::npos) << error;
}

// Squares of 10^15 mm and of 10^11 mm saved in the library beside the fixture's parts: the
// dialog ticks every part, the nesting started by a click on its button refuses both squares in
// one box that names each and why, nests the others into the task, and the dialog (and the
// program) go on.
TEST_F(NestingDlgTest, PartsTheEngineCannotTakeAreRefusedAndTheOthersNest)
{
    for (const auto& [name, side] : {std::pair<const char*, double>{"huge square", 1e15}, {"large square", 1e11}})
        ASSERT_TRUE(PartManager::SaveNewPart(SheetFixture::BuildPart(name, {SheetFixture::RectangleLoop(0, 0, side, side)}),
                                             Folder(), 0));
    NestingDlg dialog(nullptr);
    int listed = 0;
    for (int row = 0; row < dialog.PartList()->GetItemCount(); ++row) {
        const std::string name = dialog.PartList()->GetTextValue(row, 1).utf8_string();
        listed += (name == "huge square" || name == "large square") && dialog.PartList()->GetToggleValue(row, 0) ? 1 : 0;
    }
    ASSERT_EQ(listed, 2) << "the squares are listed and ticked";
    ChooseSheetAndConfig(dialog);
    ASSERT_EQ(dialog.GetConfigID(), ConfigID());
    dialog.SetTimeLimitOverride(1);
    wxButton* start = NestDlgButton(&dialog, "Start Nesting");
    ASSERT_NE(start, nullptr);

    ScopedMessageBoxAnswers boxes({IDOK});
    int shown = wxID_NONE;
    const bool answered = AnswerModal<NestingDlg>([&] { shown = dialog.ShowModal(); },
                                                  [&](NestingDlg& d) {
                                                      Input input;
                                                      input.ClickOn(NestDlgButton(&d, "Start Nesting"));
                                                      YieldUntil([&] { return !d.IsModal(); }, 20000);
                                                  });
    ASSERT_TRUE(answered);
    EXPECT_EQ(shown, wxID_OK) << "the nesting ended in a task";
    EXPECT_EQ(dialog.Refused().size(), 2u);
    const std::vector<std::string> texts = boxes.AnsweredTexts();
    ASSERT_EQ(texts.size(), 1u) << "one box";
    EXPECT_NE(texts[0].find("\"huge square\" is not nested: its coordinates lie beyond the range"), std::string::npos)
        << texts[0];
    EXPECT_NE(texts[0].find("\"large square\" is not nested: it is larger than every chosen sheet"), std::string::npos)
        << texts[0];
    // The fixture's three parts, one copy each, on the sheet.
    EXPECT_EQ(dialog.GetResult().UnplacedCount(), 0);
    const TaskPtr task = dialog.BuildTask();
    ASSERT_EQ(task->GetSheetList()->size(), 1u);
    EXPECT_EQ(task->GetSheetList()->front()->GetPartInsts()->size(), 3u);
}

} // namespace Quorvant
