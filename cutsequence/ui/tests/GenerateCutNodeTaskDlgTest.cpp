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
#include <sstream>
#include <string>
#include <vector>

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
        // Each message shows the step the task is at when the dialog handles it: a busy machine
        // may let the worker pass a step before its message is handled (the line is then left
        // out) or handle several messages at one step (the line repeats). The lines still
        // follow the task's order and end with its last step.
        const std::vector<std::string> steps{"Offset parts...", "Checking interference after offset parts...",
                                             "Generating cutting path...", "Cutting path have been generated."};
        size_t at = 0;
        std::string lastLine;
        std::istringstream lines(status->GetValue().ToStdString());
        for (std::string line; std::getline(lines, line);) {
            while (at < steps.size() && steps[at] != line)
                ++at;
            ASSERT_LT(at, steps.size()) << "a line out of the task's order: " << line << "\n" << status->GetValue();
            lastLine = line;
        }
        EXPECT_EQ(lastLine, steps.back()) << status->GetValue();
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
                                                                         *CutRules::LeadRule(), rule, nullptr)));
}
