// A task made by automatic nesting goes the way of any other: saved (taking its stock),
// reopened, sequenced and turned into NC code, its layout checked on the way.
#include "frame/NestedTaskBuilder.h"
#include "frame/TaskManager.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "nesting/NestEngine.h"
#include "nesting/tests/NestResultCheck.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"
#include "sheet/tests/SheetTaskFixture.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class NestedTaskTest : public SheetTaskTest {};

} // namespace

TEST_F(NestedTaskTest, SavedReopenedSequencedAndCutLikeAnyTask)
{
    // Two sheets of the size in stock; the parts fill one of them.
    m_size->SetTotalNum(2);
    m_size->SetAvailableNum(2);
    ASSERT_TRUE(MatLibWriter::SaveMatSize(MatLib(), m_size, 0, 1));
    std::vector<NestJobPart> job;
    for (auto [kind, count] : {std::pair{SeqPart::Plate, 5}, std::pair{SeqPart::Ring, 3}, std::pair{SeqPart::Frame, 2}}) {
        const PartPtr part = m_seq.GetPart(kind);
        job.push_back({part, part->GetCamDataList()->front(), count});
    }
    const std::vector<NestJobSheet> stock{{m_size, m_size->GetAvailableNum()}};
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
    ASSERT_TRUE(NestJob::Problem(job, stock, parts, sheets, error)) << error;
    NestingRule rule;
    rule.SetPartDis(5);
    rule.SetToLeft(10);
    rule.SetToRight(10);
    rule.SetToTop(10);
    rule.SetToBottom(10);
    NestSettings settings = NestJob::SettingsOf(rule);
    settings.maxGenerations = 2;
    settings.populationSize = 4;
    const NestResult result = NestEngine(parts, sheets, settings).Run();
    ExpectValidNest(parts, sheets, settings, result);
    ASSERT_EQ(result.UnplacedCount(), 0);
    ASSERT_EQ(result.sheets.size(), 1u);

    const TaskPtr task = NestedTaskBuilder::Build("Nested", result, job, stock, ConfigID(), false);
    ASSERT_EQ(task->GetSheetList()->size(), 1u);
    const DataItemPtr item = TaskManager::SaveNewTask(task, Folder(), error);
    ASSERT_TRUE(item) << error;
    EXPECT_EQ(MatLibLoader::LoadMatSize(MatLib(), SizeID())->GetAvailableNum(), 1) << "the save took one sheet";

    const TaskPtr reopened = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(reopened) << error;
    ASSERT_EQ(reopened->GetSheetList()->size(), 1u);
    m_sheet = reopened->GetSheetList()->front();
    EXPECT_EQ(m_sheet->GetMatSizeID(), SizeID());
    EXPECT_EQ(m_sheet->GetParamConfigID(), ConfigID());
    EXPECT_EQ(m_sheet->GetPartInsts()->size(), 10u);
    for (size_t k = 0; k < job.size(); ++k)
        EXPECT_EQ(m_sheet->GetPartInstCount(job[k].part->GetID()), job[k].quantity);
    EXPECT_GT(m_sheet->CalcMatUtil(), 0.1);

    Run(MakeTask<AutoSeqTask>());
    EXPECT_FALSE(m_sheet->GetCutSeqs()->empty());
    const GenNCTaskPtr nc = MakeTask<GenNCTask>();
    Run(nc);
    ASSERT_TRUE(nc->GetNCCodeData());
    EXPECT_TRUE(nc->GetNCCodeData()->IsComplete());
    EXPECT_GT(nc->GetNCCodeData()->GetNCRowList()->size(), 10u);
    for (const MessageRequest& m : Messages())
        ADD_FAILURE() << m.text;
}
