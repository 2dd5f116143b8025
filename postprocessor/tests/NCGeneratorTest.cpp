// The NC generator on a hand-built cut-node list: what the driver receives (the probe driver),
// the sample driver's program (a fixture file), driver faults reaching the result and one box,
// one generator after the other on two threads.
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/ResetInstructionNode.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "expertlib/NcGenerationRule.h"
#include "machinelib/MacLibText.h"
#include "machinelib/tests/MacLibFixture.h"
#include "options/QVOptionInfo.h"
#include "postprocessor/DriverHost.h"
#include "postprocessor/NCGenerator.h"
#include "postprocessor/tests/support/ProcessProbe.h"
#include "postprocessor/tests/support/DriverVariants.h"
#include "postprocessor/tests/support/ReplayCheck.h"
#include "utility/DataHelper.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <mutex>
#include <sstream>
#include <thread>

namespace Quorvant {
namespace {

using Testing::SourceDir;
using Testing::TempDir;
using Testing::Texts;
using Testing::ExpectReplayFollows;

std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n";
    return all;
}

class NCGeneratorTest : public Testing::MacLibTest {
protected:
    NCGeneratorTest()
    {
        m_sink->SetEchoToStderr(false);
        MessageSink::SetEventLogHook([this](const std::string& text) {
            std::lock_guard<std::mutex> g(m_logLock);
            m_log.push_back(text);
        });
        // The machine's condition types: one per category, two for cutting.
        m_types = boost::make_shared<ConditionTypeList>();
        auto add = [&](tagCondCategoryType category, tagBasicDataType type, int uid) {
            auto t = boost::make_shared<ConditionType>("c" + std::to_string(uid), category, type, "");
            t->SetUniqueID(uid);
            m_types->push_back(t);
            return t->GetID();
        };
        m_cutDouble = add(COND_CATEGORY_CUT, BDT_DOUBLE, 33);
        m_pierceBool = add(COND_CATEGORY_DO_PIERCE, BDT_BOOL, 31);
        m_unPierceText = add(COND_CATEGORY_UN_PIERCE, BDT_STRING, 32);
        m_cutInt = add(COND_CATEGORY_CUT, BDT_INT, 34);
    }
    ~NCGeneratorTest() override { MessageSink::SetEventLogHook(nullptr); }

    MachineItemPtr Machine(const std::string& variant)
    {
        TempDir folder;
        Testing::FillDriverVariant(folder.Path(), variant);
        auto param = boost::make_shared<MachineParam>();
        param->SetDriverData(PackFolder(variant, folder.Path()));
        auto machine = boost::make_shared<MachineItem>("M", "");
        machine->SetMacParam(param);
        machine->SetCondTypeList(m_types);
        return machine;
    }

    // NC values: cutting speed 1800 (real), booleans "1" and "65535", a text, an integer.
    static ParamConfigPtr Config()
    {
        auto rule = boost::make_shared<NcGenerationRule>();
        struct V {
            int uid;
            tagBasicDataType type;
            const char* text;
        } values[] = {{1800, BDT_DOUBLE, "2500"}, {1801, BDT_BOOL, "1"}, {1802, BDT_BOOL, "65535"},
                      {1803, BDT_STRING, "abc"}, {1804, BDT_INT, "12"}};
        for (const V& v : values) {
            auto type = boost::make_shared<NCConfigType>("n" + std::to_string(v.uid), v.type, "");
            type->SetUniqueID(v.uid);
            auto value = boost::make_shared<NCConfigVal>();
            value->SetNCConfigType(type);
            value->SetNCConfigVal(DataHelper::ConvertStrToVar(v.text, v.type));
            rule->GetNCConfigVal()->push_back(value);
        }
        auto config = boost::make_shared<ParamConfig>("Default");
        config->push_back(rule);
        return config;
    }

    static std::shared_ptr<PartInfoList> Parts()
    {
        auto parts = std::make_shared<PartInfoList>();
        parts->strPartIDList = {"7", "9"};
        parts->strPartNameList = {"Flansch \xc3\x84\xc3\x96 with a name longer than any fixed buffer would keep" +
                                      std::string(300, 'x'),
                                  "Plate"};
        parts->dPartHeightList = {10, 20};
        parts->dPartWidthList = {30, 40};
        parts->iPartCountList = {2, 1};
        return parts;
    }

    static std::shared_ptr<SheetInfo> Sheet()
    {
        auto sheet = std::make_shared<SheetInfo>();
        sheet->strSheetname = "Blech 1";
        sheet->strMaterial = "Stahl";
        sheet->dThickness = 2;
        sheet->dSheetWidth = 100;
        sheet->dSheetHeight = 50;
        return sheet;
    }

