// The automatic-sequencing task on a stored sheet, run on its worker followed by a recording
// progress window: its reports and pause, Cancel having no effect, the whole sheet sequenced
// from the rule's start corner, and each piece of missing library data ending the run as a
// canceled one with the sheet untouched.
#include "sheet/tests/SheetTaskFixture.h"

#include "cutsequence/ICutPartSequence.h"
#include "expertlib/ParamConfigWriter.h"
#include "partlayout/model/LoopInstManager.h"
#include "sheet/AutoSeqTask.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Adds the checks shared by the full-run tests to the stored-sheet fixture. A test makes a task,
// runs it and compares the recorded reports, while the pauses and the sequences pile up in the
// fixture and the sheet. A test that runs more than one task therefore clears both in between.
class AutoSeqTaskTest : public SheetTaskTest {
protected:
    AutoSeqTaskPtr Task() { return MakeTask<AutoSeqTask>(); }

    // How many sequences of the sheet cut the loop instance.
    int Cutters(const LoopInstance& loop) const
    {
        // A sequence that is not an ICutPartSequence counts as 0. A result of 0 means the loop was
        // missed, 2 that it would be cut twice.
        int n = 0;
        for (const ICutSequencePtr& seq : *m_sheet->GetCutSeqs()) {
            const auto part = boost::dynamic_pointer_cast<ICutPartSequence>(seq);
            n += part && part->LoopHasBeenCut(&loop) ? 1 : 0;
        }
        return n;
    }
    // Expects m_pauses to hold this run's pause alone. A failed ASSERT leaves only this helper, so
    // the calling test goes on.
    void ExpectFullRun(const std::vector<RecordingProgressWnd::Entry>& entries)
    {
        // Must come before the loop, which indexes the five percents by report.
        ASSERT_EQ(entries.size(), 5u);
        // Compared exactly, so the task has to arrive at the same doubles as thirds of 100. The
        // last two reports both stand at 100 and differ in the finished flag, set only on the
        // fifth.
        const double percents[] = {0, 33.333333333333336, 66.66666666666667, 100, 100};
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].percent, percents[i]) << "report " << i;
            EXPECT_EQ(entries[i].finished, i == 4 ? 1 : 0) << "report " << i;
        }
        EXPECT_EQ(Texts(entries), Lines({16601, 16602, 16603, 16604, 16605}));
        ASSERT_EQ(m_pauses.size(), 1u);
        EXPECT_EQ(m_pauses[0], std::chrono::milliseconds(1000));
        EXPECT_EQ(m_reportsBeforePause, 4u) << "the pause comes between the last two reports";
    }

};

} // namespace

TEST_F(AutoSeqTaskTest, SequencesEveryInstanceFromTheStartCornerWithItsFiveReports)
{
    ExpectFullRun(Run(Task()));
    ASSERT_FALSE(m_sheet->GetCutSeqs()->empty());
    for (const PartInstancePtr& inst : *m_sheet->GetPartInsts()) {
        // Only loops with a valid tool are expected to be cut; the others are not checked.
        const LoopInstanceListPtr loops = LoopInstManager::GetLoopInstances_hasValidTool(inst);
        for (const LoopInstancePtr& loop : *loops)
            EXPECT_EQ(Cutters(*loop), 1) << "loop " << loop->GetLoopID() << " of instance " << inst->GetID();
    }
    const auto first = boost::dynamic_pointer_cast<ICutPartSequence>(m_sheet->GetCutSeqs()->front());
    ASSERT_TRUE(first);
    // The index relies on the order in which the fixture places its instances: the third is the
    // one nearest the start corner.
    const PartInstancePtr nearest = m_sheet->GetPartInsts()->at(2);
    bool cutsNearest = false;
    const LoopInstanceListPtr nearestLoops = SequenceSheet::LoopsOf(nearest);
    // One loop is enough, since the first sequence need not cut all loops of the instance.
    for (const LoopInstancePtr& loop : *nearestLoops)
        cutsNearest = cutsNearest || first->LoopHasBeenCut(loop.get());
    EXPECT_TRUE(cutsNearest) << "the first sequence cuts the instance nearest the upper right corner";
}

