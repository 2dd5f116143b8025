// The automatic-sequencing task on a stored sheet, run on its worker followed by a recording
// progress window: its reports and pause, Cancel having no effect, the whole sheet sequenced
// from the rule's start corner, and each piece of missing library data ending the run as a
// canceled one with the sheet untouched.
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/testing/RecordingProgressWnd.h"
#include "cutsequence/ICutPartSequence.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ParamConfigWriter.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/PartPlacement.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/SheetTaskText.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class AutoSeqTaskTest : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        if (HasFatalFailure())
            return;
        m_rule->SetParentID(ConfigID());
        m_rule->SetStartCorner(RECT_RIGHT_TOP);
        ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), m_rule, 1));
        for (SeqPart kind : {SeqPart::Plate, SeqPart::Ring, SeqPart::Frame})
            ASSERT_TRUE(PartManager::SaveNewPart(m_seq.GetPart(kind), Folder(), 0));
        m_seq.Place(SeqPart::Plate, Point2D(50, 50));
        m_seq.Place(SeqPart::Ring, Point2D(400, 200));
        m_seq.Place(SeqPart::Plate, Point2D(850, 420)); // nearest the upper right corner of 1000 x 500
        const PartPlacementPtr frame = m_seq.Place(SeqPart::Frame, Point2D(600, 50));
        m_seq.PlaceInFrame(frame, SeqPart::Ring);
        m_seq.Sheet().RebuildInstances();
        m_sheet = boost::make_shared<Sheet>();
        m_sheet->SetMatSizeID(SizeID());
        m_sheet->SetParamConfigID(ConfigID());
        m_sheet->SetPartPmts(m_seq.Sheet().Layout().Placements());
        m_sheet->SetPartInsts(m_seq.Instances());
    }

    AutoSeqTaskPtr Task()
    {
        auto task = boost::make_shared<AutoSeqTask>(m_sheet);
        task->SetSleeper([this](std::chrono::milliseconds pause) {
            m_pauses.push_back(pause);
            m_reportsBeforePause = m_window ? m_window->Entries().size() : 0;
        });
        return task;
    }
    // Runs the task to its end; the entries recorded, less the worker's own closing report.
    std::vector<RecordingProgressWnd::Entry> Run(const AutoSeqTaskPtr& task, const std::string& cancelAt = {})
    {
        RecordingProgressWnd window(task->GetProgressData(), cancelAt);
        m_window = &window;
        EXPECT_EQ(task->StartFollowedBy(&window), 1);
        EXPECT_TRUE(task->Join(std::chrono::seconds(60)));
        m_window = nullptr;
        std::vector<RecordingProgressWnd::Entry> entries = window.Entries();
        EXPECT_FALSE(task->HasFailed()) << task->GetErrorText();
        if (!entries.empty())
            entries.pop_back();
        return entries;
    }
    static std::vector<std::string> Texts(const std::vector<RecordingProgressWnd::Entry>& entries)
    {
        std::vector<std::string> texts;
        for (const auto& e : entries)
            texts.push_back(e.text);
        return texts;
    }
    static std::vector<std::string> Lines(std::initializer_list<int> ids)
    {
        std::vector<std::string> texts;
        for (int id : ids)
            texts.push_back(SheetTaskText::TranslateString(id));
        return texts;
    }
    // How many sequences of the sheet cut the loop instance.
    int Cutters(const LoopInstance& loop) const
    {
        int n = 0;
        for (const ICutSequencePtr& seq : *m_sheet->GetCutSeqs()) {
            const auto part = boost::dynamic_pointer_cast<ICutPartSequence>(seq);
            n += part && part->LoopHasBeenCut(&loop) ? 1 : 0;
        }
        return n;
    }
    void ExpectFullRun(const std::vector<RecordingProgressWnd::Entry>& entries)
    {
        ASSERT_EQ(entries.size(), 5u);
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

public:
    // A placement of a part that has no file, in the sheet.
    void PlaceUnsaved()
    {
        m_seq.Place(SeqPart::L, Point2D(300, 300));
        m_seq.Sheet().RebuildInstances();
        m_sheet->SetPartInsts(m_seq.Instances());
    }

    CutSequenceGenerationRulePtr m_rule = boost::make_shared<CutSequenceGenerationRule>();
    SeqSheetFixture m_seq;
    SheetPtr m_sheet;
    std::vector<std::chrono::milliseconds> m_pauses;
    size_t m_reportsBeforePause = 0;
    RecordingProgressWnd* m_window = nullptr;
};

} // namespace