    // Select tool, loop info, do-pierce at the origin, a cut line to (10, 0), the arc (10, 0)
    // to (0, 10) counter-clockwise about the origin, a trace line, un-pierce, reset.
    CutNodeListPtr Nodes() const
    {
        auto conditions = boost::make_shared<ConditionNodeList>();
        conditions->push_back(boost::make_shared<ConditionNode>(m_cutDouble, "1.5"));
        conditions->push_back(boost::make_shared<ConditionNode>(999999, "lost"));
        conditions->push_back(boost::make_shared<ConditionNode>(m_unPierceText, "slow"));
        conditions->push_back(boost::make_shared<ConditionNode>(m_pierceBool, "1"));
        conditions->push_back(boost::make_shared<ConditionNode>(m_cutInt, "7"));
        auto ids = boost::make_shared<IntegerList>();
        ids->AddInt(7);
        ids->AddInt(9000000000LL);
        auto pierce = boost::make_shared<DoPierceNode>(Point2D(0, 0), 1);
        pierce->SetCutSide(LOOP_CUT_SIDE_RIGHT);
        pierce->SetDropHead(1);
        auto nodes = boost::make_shared<CutNodeList>();
        nodes->push_back(boost::make_shared<SelectToolNode>("Laser \xc3\x84", 0.2, conditions));
        nodes->push_back(boost::make_shared<LoopInfo_of_seq>(1, ids, 3, "Gruppe \xc3\x84"));
        nodes->push_back(pierce);
        nodes->push_back(boost::make_shared<CutLineNode>(Point2D(0, 0), Point2D(10, 0), LINE_SIDE_LEFT, 0, 1, 1));
        nodes->push_back(boost::make_shared<CutArcNode>(Point2D(0, 0), 10, 0, M_PI / 2, ARC_SIDE_OUTSIDE, 0, 0, 1));
        nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(Point2D(0, 10), Point2D(20, 20))));
        nodes->push_back(boost::make_shared<UnPierceNode>(Point2D(20, 20), 0));
        nodes->push_back(boost::make_shared<ResetInstructionNode>());
        return nodes;
    }

    // Made, run and destroyed on a thread of its own, as the sheet's NC task does.
    std::shared_ptr<NCCodeData> Run(const std::string& variant, const CutNodeListPtr& nodes)
    {
        return RunOn(Machine(variant), nodes);
    }
    std::shared_ptr<NCCodeData> RunOn(const MachineItemPtr& machine, const CutNodeListPtr& nodes)
    {
        std::shared_ptr<NCCodeData> data;
        std::thread worker([&] {
            NCGenerator generator(Parts(), Sheet(), Config(), machine);
            data = generator.GenerateNC(nodes);
        });
        worker.join();
        return data;
    }

    std::vector<MessageRequest> Boxes() const { return m_sink->Messages(); }

    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scopedSink{m_sink};
    ConditionTypeListPtr m_types;
    int64_t m_cutDouble = 0, m_pierceBool = 0, m_unPierceText = 0, m_cutInt = 0;
    std::mutex m_logLock;
    std::vector<std::string> m_log;
};

TEST_F(NCGeneratorTest, TheDriverReceivesEveryNodesValuesInOrder)
{
    const CutNodeListPtr path = Nodes();
    const auto data = Run("probe", path);
    ASSERT_TRUE(data->IsComplete()) << data->GetDriverErrors().GetErrors()[0].text;
    EXPECT_TRUE(Boxes().empty());
    const std::vector<std::string> texts = Texts(*data);
    const std::string all = Joined(texts);
    auto rowsOf = [&](const std::string& method) {
        std::vector<std::string> rows;
        for (const std::string& t : texts)
            if (t.rfind(method + " ", 0) == 0 && t.find(" ret ") == std::string::npos)
                rows.push_back(t);
        return rows;
    };
    EXPECT_EQ(rowsOf("OutputDoPierce"),
              (std::vector<std::string>{"OutputDoPierce 0 O Quorvant::PtParam *", "OutputDoPierce arg0 pt (0 0)",
                                        "OutputDoPierce 1 i 1", "OutputDoPierce 2 i 1", "OutputDoPierce 3 i 1",
                                        "OutputDoPierce 4 i 1"}));
    const char* expected[] = {
        "InitDriver 4 i 1000",
        "InitDriver machine '' 0.0 0.0 0",
        // The configuration's values, then the product's length unit (millimetre).
        "InitDriver arg3 config uid [1800, 1801, 1802, 1803, 1804, -1] type [3, 2, 2, 0, 1, 1] i [0, 0, 0, 0, 12, 1] "
        "d [2500.0, 0.0, 0.0, 0.0, 0.0, 0.0] s ['', '', '', 'abc', '', ''] b [0, 1, -1, 0, 0, 0]",
        "OutputSelectTool arg0 tool Laser \xc3\x84 0.2",
        "OutputSelectTool arg1 cond uid [31] type [2] i [0] d [0.0] s [''] b [1]",
        "OutputSelectTool arg2 cond uid [32] type [0] i [0] d [0.0] s ['slow'] b [0]",
        "OutputSelectTool arg3 cond uid [33, 34] type [3, 1] i [0, 7] d [1.5, 0.0] s ['', ''] b [0, 0]",
        "OutputSeqLoopInfo arg0 loop 1 ['7', '9000000000'] 3 Gruppe \xc3\x84",
        "OutputCutLine arg1 pt (10 0)",
        "OutputCutLine 2 i 0",
        "OutputCutLine 3 i 1",
        "OutputCutArc arg0 arc c(0 0) s(10 0) e(0 10) r 10 a 0 w 1.57079633",
        "OutputTraceLine arg1 pt (20 20)",
        "OutputUnPierce arg0 pt (20 20)",
        "OutputResetInstruction ret",
    };
    for (const char* e : expected)
        EXPECT_NE(all.find(e), std::string::npos) << e << " not in:\n" << all;
    int warnings = 0;
    for (const std::string& line : m_log)
        warnings += line.find("999999") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    // The trace line, the line and the arc, each with the ids of its own section's rows and
    // sharing the path's node, which nothing changes after the generation.
    const auto& items = data->GetNCSimItemList()->GetItems();
    ASSERT_EQ(items.size(), 3u);
    std::vector<const IData*> drawn;
    for (const ICutNodePtr& node : *path)
        if (node->CanDraw())
            drawn.push_back(node.get());
    ASSERT_EQ(drawn.size(), items.size());
    const std::vector<std::pair<CUTNODE_TYPE, NCSimItem::RowIDs>> want = {
        {CUTNODE_CUT_LINE, {0, 50, 1, 51, 2, 3, 99}},
        {CUTNODE_CUT_ARC, {0, 50, 1, 2, 99, 98}},
        {CUTNODE_TRACE_LINE, {0, 50, 1, 51, 99}},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        auto node = boost::dynamic_pointer_cast<ICutNode>(items[i]->GetCutNode());
        ASSERT_TRUE(node);
        EXPECT_EQ(node->GetCutNodeType(), want[i].first);
        EXPECT_EQ(NCSimItem::RowIDs(items[i]->GetRowIDs().begin(), items[i]->GetRowIDs().end()), want[i].second) << i;
        EXPECT_EQ(items[i]->GetCutNode().get(), drawn[i]) << i;
    }
}

