// NC generation per cut node: GenerateNC over 200,000 synthetic nodes in a real sheet's mix
// (45 % cut lines, 25 % arcs, 15 % rapid moves, 5 % pierces, 5 % un-pierces, the rest tools
// and loop information) through a minimal driver whose every method appends one row through
// the flat functions. The floor: as many bare calls from C++ of a kept bound Python method
// of the same arity that appends one row to a list, with prebuilt argument tuples. Both are
// timed by the thread's CPU time in the same iteration; the ratio is reported, and beside it
// the minimal driver's methods called alone with prebuilt structures (the driver's own share).
#include "bench/ThreadCpuClock.h"
#include "cutfeature/ConditionNodeList.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/DriverPackageKey.h"
#include "postprocessor/NCGenerator.h"

#include <benchmark/benchmark.h>
#include <pybind11/embed.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

using namespace Quorvant;
namespace py = pybind11;

constexpr size_t NodeCount = 200000;

const char* const MinimalDriver = R"(import _DriParam as d


def _row(s):
    d.IntVector_push_back(d.NCSection_iNCRowIDList_get(s), 0)
    d.StrVector_push_back(d.NCSection_strNCRowList_get(s), "G01")
    d.IntVector_push_back(d.NCSection_iCanIdxList_get(s), 500)


class DriFacade:
    def InitDriver(self, parts, sheet, machine, config, cans, ret): pass
    def OutputHeader(self, s, ret): _row(s)
    def OutputTail(self, s, ret): _row(s)
    def OutputSelectTool(self, tool, pierce, unpierce, cut, s, ret): _row(s)
    def OutputSeqLoopInfo(self, loop, s, ret): _row(s)
    def OutputDoPierce(self, pt, side, real, drop, fly, s, ret): _row(s)
    def OutputUnPierce(self, pt, raise_, fly, s, ret): _row(s)
    def OutputTraceLine(self, a, b, s, ret): _row(s)
    def OutputCutLine(self, a, b, shut, lead, s, ret): _row(s)
    def OutputCutArc(self, arc, shut, lead, s, ret): _row(s)
    def OutputResetInstruction(self, s, ret): _row(s)
)";

// Per 100 nodes: 45 lines, 25 arcs, 15 rapid moves, 5 pierces, 5 un-pierces, 3 tools, 2 loops.
std::vector<CUTNODE_TYPE> Mix()
{
    std::vector<CUTNODE_TYPE> kinds;
    const std::pair<CUTNODE_TYPE, int> shares[] = {{CUTNODE_SELECT_TOOL, 3}, {CUTNODE_LOOP_INFO, 2}, {CUTNODE_TRACE_LINE, 15},
                                                   {CUTNODE_DO_PIERCE, 5},   {CUTNODE_CUT_LINE, 45}, {CUTNODE_CUT_ARC, 25},
                                                   {CUTNODE_UN_PIERCE, 5}};
    for (const auto& [kind, share] : shares)
        kinds.insert(kinds.end(), static_cast<size_t>(share), kind);
    return kinds;
}

CutNodeListPtr Nodes()
{
    auto nodes = boost::make_shared<CutNodeList>();
    const std::vector<CUTNODE_TYPE> mix = Mix();
    auto conditions = boost::make_shared<ConditionNodeList>();
    for (size_t i = 0; nodes->size() < NodeCount; ++i) {
        const Point2D a(0.5 * static_cast<double>(i % 1000), 0.25 * static_cast<double>(i / 1000));
        const Point2D b(a.X() + 1.5, a.Y() + 0.5);
        switch (mix[i % mix.size()]) {
        case CUTNODE_SELECT_TOOL: nodes->push_back(boost::make_shared<SelectToolNode>("Auto", 0.2, conditions)); break;
        case CUTNODE_LOOP_INFO: nodes->push_back(boost::make_shared<LoopInfo_of_seq>(0, int64_t(7), 0, "")); break;
        case CUTNODE_TRACE_LINE:
            nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(a, b)));
            break;
        case CUTNODE_DO_PIERCE: nodes->push_back(boost::make_shared<DoPierceNode>(a, 0)); break;
        case CUTNODE_CUT_LINE: nodes->push_back(boost::make_shared<CutLineNode>(a, b, LINE_SIDE_ON, 0, 0, 1)); break;
        case CUTNODE_CUT_ARC:
            nodes->push_back(boost::make_shared<CutArcNode>(a, 2.0, 0.0, M_PI / 3, ARC_SIDE_ON, 0, 0, 1));
            break;
        default: nodes->push_back(boost::make_shared<UnPierceNode>(b, 0)); break;
        }
    }
    return nodes;
}

