// A real sheet to NC code: the seeded sample machine with its driver package and the default
// configuration of a copy of the default installation; a layout of plates and a ring,
// sequenced automatically, its machine path made as the simulation runs it, the part and
// sheet information filled as the sheet's NC task does, the generator on a worker thread; and
// the sheet of every sequence kind (fly cut, grid cut, chain, bridge, common cut, micro-joints,
// leads, kerf sides): the sample's program passes the NC checker, which refuses the program
// of the sample as it was before it honoured the flags.
#include "cutfeature/ConditionNode.h"
#include "cutfeature/ConditionNodeList.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/tests/support/CutNodeManagerSheet.h"
#include "cutsequence/tests/support/SequenceLibTest.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/DriverPackageKey.h"
#include "machinelib/ConditionTypeList.h"
#include "postprocessor/NCGenerator.h"
#include "postprocessor/NCPartInfo.h"
#include "postprocessor/tests/support/DriverVariants.h"
#include "postprocessor/tests/support/NCCheck.h"
#include "postprocessor/tests/support/ReplayCheck.h"
#include "postprocessor/tests/support/SheetNCInput.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <thread>

namespace Quorvant {
namespace {

using namespace Testing;

// The test driver variant (DriverVariants.h) as a package of the installation's key.
DriverDataPtr NCSheetTestPackage(const std::string& variant)
{
    TempDir folder, packages;
    FillDriverVariant(folder.Path(), variant);
    std::string error;
    const std::filesystem::path file = packages / (variant + ".QVDri");
    EXPECT_TRUE(DriverPackage::Pack(folder.Path(), file, DriverPackageKey::Get(), error)) << error;
    auto driver = DriverDataPtr(new DriverData);
    driver->SetDriName(variant);
    DriverData::Bytes bytes;
    EXPECT_TRUE(DriverPackage::ReadFile(file, bytes));
    driver->SetDriData(bytes);
    return driver;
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
    const SheetNCInput input = SheetNCInput::Make(m_sheet, DefaultConfig());
    ASSERT_TRUE(input.fault.empty()) << input.fault;
    ASSERT_TRUE(input.machine && input.machine->GetMacParam() && input.machine->GetMacParam()->GetDriverData());
    ASSERT_GT(input.path->size(), 50u);
    ASSERT_EQ(input.parts->iPartCountList, (IntVector{7, 1}));

    std::shared_ptr<NCCodeData> code;
    std::thread worker([&] {
        NCGenerator generator(input.parts, input.sheet, input.config, input.machine);
        code = generator.GenerateNC(input.path);
    });
    worker.join();
    ASSERT_TRUE(code->IsComplete()) << code->GetDriverErrors().GetErrors()[0].text;
    EXPECT_TRUE(m_sink->Messages().empty());
    const std::vector<std::string> texts = Texts(*code);
    ASSERT_GT(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "%");
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()), (std::vector<std::string>{"M30", "%"}));
    ExpectReplayFollows(*input.path, *code);
    EXPECT_GT(input.path->GetCutNodeByType(CUTNODE_SELECT_TOOL)->size(), 0u);
}

TEST_F(NCSheetTest, TheProgramOfASheetOfEveryKindPassesTheCheckerAndTheOldDriversIsRefused)
{
    const SheetNCInput input = SheetNCInput::Make(m_sheet, DefaultConfig());
    ASSERT_TRUE(input.machine && input.config);
    SequenceSheet sheet;
    const AllKindsSheet kinds = PlaceAllKinds(sheet);
    const CutNodeListPtr path = CutNodeManager::CutSequences2CutNodes(Point2D(), kinds.sequences);
    int beamOff = 0, leads = 0, flyStarts = 0;
    std::set<int> sides;
    for (const ICutNodePtr& node : *path) {
        if (auto l = boost::dynamic_pointer_cast<CutLineNode>(node)) {
            beamOff += l->IsShutDown();
            leads += l->IsCutLead();
        } else if (auto a = boost::dynamic_pointer_cast<CutArcNode>(node)) {
            beamOff += a->IsShutDown();
        } else if (auto p = boost::dynamic_pointer_cast<DoPierceNode>(node)) {
            sides.insert(p->GetCutSide());
            flyStarts += p->IsStartFlyCut();
        }
    }
    ASSERT_GT(beamOff, 0) << "the fly cut's moves between the holes";
    ASSERT_GT(leads, 0);
    ASSERT_EQ(flyStarts, 1);
    // The sheet's loops keep their kerf side for the controller (right of the path); fly,
    // grid and remnant cuts run on the path.
    ASSERT_EQ(sides, (std::set<int>{LOOP_CUT_SIDE_RIGHT, LOOP_CUT_SIDE_ON}));

    auto run = [&](const std::string& variant) {
        MachineItemPtr machine = boost::dynamic_pointer_cast<MachineItem>(input.machine->Clone());
        if (!variant.empty())
            machine->GetMacParam()->SetDriverData(NCSheetTestPackage(variant));
        std::shared_ptr<NCCodeData> code;
        std::thread worker([&] {
            NCGenerator generator(NCPartInfo::Build(*sheet.Layout().Placements()), input.sheet, input.config,
                                  machine);
            code = generator.GenerateNC(path);
        });
        worker.join();
        return code;
    };
    const std::shared_ptr<NCCodeData> code = run("");
    ASSERT_TRUE(code->IsComplete()) << code->GetDriverErrors().GetErrors()[0].text;
    ExpectReplayFollows(*path, *code);
    const std::string all = [&] {
        std::string text;
        for (const std::string& t : Texts(*code))
            text += t + "\n";
        return text;
    }();
    for (const char* word : {"G42\n", "G40\n", "(LEAD)", "(FLY CUT START)\n", "(FLY CUT END)\n", "M10\n", "M11\n"})
        EXPECT_NE(all.find(word), std::string::npos) << word;

    const std::shared_ptr<NCCodeData> old = run("old_sample");
    ASSERT_TRUE(old->IsComplete()) << old->GetDriverErrors().GetErrors()[0].text;
    const NCCheckResult refused = RunNCChecker(Texts(*old), *path);
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("is cut: the beam is on"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("runs with no compensation, not G42"), std::string::npos) << refused.output;
}