// Four distinct values on a pierce, two on an un-pierce, a line and an arc: each arrives at
// its own position, so that two arguments swapped in the generator show.
TEST_F(NCGeneratorTest, DistinctFlagsReachTheDriverEachInItsPlace)
{
    auto pierce = boost::make_shared<DoPierceNode>(Point2D(1, 2), 7);
    pierce->SetCutSide(LOOP_CUT_SIDE_ON);
    pierce->SetRealPierce(3);
    pierce->SetDropHead(5);
    auto unPierce = boost::make_shared<UnPierceNode>(Point2D(3, 4), 13);
    unPierce->SetRaiseHead(11);
    auto nodes = boost::make_shared<CutNodeList>();
    nodes->push_back(pierce);
    nodes->push_back(boost::make_shared<CutLineNode>(Point2D(1, 2), Point2D(3, 2), LINE_SIDE_ON, 17, 19, 1));
    nodes->push_back(boost::make_shared<CutArcNode>(Point2D(3, 3), 1, -M_PI / 2, M_PI / 2, ARC_SIDE_ON, 23, 29, 1));
    nodes->push_back(unPierce);
    const auto data = Run("probe", nodes);
    ASSERT_TRUE(data->IsComplete()) << data->GetDriverErrors().GetErrors()[0].text;
    std::vector<std::string> got;
    for (const std::string& t : Texts(*data))
        if (t.find(" i ") != std::string::npos && t.rfind("InitDriver", 0) != 0)
            got.push_back(t);
    EXPECT_EQ(got, (std::vector<std::string>{"OutputDoPierce 1 i 2", "OutputDoPierce 2 i 3", "OutputDoPierce 3 i 5",
                                             "OutputDoPierce 4 i 7", "OutputCutLine 2 i 17", "OutputCutLine 3 i 19",
                                             "OutputCutArc 1 i 23", "OutputCutArc 2 i 29", "OutputUnPierce 1 i 11",
                                             "OutputUnPierce 2 i 13"}));
}

std::string Golden()
{
    std::ifstream in(SourceDir() / "postprocessor/tests/fixtures/nc/sample_program.nc");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(NCGeneratorTest, TheSampleDriverWritesItsProgramAndAnEmptyListOnlyHeaderAndTail)
{
    const auto data = Run("sample", Nodes());
    ASSERT_TRUE(data->IsComplete()) << data->GetDriverErrors().GetErrors()[0].text;
    EXPECT_EQ(Joined(Texts(*data)), Golden());
    EXPECT_EQ(data->GetNCSimItemList()->Size(), 3u);
    EXPECT_TRUE(Boxes().empty());

    const auto empty = Run("sample", boost::make_shared<CutNodeList>());
    const std::vector<std::string> texts = Texts(*empty);
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0], "%");
    EXPECT_EQ(texts[4].rfind("(PART 7 Flansch \xc3\x84\xc3\x96", 0), 0u);
    EXPECT_EQ(texts[4].size(), Parts()->strPartNameList[0].size() + std::string("(PART 7  QTY 2 W30.000 H10.000)").size());
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 6, texts.end()),
              (std::vector<std::string>{"G00 X0.000 Y0.000", "M30", "%"}));
    EXPECT_EQ(empty->GetNCSimItemList()->Size(), 0u);
    EXPECT_TRUE(empty->IsComplete());
}

// The items share the path's nodes through the path itself: they keep it, and with it every
// node, after the caller has let go of it, and each item is the very node at its place.
TEST_F(NCGeneratorTest, TheSimulationItemsKeepThePathsNodesAfterTheCallerLetsGo)
{
    CutNodeListPtr nodes = Nodes();
    const std::vector<const ICutNode*> drawn = {(*nodes)[3].get(), (*nodes)[4].get(), (*nodes)[5].get()};
    const boost::weak_ptr<CutNodeList> path = nodes;
    const boost::weak_ptr<ICutNode> line = (*nodes)[3];
    const auto data = Run("sample", nodes);
    nodes.reset();
    ASSERT_TRUE(data->IsComplete());
    EXPECT_FALSE(path.expired());
    EXPECT_FALSE(line.expired());
    const NCSimItemList& items = *data->GetNCSimItemList();
    ASSERT_EQ(items.Size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(dynamic_cast<const ICutNode*>(items.At(i)->GetCutNode().get()), drawn[i]) << "item " << i;
    const auto* cut = dynamic_cast<const CutLineNode*>(items.At(0)->GetCutNode().get());
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetLine()->GetEndPoint(), Point2D(10, 0));
    // The path goes with the last item that keeps it.
    NCSimItemPtr kept = items.At(2);
    data->SetNCSimItemList(nullptr);
    EXPECT_FALSE(path.expired());
    const auto* trace = dynamic_cast<const TraceLineNode*>(kept->GetCutNode().get());
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->GetLine()->GetEndPoint(), Point2D(20, 20));
    kept.reset();
    EXPECT_TRUE(path.expired());
    EXPECT_TRUE(line.expired());
}