// The arity of the driver method a node kind calls, the section and RET_INFO included.
int Arity(CUTNODE_TYPE kind)
{
    switch (kind) {
    case CUTNODE_SELECT_TOOL: return 6;
    case CUTNODE_LOOP_INFO: return 3;
    case CUTNODE_TRACE_LINE: return 4;
    case CUTNODE_DO_PIERCE: return 7;
    case CUTNODE_CUT_LINE: return 6;
    case CUTNODE_CUT_ARC: return 5;
    default: return 5;
    }
}

// An installation folder of its own (the driver unpacks below its Cache), removed at exit.
struct Setup {
    std::filesystem::path root;
    MachineItemPtr machine;
    CutNodeListPtr nodes = Nodes();

    Setup()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-nc-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        root = pattern;
        std::filesystem::create_directories(root / "Cache");
        std::filesystem::create_directories(root / "driver");
        QvFolderHelper::SetProductPath(root);
        std::ofstream(root / "driver" / "DriFacade.py") << MinimalDriver;
        const auto package = root / "bench.QVDri";
        std::string error;
        if (!DriverPackage::Pack(root / "driver", package, DriverPackageKey::Get(), error))
            throw std::runtime_error(error);
        auto driver = DriverDataPtr(new DriverData);
        driver->SetDriName("bench");
        DriverData::Bytes bytes;
        DriverPackage::ReadFile(package, bytes);
        driver->SetDriData(bytes);
        auto param = boost::make_shared<MachineParam>();
        param->SetDriverData(driver);
        machine = boost::make_shared<MachineItem>("bench", "");
        machine->SetMacParam(param);
        machine->SetCondTypeList(boost::make_shared<ConditionTypeList>());
    }
    ~Setup()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// The kinds' arities and, per kind, the minimal driver's method name.
const char* MethodOf(CUTNODE_TYPE kind)
{
    switch (kind) {
    case CUTNODE_SELECT_TOOL: return "OutputSelectTool";
    case CUTNODE_LOOP_INFO: return "OutputSeqLoopInfo";
    case CUTNODE_TRACE_LINE: return "OutputTraceLine";
    case CUTNODE_DO_PIERCE: return "OutputDoPierce";
    case CUTNODE_CUT_LINE: return "OutputCutLine";
    case CUTNODE_CUT_ARC: return "OutputCutArc";
    default: return "OutputUnPierce";
    }
}

struct Floors {
    double bare = 0;   // a bound method of the same arity appending one row to a list
    double driver = 0; // the minimal driver's own method with prebuilt structures
};