// An undisturbed run gives the number of sequences that the two canceled runs must reach as well.
TEST_F(AutoSeqTaskTest, CancelHasNoEffect)
{
    const AutoSeqTaskPtr reference = Task();
    ExpectFullRun(Run(reference));
    const size_t sequences = m_sheet->GetCutSeqs()->size();
    // Left in place, the old sequences would blur the count of the next run, and the old pause
    // would make two where ExpectFullRun wants one.
    m_sheet->GetCutSeqs()->clear();
    m_pauses.clear();

    const AutoSeqTaskPtr task = Task();
    task->GetProgressData()->IsCanceled(1); // before the run
    ExpectFullRun(Run(task));
    EXPECT_EQ(m_sheet->GetCutSeqs()->size(), sequences);

    m_sheet->GetCutSeqs()->clear();
    m_pauses.clear();
    // The cancel is tied to the text of the second report, so three reports still have to follow
    // it.
    ExpectFullRun(Run(Task(), SheetTaskText::TranslateString(16602))); // cancel while it runs
    EXPECT_EQ(m_sheet->GetCutSeqs()->size(), sequences);
}

TEST_F(AutoSeqTaskTest, CopiesShareTheSheet)
{
    // The task copied from is held only by a temporary pointer, gone after this line, so the copy
    // has to hold the sheet and progress data itself.
    const AutoSeqTask copy(*Task());
    EXPECT_EQ(copy.GetSheet(), m_sheet);
    EXPECT_NE(copy.GetProgressData(), nullptr);
}

namespace {

// what becomes part of the test's name, so it may hold only letters, digits and underscores.
// breakIt damages the data before the run, and logged is the text looked for in the error log.
struct AutoSeqMissingCase {
    const char* what;
    void (*breakIt)(AutoSeqTaskTest&);
    const char* logged;
};

// The breaking functions are static so that their addresses fit the plain function pointer of the
// case, and public so that the instantiation below can name them.
class AutoSeqTaskMissing : public AutoSeqTaskTest, public ::testing::WithParamInterface<AutoSeqMissingCase> {
public:
    static void DeleteConfig(AutoSeqTaskTest& t) { ASSERT_TRUE(ParamConfigWriter::DeleteConfig(t.ExpLib(), t.ConfigID(), 1)); }
    static void DeleteSize(AutoSeqTaskTest& t)
    {
        ASSERT_TRUE(MatLibWriter::DeleteMatSize(t.MatLib(), t.SizeID(), 1));
    }
    static void UnsavedPart(AutoSeqTaskTest& t) { t.PlaceUnsaved(); }
};

} // namespace

TEST_P(AutoSeqTaskMissing, EndsAsCanceledWithTheSheetUntouched)
{
    GetParam().breakIt(*this);
    // An ASSERT that fails inside breakIt only returns from that function; without this check the
    // run would start on undamaged data.
    if (HasFatalFailure())
        return;
    // Counted after the damage is done, so that only a message from the run itself makes the
    // difference of one.
    const size_t messagesBefore = Messages().size();
    const std::vector<RecordingProgressWnd::Entry> entries = Run(Task());
    ASSERT_FALSE(entries.empty());
    // The run still reports itself finished, but with text 16606 in place of the full run's 16605,
    // and without the pause that precedes that one.
    EXPECT_EQ(entries.back().text, SheetTaskText::TranslateString(16606));
    EXPECT_EQ(entries.back().finished, 1);
    EXPECT_TRUE(m_pauses.empty());
    EXPECT_TRUE(m_sheet->GetCutSeqs()->empty()) << "no sequence added";
    const std::vector<MessageRequest> messages = Messages();
    ASSERT_EQ(messages.size(), messagesBefore + 1);
    EXPECT_NE(messages.back().text.find(AutoSeqTask::WarnMissingData), std::string::npos);
    EXPECT_TRUE(LoggedError(GetParam().logged)) << GetParam().logged;
}

// Each case fails at a different piece of data, and its logged text tells which one the task found
// missing.
INSTANTIATE_TEST_SUITE_P(
    Library, AutoSeqTaskMissing,
    ::testing::Values(AutoSeqMissingCase{"DeletedConfiguration", &AutoSeqTaskMissing::DeleteConfig, "parameter configuration"},
                      AutoSeqMissingCase{"DeletedSize", &AutoSeqTaskMissing::DeleteSize, "material size"},
                      AutoSeqMissingCase{"PartWithoutFile", &AutoSeqTaskMissing::UnsavedPart, "part file"}),
    [](const ::testing::TestParamInfo<AutoSeqMissingCase>& info) { return std::string(info.param.what); });