TEST_F(NCGeneratorTest, DriverFaultsReachTheResultAndOneBox)
{
    const std::vector<std::string> golden = [] {
        std::vector<std::string> rows;
        std::istringstream in(Golden());
        for (std::string line; std::getline(in, line);)
            rows.push_back(line);
        return rows;
    }();
    struct Case {
        std::string variant;
        std::string method;   // the first error's
        std::string boxSays;  // a line of the box
        std::function<void(const std::vector<std::string>&, const NCSimItemList&)> check;
    } cases[] = {
        {"no_module", "LoadDriver", "LoadDriver failed 1 time(s): The driver package \"no_module\" cannot be loaded",
         [](const std::vector<std::string>& rows, const NCSimItemList& items) {
             EXPECT_TRUE(rows.empty());
             ASSERT_EQ(items.Size(), 3u);
             for (const NCSimItemPtr& item : items.GetItems())
                 EXPECT_TRUE(item->GetRowIDs().empty());
         }},
        {"no_reset", "OutputResetInstruction",
         std::string("OutputResetInstruction failed 2 time(s): ") + DriverFacade::ResetMissingText,
         [&](const std::vector<std::string>& rows, const NCSimItemList&) {
             // The header of the overlay, then the sample's rows but the resets.
             std::vector<std::string> want{"header"};
             for (size_t i = 6; i < golden.size(); ++i)
                 if (golden[i] != "M72 (RESET)" && golden[i] != "M30" && golden[i] != "%")
                     want.push_back(golden[i]);
             EXPECT_EQ(rows, want);
         }},
        {"raises_after_row", "OutputCutArc", "OutputCutArc failed 1 time(s): Traceback",
         [](const std::vector<std::string>& rows, const NCSimItemList&) {
             // The overlay writes into can 0: the line (before the arc in the path), then the arc.
             EXPECT_NE(Joined(rows).find("G01 after the fault\nG02 before the fault\n"), std::string::npos) << Joined(rows);
         }},
        {"bad_section", "OutputTail", "OutputTail failed 1 time(s): The driver's row 2 cannot be placed",
         [&](const std::vector<std::string>& rows, const NCSimItemList&) {
             // The tail's first two rows in can 0 after the header's, then the program goes on
             // with the header's other cans.
             ASSERT_GE(rows.size(), 6u);
             EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 6), (std::vector<std::string>{"M30", "%"}));
             // The tail's return is not placed: the one rapid move to the origin is the pierce's.
             EXPECT_EQ(std::count(rows.begin(), rows.end(), "G00 X0.000 Y0.000"), 1) << Joined(rows);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        m_sink->Clear();
        CutNodeListPtr nodes = Nodes();
        nodes->push_back(boost::make_shared<ResetInstructionNode>());
        const auto data = Run(c.variant, nodes);
        EXPECT_FALSE(data->IsComplete());
        ASSERT_FALSE(data->GetDriverErrors().IsEmpty());
        EXPECT_EQ(data->GetDriverErrors().GetErrors()[0].method, c.method);
        c.check(Texts(*data), *data->GetNCSimItemList());
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, MacLibText::TranslateString(MacLibText::ProductTitle));
        EXPECT_EQ(boxes[0].icon, MessageIcon::Warning);
        EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(boxes[0].text.rfind("The driver package " + c.variant + " did not run", 0), 0u) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("\n" + c.boxSays), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("\nThe NC code is incomplete."), std::string::npos) << boxes[0].text;
    }
}

