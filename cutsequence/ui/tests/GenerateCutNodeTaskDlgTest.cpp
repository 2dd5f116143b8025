// The software-offset path behind the real progress dialog: the dialog titled "Generating
// Cutting Path" runs the task with its pause and closes on the finished flag; the path is
// complete when it has closed.
#include "basedata/ui/ProgressDlg.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/GenerateCutNodeTask.h"
#include "cutsequence/tests/support/CutNodeManagerSheet.h"
#include "cutsequence/tests/support/PathDump.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <chrono>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class GenerateCutNodeTaskDlg : public OffsetSheetTest {};

} // namespace

TEST_F(GenerateCutNodeTaskDlg, TheDialogRunsTheTaskAndClosesOnTheFinishedFlag)
{
    PlaceStored(m_sheet.Layout().GetPart(SheetPart::R), Point2D(100, 100));
    PlaceStored(m_sheet.Layout().GetPart(SheetPart::Ring), Point2D(300, 100));
    CutSequenceListPtr const sequences = m_sheet.SequenceAll(1);
    auto const task = boost::make_shared<GenerateCutNodeTask>(Point2D(), Placements(), Instances(), sequences, 1,
                                                              CutRules::LeadRule());
    auto const start = std::chrono::steady_clock::now();
    {
        ProgressDlg dlg;
        dlg.Init(GenerateCutNodeTask::Text(GenerateCutNodeTask::TitleText), task);
        EXPECT_EQ(dlg.ShowModal(), 0);
        EXPECT_EQ(dlg.GetTitle(), "Generating Cutting Path");
        EXPECT_EQ(wxDynamicCast(dlg.FindWindow(ProgressDlg::IdProgressBar), wxGauge)->GetValue(), 100);
        auto* status = wxDynamicCast(dlg.FindWindow(ProgressDlg::IdStatusEdit), wxTextCtrl);
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->GetValue().StartsWith("Offset parts...\nChecking interference after offset parts...\n"
                                                  "Generating cutting path...\nCutting path have been generated.\n"))
            << status->GetValue();
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, GenerateCutNodeTask::DefaultPause);
    EXPECT_FALSE(task->HasFailed()) << task->GetErrorText();

    CutSequenceGenerationRule rule;
    rule.IsSoftwareOffset(1);
    rule.IsCheckIntf(1);
    ASSERT_TRUE(task->GetCutNodeList());
    EXPECT_FALSE(task->GetCutNodeList()->empty());
    EXPECT_EQ(PathDump(*task->GetCutNodeList()),
              PathDump(*CutNodeManager::CutSequences2CutNodes_4_simulate(Point2D(), *Placements(), *Instances(), sequences,
                                                                         *CutRules::LeadRule(), rule)));
}