// Both anchors, on the interpreter of the running generator: one call per node, prebuilt
// argument tuples, kept bound methods.
Floors FloorSeconds(const CutNodeList& nodes)
{
    py::dict scope;
    py::exec(MinimalDriver, scope);
    py::exec(R"(
class Floor:
    def __init__(self):
        self.rows = []
    def m3(self, a, b, c): self.rows.append(a)
    def m4(self, a, b, c, d): self.rows.append(a)
    def m5(self, a, b, c, d, e): self.rows.append(a)
    def m6(self, a, b, c, d, e, f): self.rows.append(a)
    def m7(self, a, b, c, d, e, f, g): self.rows.append(a)
floor = Floor()
driver = DriFacade()
section = d.new_NCSection()
ret = d.new_RET_INFO()
pt = d.new_PtParam()
samples = {3: (d.new_SeqLoopInfo(),), 4: (pt, pt), 5: (pt, 0, 0), 6: (pt, pt, 0, 0), 7: (pt, 0, 1, 0, 0)}
tool = (d.new_ToolInfo(), d.new_CondInfoList(), d.new_CondInfoList(), d.new_CondInfoList())
arc = (d.new_ArcInfo(), 0, 0)
)",
             scope);
    py::object floor = scope["floor"];
    py::object driver = scope["driver"];
    std::vector<py::object> bare(8);
    std::vector<py::tuple> tuples(8);
    for (int n = 3; n <= 7; ++n) {
        bare[static_cast<size_t>(n)] = floor.attr(("m" + std::to_string(n)).c_str());
        py::tuple t(n);
        for (int k = 0; k < n; ++k)
            t[static_cast<size_t>(k)] = py::float_(0.5 * k);
        tuples[static_cast<size_t>(n)] = t;
    }
    std::map<CUTNODE_TYPE, std::pair<py::object, py::tuple>> own;
    for (CUTNODE_TYPE kind : Mix()) {
        const int n = Arity(kind);
        py::tuple head = kind == CUTNODE_SELECT_TOOL ? py::tuple(scope["tool"])
                         : kind == CUTNODE_CUT_ARC   ? py::tuple(scope["arc"])
                                                     : py::tuple(scope["samples"][py::int_(n)]);
        py::tuple t(n);
        for (int k = 0; k < n - 2; ++k)
            t[static_cast<size_t>(k)] = head[static_cast<size_t>(k)];
        t[static_cast<size_t>(n - 2)] = scope["section"];
        t[static_cast<size_t>(n - 1)] = scope["ret"];
        own[kind] = {driver.attr(MethodOf(kind)), t};
    }
    std::vector<std::pair<PyObject*, PyObject*>> bareCalls, driverCalls;
    for (const ICutNodePtr& node : nodes) {
        const int n = Arity(node->GetCutNodeType());
        bareCalls.emplace_back(bare[static_cast<size_t>(n)].ptr(), tuples[static_cast<size_t>(n)].ptr());
        const auto& [method, args] = own[node->GetCutNodeType()];
        driverCalls.emplace_back(method.ptr(), args.ptr());
    }
    auto time = [](const std::vector<std::pair<PyObject*, PyObject*>>& calls) {
        const auto start = Bench::ThreadCpuClock::now();
        for (const auto& [method, args] : calls) {
            PyObject* result = PyObject_Call(method, args, nullptr);
            if (result == nullptr)
                throw py::error_already_set();
            Py_DECREF(result);
        }
        const std::chrono::duration<double> spent = Bench::ThreadCpuClock::now() - start;
        return spent.count();
    };
    Floors floors;
    floors.bare = time(bareCalls);
    floors.driver = time(driverCalls);
    return floors;
}

void BM_GenerateNCPerNode(benchmark::State& state)
{
    static Setup setup;
    double generated = 0, floor = 0, driver = 0;
    for (auto _ : state) {
        NCGenerator generator(nullptr, nullptr, ParamConfigPtr(), setup.machine);
        const auto start = Bench::ThreadCpuClock::now();
        std::shared_ptr<NCCodeData> data = generator.GenerateNC(setup.nodes);
        const std::chrono::duration<double> spent = Bench::ThreadCpuClock::now() - start;
        if (!data->IsComplete() || data->GetNCRowList()->size() != NodeCount + 2)
            state.SkipWithError("the minimal driver did not write one row per node");
        state.SetIterationTime(spent.count());
        generated += spent.count();
        const Floors floors = FloorSeconds(*setup.nodes);
        floor += floors.bare;
        driver += floors.driver;
    }
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(NodeCount);
    state.counters["ns_per_node"] = generated / calls * 1e9;
    state.counters["floor_ns_per_call"] = floor / calls * 1e9;
    state.counters["ratio"] = generated / floor;
    // The driver's own share: its methods called alone with prebuilt structures.
    state.counters["driver_only_ns_per_call"] = driver / calls * 1e9;
    state.SetItemsProcessed(static_cast<int64_t>(calls));
}

BENCHMARK(BM_GenerateNCPerNode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