// A driver writes an arc from where the head stands with its centre relative to the arc's own
// start: an arc that begins away from the head (a lead-out appended where the cut did not end)
// would run as another arc, its radius differing between its ends. It is refused with an error
// naming it, and nothing from it on is written; a tool after it whose condition names a type
// the machine lacks is still reported to the event log, once.
TEST_F(NCGeneratorTest, AnArcThatTheMachineWouldRunAsAnotherArcIsRefused)
{
    struct Case {
        const char* what;
        boost::shared_ptr<Arc2D> arc;
        const char* says;
    };
    const Case cases[] = {
        {"begun away from the head", boost::make_shared<Arc2D>(Point2D(15, 5), 5, -M_PI / 2, M_PI),
         "it begins at (15.000, 0.000), 5.000 away from (10.000, 0.000)"},
        {"a hair beyond the rounding", boost::make_shared<Arc2D>(Point2D(10.003, 5), 5, -M_PI / 2, M_PI),
         "it begins at (10.003, 0.000), 0.003 away from (10.000, 0.000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_sink->Clear();
        {
            std::lock_guard<std::mutex> g(m_logLock);
            m_log.clear();
        }
        auto nodes = boost::make_shared<CutNodeList>();
        nodes->push_back(boost::make_shared<DoPierceNode>(Point2D(0, 0), 1));
        nodes->push_back(boost::make_shared<CutLineNode>(Point2D(0, 0), Point2D(10, 0), LINE_SIDE_ON, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutArcNode>(c.arc, ARC_SIDE_ON, 0, 1, 0));
        nodes->push_back(boost::make_shared<UnPierceNode>(c.arc->GetEndPoint(), 1));
        nodes->push_back(Nodes()->front()); // a tool, one of its conditions of type 999999
        const auto data = Run("sample", nodes);
        {
            std::lock_guard<std::mutex> g(m_logLock);
            EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(),
                                    [](const std::string& line) { return line.find("condition type 999999") != std::string::npos; }),
                      1)
                << Joined(m_log);
        }
        EXPECT_FALSE(data->IsComplete());
        ASSERT_EQ(data->GetDriverErrors().Size(), 1u);
        const DriverError& e = data->GetDriverErrors().GetErrors()[0];
        EXPECT_EQ(e.method, "NC generation");
        EXPECT_EQ(e.nodeIndex, 2);
        EXPECT_NE(e.text.find("The arc of cut node 2"), std::string::npos) << e.text;
        EXPECT_NE(e.text.find(c.says), std::string::npos) << e.text;
        const std::vector<std::string> rows = Texts(*data);
        EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind("G0", 0) == 0 && (r[2] == '2' || r[2] == '3'); }))
            << Joined(rows);
        EXPECT_NE(Joined(rows).find("G01 X10.000 Y0.000"), std::string::npos) << Joined(rows);
        EXPECT_EQ(Boxes().size(), 1u);
    }
    // The same arcs from where they begin are written.
    auto nodes = boost::make_shared<CutNodeList>();
    nodes->push_back(boost::make_shared<DoPierceNode>(Point2D(10, 0), 1));
    nodes->push_back(boost::make_shared<CutArcNode>(boost::make_shared<Arc2D>(Point2D(10, 5), 5, -M_PI / 2, M_PI), ARC_SIDE_ON, 0, 1, 0));
    EXPECT_TRUE(Run("sample", nodes)->IsComplete());
}

TEST_F(NCGeneratorTest, TheSampleProgramReplaysAlongThePath)
{
    // The hand-built list, then a row of holes: each a rapid move, a pierce, a lead-in line,
    // a full circle in two arcs of both directions and an un-pierce.
    CutNodeListPtr nodes = Nodes();
    for (int k = 0; k < 20; ++k) {
        const Point2D c(15.0 + 7.25 * k, 30.0 + (k % 3) * 1.125);
        const double r = 2.0 + 0.01 * k, sweep = (k % 2 ? -1.0 : 1.0) * M_PI;
        nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(Point2D(0, 0), c)));
        auto pierce = boost::make_shared<DoPierceNode>(c, 0);
        pierce->SetRealPierce(k % 5 != 4);
        nodes->push_back(pierce);
        nodes->push_back(boost::make_shared<CutLineNode>(c, Point2D(c.X() + r, c.Y()), LINE_SIDE_ON, 0, 1, 0));
        nodes->push_back(boost::make_shared<CutArcNode>(c, r, 0, sweep, ARC_SIDE_INSIDE, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutArcNode>(c, r, M_PI, sweep, ARC_SIDE_INSIDE, 0, 0, 1));
        nodes->push_back(boost::make_shared<UnPierceNode>(Point2D(c.X() + r, c.Y()), 0));
    }
    const auto data = Run("sample", nodes);
    ASSERT_TRUE(data->IsComplete());
    ExpectReplayFollows(*nodes, *data);
}

// Fifty pairs of generations at once, each on a thread of its own (the first pair starts two
// hosts, the others find them warm): every one whole and the same.
TEST_F(NCGeneratorTest, OneGeneratorAfterTheOtherOnTwoThreadsWritesTheSameCode)
{
    MachineItemPtr machine = Machine("sample");
    const std::vector<std::string> golden = Texts(*RunOn(machine, Nodes()));
    ASSERT_GT(golden.size(), 10u);
    for (int pair = 0; pair < 50; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        std::shared_ptr<NCCodeData> results[2];
        auto run = [&](int i) {
            NCGenerator generator(Parts(), Sheet(), Config(), machine);
            results[i] = generator.GenerateNC(Nodes());
        };
        std::thread first(run, 0), second(run, 1);
        first.join();
        second.join();
        for (const auto& r : results) {
            ASSERT_TRUE(r->IsComplete()) << r->GetDriverErrors().GetErrors()[0].text;
            ASSERT_EQ(Texts(*r), golden);
        }
    }
}

