// A real sheet to NC code: the seeded sample machine with its driver package and the default
// configuration of a copy of the default installation; a layout of plates and a ring,
// sequenced automatically, its machine path made as the simulation runs it, the part and
// sheet information filled as the sheet's NC task does, the generator on a worker thread.
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceLibTest.h"
#include "expertlib/LeadAssignmentRule.h"
#include "machinelib/MacItemLoader.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/PartPlacement.h"
#include "postprocessor/NCGenerator.h"
#include "postprocessor/tests/support/ReplayCheck.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <thread>

namespace Quorvant {
namespace {

using namespace Testing;

// One entry per distinct part, in the placements' part-id order: name and untransformed
// rectangle of the first placement's part, copies counted over every placement.
std::shared_ptr<PartInfoList> PartInfo(const PartPlacementList& placements)
{
    auto info = std::make_shared<PartInfoList>();
    const IntegerListPtr partIDs = placements.GetPartIDList();
    for (int64_t partID : *partIDs) {
        const PartPlacementListPtr own = placements.GetPartPlacementByPartID(partID);
        const PartPtr part = own->front()->GetPart();
        const Rect2D box = part->GetCadData()->GetPatternLoopList()->GetRectBox();
        int count = 0;
        for (const PartPlacementPtr& p : *own)
            count += p->IsGrid() ? p->GetRowCount() * p->GetColCount() : 1;
        char id[32];
        std::snprintf(id, sizeof id, "%" PRId64, partID);
        info->strPartIDList.emplace_back(id);
        info->strPartNameList.push_back(part->GetName());
        info->dPartHeightList.push_back(box.GetYMax() - box.GetYMin());
        info->dPartWidthList.push_back(box.GetXMax() - box.GetXMin());
        info->iPartCountList.push_back(count);
    }
    return info;
}

class NCSheetTest : public SequenceLibTest {
protected:
    void SetUp() override
    {
        SequenceLibTest::SetUp();
        SetMachineArea(DefaultConfig(), SeqSheetFixture::Width, SeqSheetFixture::Height,
                       Rect2D(-10, SeqSheetFixture::Width + 10, -10, SeqSheetFixture::Height + 10));
        m_sink->SetEchoToStderr(false);
    }

    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scopedSink{m_sink};
    SeqSheetFixture m_sheet;
};

TEST_F(NCSheetTest, TheSampleDriverTurnsAnAutomaticallySequencedSheetIntoCodeThatFollowsThePath)
{
    m_sheet.PlaceGrid(SeqPart::Plate, Point2D(100, 100), 3, 2, 130, 80);
    m_sheet.Place(SeqPart::Plate, Point2D(500, 150), M_PI / 2);
    m_sheet.Place(SeqPart::Ring, Point2D(700, 100));

    const int64_t configID = DefaultConfig();
    const ParamConfigPtr config = ParamConfigLoader::LoadParamConfig(Exp(), configID);
    ASSERT_TRUE(config);
    auto rule = boost::dynamic_pointer_cast<CutSequenceGenerationRule>(config->GetItemByType(PARAMCONFIG_ITEM_SEQUENCE));
    ASSERT_TRUE(rule);
    rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(0);
    auto leads = boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    const MachineItemPtr machine = MacItemLoader::LoadMacItem(Mac(), MachineOf(configID));
    ASSERT_TRUE(machine && machine->GetMacParam() && machine->GetMacParam()->GetDriverData());

    const ConfigData data(leads, rule, SeqSheetFixture::SheetSize());
    const PartInstanceListPtr insts = m_sheet.Instances();
    const PartInstanceRectMap rects = insts->GetAllLoopInstanceRect();
    PartTopItemMap items;
    const PartInstTopItemListPtr top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
    const OuterLoopGeomMap outer = PartPmtManager::CalcOutLoopGeom(insts);
    auto sequences = boost::make_shared<CutSequenceList>();
    const PartPlacementListPtr placements = m_sheet.Sheet().Layout().Placements();
    const Point2D start = CutSequenceManager::GetAutoSequenceStartPoint(sequences, &data);
    ASSERT_EQ(CutSequenceManager::AutoSequence(placements, insts, sequences, rects, top.get(), items, outer, &data), 0);
    ASSERT_FALSE(sequences->empty());
    const CutNodeListPtr path = CutNodeManager::CutSequences2CutNodes_4_simulate(
        start, *placements, *insts, sequences, leads ? *leads : LeadAssignmentRule(), *rule);
    ASSERT_GT(path->size(), 50u);

    auto sheet = std::make_shared<SheetInfo>();
    sheet->strSheetname = "Blech 1";
    sheet->strMaterial = "sequencing sheet";
    sheet->dThickness = 1;
    sheet->dSheetHeight = SeqSheetFixture::Width;
    sheet->dSheetWidth = SeqSheetFixture::Height;
    const std::shared_ptr<PartInfoList> parts = PartInfo(*placements);
    ASSERT_EQ(parts->iPartCountList, (IntVector{7, 1}));

    std::shared_ptr<NCCodeData> code;
    std::thread worker([&] {
        NCGenerator generator(parts, sheet, config, machine);
        code = generator.GenerateNC(path);
    });
    worker.join();
    ASSERT_TRUE(code->IsComplete()) << code->GetDriverErrors().GetErrors()[0].text;
    EXPECT_TRUE(m_sink->Messages().empty());
    const std::vector<std::string> texts = Texts(*code);
    ASSERT_GT(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "%");
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()), (std::vector<std::string>{"M30", "%"}));
    ExpectReplayFollows(*path, *code);
    EXPECT_GT(path->GetCutNodeByType(CUTNODE_SELECT_TOOL)->size(), 0u);
}

} // namespace
} // namespace Quorvant
