// NC generation per cut node: GenerateNC over 200,000 synthetic nodes in a real sheet's mix
// (45 % cut lines, 25 % arcs, 15 % rapid moves, 5 % pierces, 5 % un-pierces, the rest tools
// and loop information) through a minimal driver whose every method appends one row through
// the flat functions. The floor: as many bare calls from C++ of a kept bound Python method
// of the same arity that appends one row to a list, with prebuilt argument tuples. Both are
// timed by the thread's CPU time in the same iteration; the ratio is reported.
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

// The bare calls, on the interpreter of the running generator.
double FloorSeconds(const CutNodeList& nodes)
{
    py::dict scope;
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
)",
             scope);
    py::object floor = scope["floor"];
    std::vector<py::object> methods(8);
    std::vector<py::tuple> tuples(8);
    for (int n = 3; n <= 7; ++n) {
        methods[static_cast<size_t>(n)] = floor.attr(("m" + std::to_string(n)).c_str());
        py::tuple t(n);
        for (int k = 0; k < n; ++k)
            t[static_cast<size_t>(k)] = py::float_(0.5 * k);
        tuples[static_cast<size_t>(n)] = t;
    }
    std::vector<int> arities;
    arities.reserve(nodes.size());
    for (const ICutNodePtr& node : nodes)
        arities.push_back(Arity(node->GetCutNodeType()));
    const auto start = Bench::ThreadCpuClock::now();
    for (int n : arities) {
        PyObject* result = PyObject_Call(methods[static_cast<size_t>(n)].ptr(), tuples[static_cast<size_t>(n)].ptr(), nullptr);
        if (result == nullptr)
            throw py::error_already_set();
        Py_DECREF(result);
    }
    const std::chrono::duration<double> spent = Bench::ThreadCpuClock::now() - start;
    return spent.count();
}

void BM_GenerateNCPerNode(benchmark::State& state)
{
    static Setup setup;
    double generated = 0, floor = 0;
    for (auto _ : state) {
        NCGenerator generator(nullptr, nullptr, ParamConfigPtr(), setup.machine);
        const auto start = Bench::ThreadCpuClock::now();
        std::shared_ptr<NCCodeData> data = generator.GenerateNC(setup.nodes);
        const std::chrono::duration<double> spent = Bench::ThreadCpuClock::now() - start;
        if (!data->IsComplete() || data->GetNCRowList()->size() != NodeCount + 2)
            state.SkipWithError("the minimal driver did not write one row per node");
        state.SetIterationTime(spent.count());
        generated += spent.count();
        floor += FloorSeconds(*setup.nodes);
    }
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(NodeCount);
    state.counters["ns_per_node"] = generated / calls * 1e9;
    state.counters["floor_ns_per_call"] = floor / calls * 1e9;
    state.counters["ratio"] = generated / floor;
    state.SetItemsProcessed(static_cast<int64_t>(calls));
}

BENCHMARK(BM_GenerateNCPerNode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