// A warm host serves the next generation of its package with the program a fresh one writes,
// even for a driver that counts its calls in a variable of its module (every generation starts
// from the driver as it was imported), and a shorter path after a longer one; a host killed between generations is started afresh for
// the next one, also when it is still ending as the generation takes it, and the copy it kept
// ready ends with it.
TEST_F(NCGeneratorTest, AWarmHostWritesWhatAFreshOneWritesAndAKilledOneIsStartedAfresh)
{
    DriverHost::EndIdle();
    for (const char* variant : {"counter", "sample"}) {
        SCOPED_TRACE(variant);
        MachineItemPtr machine = Machine(variant);
        // The first half of the path, written by a host of its own.
        const CutNodeListPtr all = Nodes();
        const auto half = boost::make_shared<CutNodeList>(all->begin(), all->begin() + static_cast<std::ptrdiff_t>(all->size() / 2));
        const auto freshHalf = RunOn(machine, half);
        DriverHost::EndIdle();
        const auto fresh = RunOn(machine, Nodes());
        ASSERT_TRUE(fresh->IsComplete()) << fresh->GetDriverErrors().GetErrors()[0].text;
        const std::vector<pid_t> hosts = DriverHost::IdlePids();
        ASSERT_EQ(hosts.size(), 1u) << "the host is kept";
        const auto warm = RunOn(machine, Nodes());
        EXPECT_EQ(Texts(*warm), Texts(*fresh));
        EXPECT_EQ(DriverHost::IdlePids(), hosts) << "the same host served";
        // A shorter generation after a longer one on the same host.
        EXPECT_EQ(Texts(*RunOn(machine, half)), Texts(*freshHalf));
        EXPECT_EQ(DriverHost::IdlePids(), hosts);
        if (std::string(variant) == "counter") {
            const std::vector<std::string> texts = Texts(*warm);
            EXPECT_NE(std::find(texts.begin(), texts.end(), "count 0 ret RET_INFO"), texts.end()) << Joined(texts);
        }

        // The copy the host keeps ready for its next generation.
        pid_t copy = -1;
        for (int k = 0; k < 500 && copy < 0; ++k) {
            copy = Testing::ChildNamed(hosts[0], "QvDriverHost");
            if (copy < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GT(copy, 0) << "the warm host keeps a copy ready";

        // Killed and seen gone, or killed just before the generation (the host may still be
        // ending when the generation takes it); its ready copy ends with it.
        kill(hosts[0], SIGKILL);
        if (std::string(variant) == "counter") {
            ASSERT_TRUE(Testing::ProcessEnds(hosts[0], std::chrono::seconds(5)));
            if (copy > 0) {
                EXPECT_TRUE(Testing::ProcessEnds(copy, std::chrono::seconds(5))) << "the ready copy outlived its host";
            }
        }
        const auto restarted = RunOn(machine, Nodes());
        ASSERT_TRUE(restarted->IsComplete()) << restarted->GetDriverErrors().GetErrors()[0].text;
        EXPECT_EQ(Texts(*restarted), Texts(*fresh));
        const std::vector<pid_t> now = DriverHost::IdlePids();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_NE(now[0], hosts[0]);
        DriverHost::EndIdle();
    }
}

// The job and the answer lie in the area the program shares with its host when they fit, and
// go through the socket when they do not (no area, an area smaller than either or than one of
// the two): the same rows and drawn nodes' row ids come back either way, from a fresh host and
// a warm one, on a short path and on one of forty times its nodes.
TEST_F(NCGeneratorTest, TheJobAndTheAnswerReachTheHostWholeThroughTheAreaOrTheSocket)
{
    MachineItemPtr machine = Machine("sample");
    const CutNodeListPtr shortPath = Nodes();
    const auto longPath = boost::make_shared<CutNodeList>();
    for (int k = 0; k < 40; ++k)
        longPath->insert(longPath->end(), shortPath->begin(), shortPath->end());
    auto written = [&](const CutNodeListPtr& path) {
        const auto data = RunOn(machine, path);
        EXPECT_TRUE(data->IsComplete()) << data->GetDriverErrors().GetErrors()[0].text;
        std::vector<std::string> out = Texts(*data);
        for (const NCSimItemPtr& item : data->GetNCSimItemList()->GetItems()) {
            std::string ids = "item";
            for (int id : item->GetRowIDs())
                ids += " " + std::to_string(id);
            out.push_back(ids);
        }
        return out;
    };
    DriverHost::EndIdle();
    const std::vector<std::string> goldenShort = written(shortPath), goldenLong = written(longPath);
    ASSERT_GT(goldenLong.size(), 40 * goldenShort.size() / 2);
    // 1,200 and 20,000 bytes lie between the lengths of the job and of the answer of the short
    // path (about 1,150 and 1,250) and of the long one (about 17,500 and 23,000): one of the
    // two goes through the area, the other through the socket.
    for (const size_t area : {size_t(0), size_t(64), size_t(1200), size_t(4096), size_t(20000), size_t(1) << 20}) {
        SCOPED_TRACE("area " + std::to_string(area));
        DriverHost::EndIdle();
        DriverHost::SetAreaBytes(area);
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(written(shortPath), goldenShort) << "round " << round;
            EXPECT_EQ(written(longPath), goldenLong) << "round " << round;
        }
        EXPECT_EQ(DriverHost::IdlePids().size(), 1u) << "the host served every generation whole";
    }
    DriverHost::EndIdle();
    DriverHost::SetAreaBytes(DriverHost::KeptBytes);
}

// A driver that starts a process of its own (a sleep of ten minutes) and leaves it: the
// process has ended when the generation returns, and the host still serves.
TEST_F(NCGeneratorTest, WhatTheDriverStartsEndsWithTheGeneration)
{
    MachineItemPtr machine = Machine("forks");
    for (int run = 0; run < 2; ++run) {
        const auto data = RunOn(machine, Nodes());
        ASSERT_TRUE(data->IsComplete()) << data->GetDriverErrors().GetErrors()[0].text;
        const std::vector<std::string> texts = Texts(*data);
        const auto it = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("child ", 0) == 0; });
        ASSERT_NE(it, texts.end());
        const pid_t child = static_cast<pid_t>(std::stol(it->substr(6)));
        EXPECT_TRUE(Testing::ProcessEnds(child, std::chrono::milliseconds(0))) << "run " << run;
    }
}