// The sample writes a condition only when the machine does not hold its value yet: the program
// of both drawings above, their tools given the seeded machine's conditions in two sets that
// alternate every second select, equals the program of the sample writing every condition at
// every select (fixture "every_select") less exactly the rows that set a value already in
// force, and it still follows the path.
TEST_F(NCSheetTest, AToolsConditionsAreWrittenOnlyWhenTheirValuesChange)
{
    m_sheet.PlaceGrid(SeqPart::Plate, Point2D(100, 100), 3, 2, 130, 80);
    m_sheet.Place(SeqPart::Ring, Point2D(700, 100));
    const SheetNCInput input = SheetNCInput::Make(m_sheet, DefaultConfig());
    ASSERT_TRUE(input.fault.empty()) << input.fault;
    SequenceSheet kindsSheet;
    const AllKindsSheet kinds = PlaceAllKinds(kindsSheet);
    // Both runs use the condition types of one machine, whose ids the conditions name.
    const MachineItemPtr machine = boost::dynamic_pointer_cast<MachineItem>(input.machine->Clone());
    const ConditionTypeListPtr types = machine->GetCondTypeList();
    ASSERT_TRUE(types && types->size() >= 3u);
    // Two sets of values of every condition type of the machine.
    ConditionNodeListPtr sets[2] = {boost::make_shared<ConditionNodeList>(), boost::make_shared<ConditionNodeList>()};
    for (const ConditionTypePtr& type : *types) {
        const bool real = type->GetCondDataType() == BDT_DOUBLE;
        sets[0]->push_back(boost::make_shared<ConditionNode>(type->GetID(), real ? "1.5" : "2"));
        sets[1]->push_back(boost::make_shared<ConditionNode>(type->GetID(), type == types->front() ? (real ? "2.5" : "3")
                                                                                                  : (real ? "1.5" : "2")));
    }
    auto withConditions = [&](const CutNodeListPtr& path) {
        auto out = boost::make_shared<CutNodeList>();
        int selects = 0;
        for (const ICutNodePtr& node : *path) {
            auto tool = boost::dynamic_pointer_cast<SelectToolNode>(node);
            if (!tool) {
                out->push_back(node);
                continue;
            }
            out->push_back(boost::make_shared<SelectToolNode>(tool->GetToolName(), tool->GetToolWidth(),
                                                              sets[(selects++ / 2) % 2]));
        }
        EXPECT_GE(selects, 3) << "selects again with the same and with other values";
        return out;
    };
    const CutNodeListPtr paths[] = {withConditions(input.path),
                                    withConditions(CutNodeManager::CutSequences2CutNodes(Point2D(), kinds.sequences))};
    for (const CutNodeListPtr& path : paths) {
        auto run = [&](const std::string& variant) {
            MachineItemPtr runMachine = boost::dynamic_pointer_cast<MachineItem>(machine->Clone());
            runMachine->SetCondTypeList(types);
            if (!variant.empty())
                runMachine->GetMacParam()->SetDriverData(NCSheetTestPackage(variant));
            std::shared_ptr<NCCodeData> code;
            std::thread worker([&] {
                NCGenerator generator(input.parts, input.sheet, input.config, runMachine);
                code = generator.GenerateNC(path);
            });
            worker.join();
            EXPECT_TRUE(code->IsComplete()) << code->GetDriverErrors().GetErrors()[0].text;
            return Texts(*code);
        };
        const std::vector<std::string> now = run(""), every = run("every_select");
        // The rows of every select less those that set the value in force: "#uid=value" and
        // "(uid=text)" rows by their unique id.
        std::vector<std::string> expected;
        std::map<std::string, std::string> inForce;
        size_t conditionRows = 0;
        for (const std::string& row : every) {
            const bool setter = (row.size() > 1 && row[0] == '#') || (row.size() > 1 && row[0] == '(' && std::isdigit(
                                                                                                         static_cast<unsigned char>(row[1])));
            if (setter) {
                ++conditionRows;
                const std::string uid = row.substr(1, row.find('=') - 1);
                if (inForce[uid] == row)
                    continue;
                inForce[uid] = row;
            }
            expected.push_back(row);
        }
        EXPECT_EQ(now, expected);
        EXPECT_LT(now.size(), every.size());
        EXPECT_GT(conditionRows, 0u);
        NCCheckResult checked = RunNCChecker(now, *path);
        EXPECT_EQ(checked.status, 0) << checked.output;
    }
}

} // namespace
} // namespace Quorvant