TEST_F(AutoSeqTaskTest, SequencesEveryInstanceFromTheStartCornerWithItsFiveReports)
{
    ExpectFullRun(Run(Task()));
    ASSERT_FALSE(m_sheet->GetCutSeqs()->empty());
    for (const PartInstancePtr& inst : *m_sheet->GetPartInsts()) {
        const LoopInstanceListPtr loops = LoopInstManager::GetLoopInstances_hasValidTool(inst);
        for (const LoopInstancePtr& loop : *loops)
            EXPECT_EQ(Cutters(*loop), 1) << "loop " << loop->GetLoopID() << " of instance " << inst->GetID();
    }
    const auto first = boost::dynamic_pointer_cast<ICutPartSequence>(m_sheet->GetCutSeqs()->front());
    ASSERT_TRUE(first);
    const PartInstancePtr nearest = m_sheet->GetPartInsts()->at(2);
    bool cutsNearest = false;
    const LoopInstanceListPtr nearestLoops = SequenceSheet::LoopsOf(nearest);
    for (const LoopInstancePtr& loop : *nearestLoops)
        cutsNearest = cutsNearest || first->LoopHasBeenCut(loop.get());
    EXPECT_TRUE(cutsNearest) << "the first sequence cuts the instance nearest the upper right corner";
}

TEST_F(AutoSeqTaskTest, CancelHasNoEffect)
{
    const AutoSeqTaskPtr reference = Task();
    ExpectFullRun(Run(reference));
    const size_t sequences = m_sheet->GetCutSeqs()->size();
    m_sheet->GetCutSeqs()->clear();
    m_pauses.clear();

    const AutoSeqTaskPtr task = Task();
    task->GetProgressData()->IsCanceled(1); // before the run
    ExpectFullRun(Run(task));
    EXPECT_EQ(m_sheet->GetCutSeqs()->size(), sequences);

    m_sheet->GetCutSeqs()->clear();
    m_pauses.clear();
    ExpectFullRun(Run(Task(), SheetTaskText::TranslateString(16602))); // cancel while it runs
    EXPECT_EQ(m_sheet->GetCutSeqs()->size(), sequences);
}

TEST_F(AutoSeqTaskTest, CopiesShareTheSheet)
{
    const AutoSeqTask copy(*Task());
    EXPECT_EQ(copy.GetSheet(), m_sheet);
    EXPECT_NE(copy.GetProgressData(), nullptr);
}

namespace {

struct MissingCase {
    const char* what;
    void (*breakIt)(AutoSeqTaskTest&);
    const char* logged;
};

class AutoSeqTaskMissing : public AutoSeqTaskTest, public ::testing::WithParamInterface<MissingCase> {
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
    if (HasFatalFailure())
        return;
    const size_t messagesBefore = m_seq.Sheet().Sink().Messages().size();
    const std::vector<RecordingProgressWnd::Entry> entries = Run(Task());
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, SheetTaskText::TranslateString(16606));
    EXPECT_EQ(entries.back().finished, 1);
    EXPECT_TRUE(m_pauses.empty());
    EXPECT_TRUE(m_sheet->GetCutSeqs()->empty()) << "no sequence added";
    const std::vector<MessageRequest> messages = m_seq.Sheet().Sink().Messages();
    ASSERT_EQ(messages.size(), messagesBefore + 1);
    EXPECT_NE(messages.back().text.find(AutoSeqTask::WarnMissingData), std::string::npos);
    bool logged = false;
    const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
    for (const LogMessagePtr& m : *log)
        logged = logged || (m->GetMsgLevel() == LOG_MSG_ERROR && m->GetMsgContent().find(GetParam().logged) != std::string::npos);
    EXPECT_TRUE(logged) << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(
    Library, AutoSeqTaskMissing,
    ::testing::Values(MissingCase{"DeletedConfiguration", &AutoSeqTaskMissing::DeleteConfig, "parameter configuration"},
                      MissingCase{"DeletedSize", &AutoSeqTaskMissing::DeleteSize, "material size"},
                      MissingCase{"PartWithoutFile", &AutoSeqTaskMissing::UnsavedPart, "part file"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.what); });