// The program killed (SIGKILL) while its driver is inside one call of compiled code: the host
// and its copy that runs the call end with it. The program is this test executable started
// again to run the stuck generation alone (QV_NC_STUCK_PROGRAM).
TEST_F(NCGeneratorTest, TheDriversHostEndsWhenTheProgramIsKilledMidCall)
{
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    ASSERT_TRUE(product);
    if (std::getenv("QV_NC_STUCK_PROGRAM") != nullptr) {
        product->SetDriverCallLimit(600);
        Run("stuck_in_c", Nodes());
        return;
    }
    std::vector<std::string> env = {"QV_NC_STUCK_PROGRAM=1"};
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    const pid_t program = Testing::SpawnSelf("NCGeneratorTest.TheDriversHostEndsWhenTheProgramIsKilledMidCall", env);
    ASSERT_GT(program, 0);
    // The host, and its copy inside the stuck call (a child of the host).
    pid_t host = -1, copy = -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((host < 0 || copy < 0) && std::chrono::steady_clock::now() < until) {
        host = Testing::ChildNamed(program, "QvDriverHost");
        copy = host > 0 ? Testing::ChildNamed(host, "QvDriverHost") : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // into the cut line's call
    kill(program, SIGKILL);
    int status = 0;
    waitpid(program, &status, 0);
    ASSERT_GT(host, 0) << "the program started its host";
    ASSERT_GT(copy, 0) << "the host runs the generation";
    EXPECT_TRUE(Testing::ProcessEnds(host, std::chrono::seconds(5)));
    EXPECT_TRUE(Testing::ProcessEnds(copy, std::chrono::seconds(5)));
}

// A package whose entry inflates past the size limit is refused with the limit named, before
// an interpreter starts.
TEST_F(NCGeneratorTest, APackagePastTheSizeLimitIsRefusedWithTheLimitNamed)
{
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    ASSERT_TRUE(product);
    const int kept = product->GetDriverPackageSizeLimit();
    product->SetDriverPackageSizeLimit(1);
    TempDir folder;
    Testing::FillDriverVariant(folder.Path(), "sample");
    std::ofstream(folder.Path() / "zeros.bin", std::ios::binary) << std::string(3 << 20, '\0');
    auto param = boost::make_shared<MachineParam>();
    param->SetDriverData(PackFolder("bomb", folder.Path()));
    auto machine = boost::make_shared<MachineItem>("M", "");
    machine->SetMacParam(param);
    machine->SetCondTypeList(m_types);
    const auto data = RunOn(machine, Nodes());
    product->SetDriverPackageSizeLimit(kept);
    EXPECT_FALSE(data->IsComplete());
    EXPECT_TRUE(data->GetNCRowList()->empty());
    const auto& errors = data->GetDriverErrors().GetErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].method, "LoadDriver");
    EXPECT_NE(errors[0].text.find("unpacks to more than 1 MB, the limit of the product option DriverPackageSizeLimit"),
              std::string::npos)
        << errors[0].text;
}

// A driver that does not come back from one call of compiled code (no bytecode runs inside
// sum() over a range, so the host's stop waits for it) and one that ends its own process: the
// call limit and Cancel end the driver's process, the error names the call, and the next
// generation writes the same program as one before them.
TEST_F(NCGeneratorTest, ADriverInsideOneCompiledCallEndsAtTheLimitOrCancelAndTheNextGenerationWorks)
{
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    ASSERT_TRUE(product);
    const int keptLimit = product->GetDriverCallLimit();
    product->SetDriverCallLimit(1);
    const std::vector<std::string> golden = Texts(*Run("sample", Nodes()));
    ASSERT_GT(golden.size(), 10u);

    using namespace std::chrono;
    struct Case {
        const char* variant;
        bool cancel;
        const char* method;
        const char* text;
        DriverFacade::Stop stop;
    };
    const Case cases[] = {
        {"stuck_in_c", false, "OutputCutLine", "did not end within its time limit of 1000 ms", DriverFacade::Stop::TimedOut},
        {"stuck_in_c", true, "OutputCutLine", "was canceled", DriverFacade::Stop::Canceled},
        {"aborts", false, "OutputCutArc", "ended by signal 6", DriverFacade::Stop::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + (c.cancel ? " canceled" : ""));
        m_sink->Clear();
        if (c.cancel)
            product->SetDriverCallLimit(600);
        MachineItemPtr machine = Machine(c.variant);
        std::atomic<bool> cancel{false};
        std::shared_ptr<NCCodeData> data;
        DriverFacade::Stop stop = DriverFacade::Stop::None;
        steady_clock::time_point start, canceledAt, end;
        std::thread worker([&] {
            NCGenerator generator(Parts(), Sheet(), Config(), machine, [&] { return cancel.load(); });
            start = steady_clock::now();
            data = generator.GenerateNC(Nodes());
            end = steady_clock::now();
            stop = generator.GetStop();
        });
        if (c.cancel) {
            std::this_thread::sleep_for(milliseconds(1500));
            canceledAt = steady_clock::now();
            cancel = true;
        }
        worker.join();
        product->SetDriverCallLimit(1);
        EXPECT_EQ(stop, c.stop);
        if (c.cancel) {
            EXPECT_LT(end - canceledAt, NCGenerator::StopGrace + seconds(1)) << "Cancel ends the driver";
        } else if (c.stop == DriverFacade::Stop::TimedOut) {
            EXPECT_LT(end - start, seconds(1) + NCGenerator::StopGrace + seconds(2)) << "the limit ends the driver";
        }
        const auto& errors = data->GetDriverErrors().GetErrors();
        const auto it = std::find_if(errors.begin(), errors.end(), [&](const DriverError& e) { return e.method == c.method; });
        ASSERT_NE(it, errors.end());
        EXPECT_NE(it->text.find(c.text), std::string::npos) << it->text;
        EXPECT_EQ(it->nodeKind, std::string(c.method) == "OutputCutLine" ? CUTNODE_CUT_LINE : CUTNODE_CUT_ARC);
        EXPECT_FALSE(data->IsComplete());
        EXPECT_TRUE(data->GetNCRowList()->empty()) << "the rows of an ended run are not half kept";
        EXPECT_EQ(Boxes().size(), c.cancel ? 0u : 1u) << "a canceled run shows no box";

        EXPECT_EQ(Texts(*Run("sample", Nodes())), golden) << "the next generation";
    }
    product->SetDriverCallLimit(keptLimit);
}

// Two generations at once, the second started while the first's driver runs and stuck in
// compiled code: the first ends as soon as its own driver is done, with its whole program, and
// the second at its limit.
// The limit is a call's, not the run's: calls that each stay within it are never ended, however
// long they take together (the driver's process is timed per step, from when it was seen).
TEST_F(NCGeneratorTest, CallsWithinTheLimitAreNeverEndedHoweverLongTheRunTakes)
{
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    ASSERT_TRUE(product);
    const int keptLimit = product->GetDriverCallLimit();
    product->SetDriverCallLimit(1);
    // Six times the path: six cut lines.
    auto nodes = boost::make_shared<CutNodeList>();
    for (int i = 0; i < 6; ++i) {
        const CutNodeListPtr path = Nodes();
        nodes->insert(nodes->end(), path->begin(), path->end());
    }
    const std::vector<std::string> golden = Texts(*Run("sample", nodes));
    const auto start = std::chrono::steady_clock::now();
    const auto data = Run("slow_lines", nodes);
    const auto took = std::chrono::steady_clock::now() - start;
    product->SetDriverCallLimit(keptLimit);
    ASSERT_TRUE(data->IsComplete()) << data->GetDriverErrors().GetErrors()[0].text;
    EXPECT_EQ(Texts(*data), golden);
    EXPECT_GT(took, std::chrono::seconds(1) + NCGenerator::StopGrace) << "the run outlasts a call's limit";
}

TEST_F(NCGeneratorTest, AGenerationBesideAStuckOneEndsWhenItsOwnDriverIsDone)
{
    using namespace std::chrono;
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    ASSERT_TRUE(product);
    const int keptLimit = product->GetDriverCallLimit();
    product->SetDriverCallLimit(3);
    const std::vector<std::string> golden = Texts(*Run("sample", Nodes()));
    MachineItemPtr slow = Machine("slow_header"), stuck = Machine("stuck_in_c");
    std::shared_ptr<NCCodeData> first, second;
    steady_clock::duration firstTook{}, secondTook{};
    std::thread a([&] {
        const auto start = steady_clock::now();
        NCGenerator generator(Parts(), Sheet(), Config(), slow);
        first = generator.GenerateNC(Nodes());
        firstTook = steady_clock::now() - start;
    });
    std::this_thread::sleep_for(milliseconds(400));
    std::thread b([&] {
        const auto start = steady_clock::now();
        NCGenerator generator(Parts(), Sheet(), Config(), stuck);
        second = generator.GenerateNC(Nodes());
        secondTook = steady_clock::now() - start;
    });
    a.join();
    b.join();
    product->SetDriverCallLimit(keptLimit);
    ASSERT_TRUE(first->IsComplete()) << first->GetDriverErrors().GetErrors()[0].text;
    EXPECT_EQ(Texts(*first), golden);
    EXPECT_LT(firstTook, milliseconds(2500)) << "the slow header takes a second, the stuck driver three";
    EXPECT_FALSE(second->IsComplete());
    EXPECT_GE(secondTook, seconds(3));
}

// GenerateNC a second time on the same generator: the second run's rows join the same cans
// (each can holds the first run's rows, then the second's) and its simulation items the same
// list.
TEST_F(NCGeneratorTest, ASecondGenerationOfOneGeneratorAddsItsRowsToTheSameCans)
{
    const auto once = Run("sample", Nodes());
    ASSERT_TRUE(once->IsComplete());
    const std::vector<std::string> one = Texts(*once);
    std::shared_ptr<NCCodeData> data;
    MachineItemPtr machine = Machine("sample");
    std::thread worker([&] {
        NCGenerator generator(Parts(), Sheet(), Config(), machine);
        generator.GenerateNC(Nodes());
        data = generator.GenerateNC(Nodes());
    });
    worker.join();
    ASSERT_TRUE(data->IsComplete());
    const std::vector<std::string> two = Texts(*data);
    ASSERT_EQ(two.size(), 2 * one.size());
    // Can 0 (the first four rows of a run) twice, first; can 999 ("M30", "%") twice, last.
    EXPECT_EQ(std::vector<std::string>(two.begin(), two.begin() + 4), std::vector<std::string>(one.begin(), one.begin() + 4));
    EXPECT_EQ(std::vector<std::string>(two.begin() + 4, two.begin() + 8), std::vector<std::string>(one.begin(), one.begin() + 4));
    EXPECT_EQ(std::vector<std::string>(two.end() - 4, two.end()), (std::vector<std::string>{"M30", "%", "M30", "%"}));
    std::multiset<std::string> expected(one.begin(), one.end());
    expected.insert(one.begin(), one.end());
    EXPECT_EQ(std::multiset<std::string>(two.begin(), two.end()), expected);
    EXPECT_EQ(data->GetNCSimItemList()->Size(), 2 * once->GetNCSimItemList()->Size());
}

} // namespace
} // namespace Quorvant
