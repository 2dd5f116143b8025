// NC generation per cut node, two cases. Every figure is the CPU time of the whole process
// (every thread, the driver host's watchdog included, and any child it waited for): what the
// machine spends while the user waits, not only the calling thread's share.
//
// BM_SampleDriverAgainstPlainPython: the sample driver's GenerateNC over the path of a sheet of
// 1,000 part instances (each a rapid move, the tool with its five conditions, loop
// information, pierce with the kerf right of the path, lead-in, a rounded 40 x 30 rectangle
// with a micro-joint's beam-off move, lead-out, un-pierce), against plain Python formatting
// the same rows from the same nodes (prebuilt tuples, the sample's state of beam, head,
// compensation and the condition values in force) in the same process, both timed in the same
// iteration. The generation runs the driver in its host, warm after the first generation of
// the run (a copy of it forked for each generation, ready before the click): a generation's
// fixed share (the copy's fork and end, InitDriver, header and tail) is measured apart, by a
// generation of no nodes, so that "ratio" compares the calls of the nodes with the plain
// formatting and "ratio_with_start" the whole wait of a generation, the host's CPU and its
// copy's counted, but for what the ready copy spent before the click ("ready_copy_ms"). "ratio_first_generation" is the
// run's first generation, whose host starts for it (process, interpreter, package, import:
// "cold_start_ms"), against one round's plain formatting. Budget: at most 2.5 times the plain
// formatting with everything counted. QV_BENCH_SAMPLE_DRIVER may name another folder of the sample driver (an older
// one) to measure it the same way.
//
// BM_GenerateNCPerNode: GenerateNC over 200,000 synthetic nodes in a real sheet's mix
// (45 % cut lines, 25 % arcs, 15 % rapid moves, 5 % pierces, 5 % un-pierces, the rest tools
// and loop information) through a minimal driver whose every method appends one row through
// the flat functions. The floor: as many bare calls from C++ of a kept bound Python method
// of the same arity that appends one row to a list, with prebuilt argument tuples. Both are
// timed in the same iteration; the ratio is reported, and beside it the minimal driver's
// methods called alone with prebuilt structures (the driver's own share).
#include "bench/ThreadCpuClock.h"
#include "cutfeature/ConditionNode.h"
#include "cutfeature/ConditionNodeList.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/ResetInstructionNode.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/DriverPackageKey.h"
#include "postprocessor/DriverHost.h"
#include "postprocessor/EmbeddedInterpreter.h"
#include "postprocessor/NCGenerator.h"

#include <benchmark/benchmark.h>
#include <pybind11/embed.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include <unistd.h>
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
    // Where the head stands after the nodes so far: an arc begins there (the generator writes
    // no arc begun elsewhere).
    Point2D head;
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
            // From the head, its centre 2 to the left (its start angle 0).
            nodes->push_back(boost::make_shared<CutArcNode>(Point2D(head.X() - 2.0, head.Y()), 2.0, 0.0, M_PI / 3,
                                                            ARC_SIDE_ON, 0, 0, 1));
            break;
        default: nodes->push_back(boost::make_shared<UnPierceNode>(b, 0)); break;
        }
        const ICutNode& last = *nodes->back();
        if (last.GetCutNodeType() == CUTNODE_CUT_ARC)
            head = static_cast<const CutArcNode&>(last).GetArc()->GetEndPoint();
        else if (last.GetCutNodeType() == CUTNODE_TRACE_LINE || last.GetCutNodeType() == CUTNODE_CUT_LINE ||
                 last.GetCutNodeType() == CUTNODE_UN_PIERCE)
            head = b;
        else if (last.GetCutNodeType() == CUTNODE_DO_PIERCE)
            head = a;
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
// A machine whose driver package is the folder's files, packed, named name.
MachineItemPtr PackedDriverMachine(const std::filesystem::path& folder, const std::filesystem::path& package,
                                   const std::string& name)
{
    std::string error;
    if (!DriverPackage::Pack(folder, package, DriverPackageKey::Get(), error))
        throw std::runtime_error(error);
    auto driver = DriverDataPtr(new DriverData);
    driver->SetDriName(name);
    DriverData::Bytes bytes;
    DriverPackage::ReadFile(package, bytes);
    driver->SetDriData(bytes);
    auto param = boost::make_shared<MachineParam>();
    param->SetDriverData(driver);
    auto machine = boost::make_shared<MachineItem>(name, "");
    machine->SetMacParam(param);
    machine->SetCondTypeList(boost::make_shared<ConditionTypeList>());
    return machine;
}

struct Setup {
    std::filesystem::path root;
    MachineItemPtr machine;
    CutNodeListPtr nodes; // the synthetic mix, made by the benchmark that uses it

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
        machine = PackedDriverMachine(root / "driver", root / "bench.QVDri", "bench");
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

// The CPU time of the process and its children that one GenerateNC of the nodes takes (the
// driver host with its interpreter's start when none is warm, the calls, the result's way
// back), with the generator's construction before it; check looks at the result. A warm host
// is not a child the program has waited for: its time and that of the copies it forked and
// reaped (each generation's) are read from its /proc record, in clock ticks (10 ms), whose
// rounding cancels over the rounds (each round's end is the next one's start). A warm host
// keeps the copy of its next generation ready, forked as soon as the last one ended: what
// that copy spent before the click (its set-up while it waits) is not counted, the host's
// fork of it is (in the generation before).
// The page faults of one generation: the program's own, and those of the driver's process.
struct Faults {
    double own = 0;
    double driver = 0;
};

// A process's CPU seconds from its /proc record: its own, and with it those of the children
// it has reaped.
struct ProcessSeconds {
    double own = 0;
    double withReaped = 0;
    char state = 0;
};

ProcessSeconds ReadProcessSeconds(pid_t pid)
{
    ProcessSeconds seconds;
    const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return seconds;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // After the command: state (3) ... utime (14), stime (15), cutime (16), cstime (17).
    for (int k = 3; k <= 17 && fields >> field; ++k) {
        if (k == 3)
            seconds.state = field[0];
        if (k >= 14)
            seconds.withReaped += std::stod(field);
        if (k == 14 || k == 15)
            seconds.own += std::stod(field);
    }
    seconds.own *= tick;
    seconds.withReaped *= tick;
    return seconds;
}

// A process's CPU seconds to the nanosecond, its threads' run times summed (/proc record
// counts in clock ticks, which a copy's set-up stays below).
double PreciseSeconds(pid_t pid)
{
    double seconds = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns)
            seconds += ns * 1e-9;
    }
    return seconds;
}

std::vector<pid_t> ChildrenOf(pid_t pid)
{
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> pids;
    for (pid_t child = 0; children >> child;)
        pids.push_back(child);
    return pids;
}

// A warm host as it waits for a generation: its seconds with those of the copies it reaped,
// and the copy it keeps ready, with the seconds that copy spent getting ready.
struct WarmHost {
    double seconds = 0;
    pid_t copy = -1;
    double copySeconds = 0;
};

// Waits (at most a second) until every warm host waits with its next copy ready (one child
// asleep that is not the one it had before), then reads them.
std::map<pid_t, WarmHost> WarmHosts(const std::map<pid_t, WarmHost>& before = {})
{
    std::map<pid_t, WarmHost> hosts;
    for (pid_t pid : DriverHost::IdlePids()) {
        const auto was = before.find(pid);
        const pid_t old = was == before.end() ? -1 : was->second.copy;
        WarmHost host;
        for (int k = 0; k < 1000; ++k) {
            const std::vector<pid_t> children = ChildrenOf(pid);
            if (children.size() == 1 && children[0] != old && ReadProcessSeconds(children[0]).state == 'S' &&
                ReadProcessSeconds(pid).state == 'S') {
                host.copy = children[0];
                break;
            }
            usleep(1000);
        }
        host.seconds = ReadProcessSeconds(pid).withReaped;
        if (host.copy > 0)
            host.copySeconds = PreciseSeconds(host.copy);
        hosts[pid] = host;
    }
    return hosts;
}

// The seconds the hosts spent between the two readings, less what the copy that served spent
// before the click; and the seconds the copies now ready spent getting ready.
double WarmHostDelta(const std::map<pid_t, WarmHost>& before, const std::map<pid_t, WarmHost>& after,
                     double* ready = nullptr)
{
    double delta = 0;
    for (const auto& [pid, host] : after) {
        const auto it = before.find(pid);
        delta += host.seconds - (it == before.end() ? 0.0 : it->second.seconds + it->second.copySeconds);
        if (ready != nullptr)
            *ready += host.copySeconds;
    }
    return delta;
}

double GenerationSeconds(const MachineItemPtr& machine, const CutNodeListPtr& nodes,
                         const std::function<void(const NCCodeData&)>& check, double* own = nullptr, Faults* faults = nullptr,
                         double* ready = nullptr)
{
    NCGenerator generator(nullptr, nullptr, ParamConfigPtr(), machine);
    const std::map<pid_t, WarmHost> hostsBefore = WarmHosts();
    rusage selfBefore{}, childrenBefore{};
    getrusage(RUSAGE_SELF, &selfBefore);
    getrusage(RUSAGE_CHILDREN, &childrenBefore);
    const auto start = Bench::ProcessCpuClock::now();
    const auto ownStart = Bench::OwnCpuClock::now();
    std::shared_ptr<NCCodeData> data = generator.GenerateNC(nodes);
    const std::chrono::duration<double> spent = Bench::ProcessCpuClock::now() - start;
    const std::chrono::duration<double> ownSpent = Bench::OwnCpuClock::now() - ownStart;
    rusage selfAfter{}, childrenAfter{};
    getrusage(RUSAGE_SELF, &selfAfter);
    getrusage(RUSAGE_CHILDREN, &childrenAfter);
    if (own != nullptr)
        *own = ownSpent.count();
    if (faults != nullptr) {
        faults->own += static_cast<double>(selfAfter.ru_minflt + selfAfter.ru_majflt - selfBefore.ru_minflt - selfBefore.ru_majflt);
        faults->driver += static_cast<double>(childrenAfter.ru_minflt + childrenAfter.ru_majflt - childrenBefore.ru_minflt -
                                              childrenBefore.ru_majflt);
    }
    const double hosts = WarmHostDelta(hostsBefore, WarmHosts(hostsBefore), ready);
    check(*data);
    return spent.count() + hosts;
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
        const auto start = Bench::ProcessCpuClock::now();
        for (const auto& [method, args] : calls) {
            PyObject* result = PyObject_Call(method, args, nullptr);
            if (result == nullptr)
                throw py::error_already_set();
            Py_DECREF(result);
        }
        const std::chrono::duration<double> spent = Bench::ProcessCpuClock::now() - start;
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
    if (!setup.nodes)
        setup.nodes = Nodes();
    double generated = 0, floor = 0, driver = 0;
    for (auto _ : state) {
        const double spent = GenerationSeconds(setup.machine, setup.nodes, [&](const NCCodeData& data) {
            if (!data.IsComplete() || data.GetNCRowList()->size() != NodeCount + 2)
                state.SkipWithError("the minimal driver did not write one row per node");
        });
        state.SetIterationTime(spent);
        generated += spent;
        // The anchors in an interpreter of this process, made after the generator has ended.
        const EmbeddedInterpreter anchor;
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

// --- the sample driver against plain Python

constexpr int Instances = 1000;

// The sample machine's condition types and the tool's five values, as the technology of a
// real tool gives them: two for the pierce, one for the un-pierce, two for the cut.
struct ToolConditions {
    ConditionTypeListPtr types = boost::make_shared<ConditionTypeList>();
    ConditionNodeListPtr values = boost::make_shared<ConditionNodeList>();
    // (unique id, the value's row) in the order the driver writes them.
    std::vector<std::pair<int, std::string>> rows;

    ToolConditions()
    {
        struct C {
            int uid;
            tagCondCategoryType category;
            tagBasicDataType type;
            const char* value;
            const char* row;
        } conditions[] = {{31, COND_CATEGORY_DO_PIERCE, BDT_DOUBLE, "0.5", "#31=0.500"},
                          {35, COND_CATEGORY_DO_PIERCE, BDT_BOOL, "1", "#35=1"},
                          {32, COND_CATEGORY_UN_PIERCE, BDT_DOUBLE, "0.2", "#32=0.200"},
                          {33, COND_CATEGORY_CUT, BDT_DOUBLE, "2500", "#33=2500.000"},
                          {34, COND_CATEGORY_CUT, BDT_INT, "3", "#34=3"}};
        for (const C& c : conditions) {
            auto type = boost::make_shared<ConditionType>("c" + std::to_string(c.uid), c.category, c.type, "");
            type->SetUniqueID(c.uid);
            types->push_back(type);
            values->push_back(boost::make_shared<ConditionNode>(type->GetID(), c.value));
            rows.emplace_back(c.uid, c.row);
        }
    }
};

const ToolConditions& SampleTool()
{
    static const ToolConditions tool;
    return tool;
}

// The path of the 1,000-instance sheet, 18 nodes an instance.
CutNodeListPtr SheetNodes()
{
    auto nodes = boost::make_shared<CutNodeList>();
    const ConditionNodeListPtr conditions = SampleTool().values;
    Point2D head(0, 0);
    const double w = 40, h = 30, r = 3;
    for (int k = 0; k < Instances; ++k) {
        const double x = 10 + 50.0 * (k % 40), y = 10 + 40.0 * (k / 40);
        const Point2D pierce(x + r, y - 5), start(x + r, y);
        nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(head, pierce)));
        nodes->push_back(boost::make_shared<SelectToolNode>("Laser", 0.2, conditions));
        nodes->push_back(boost::make_shared<LoopInfo_of_seq>(1, int64_t(7 + k % 5), 0, ""));
        auto doPierce = boost::make_shared<DoPierceNode>(pierce, 0);
        doPierce->SetCutSide(LOOP_CUT_SIDE_RIGHT);
        doPierce->SetDropHead(1);
        nodes->push_back(doPierce);
        nodes->push_back(boost::make_shared<CutLineNode>(pierce, start, LINE_SIDE_ON, 0, 1, 0));
        // The bottom edge with a micro-joint of 1 at its middle.
        const double mid = x + w / 2;
        nodes->push_back(boost::make_shared<CutLineNode>(start, Point2D(mid - 0.5, y), LINE_SIDE_RIGHT, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutLineNode>(Point2D(mid - 0.5, y), Point2D(mid + 0.5, y), LINE_SIDE_ON, 1, 0, 0));
        nodes->push_back(boost::make_shared<CutLineNode>(Point2D(mid + 0.5, y), Point2D(x + w - r, y), LINE_SIDE_RIGHT, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutArcNode>(Point2D(x + w - r, y + r), r, -M_PI / 2, M_PI / 2, ARC_SIDE_OUTSIDE, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutLineNode>(Point2D(x + w, y + r), Point2D(x + w, y + h - r), LINE_SIDE_RIGHT, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutArcNode>(Point2D(x + w - r, y + h - r), r, 0, M_PI / 2, ARC_SIDE_OUTSIDE, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutLineNode>(Point2D(x + w - r, y + h), Point2D(x + r, y + h), LINE_SIDE_RIGHT, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutArcNode>(Point2D(x + r, y + h - r), r, M_PI / 2, M_PI / 2, ARC_SIDE_OUTSIDE, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutLineNode>(Point2D(x, y + h - r), Point2D(x, y + r), LINE_SIDE_RIGHT, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutArcNode>(Point2D(x + r, y + r), r, M_PI, M_PI / 2, ARC_SIDE_OUTSIDE, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutLineNode>(start, Point2D(x + r + 2, y), LINE_SIDE_RIGHT, 0, 0, 1));
        nodes->push_back(boost::make_shared<CutLineNode>(Point2D(x + r + 2, y), Point2D(x + r + 2, y - 5), LINE_SIDE_ON, 0, 1, 0));
        auto unPierce = boost::make_shared<UnPierceNode>(Point2D(x + r + 2, y - 5), 0);
        unPierce->SetRaiseHead(1);
        nodes->push_back(unPierce);
        head = Point2D(x + r + 2, y - 5);
    }
    return nodes;
}

// Plain Python writing the sample driver's rows of the same nodes: one tuple a node, the
// rows into a list, the same state of beam, head and compensation, the same formats.
const char* const PlainFormatting = R"PY(
def plain(nodes, speed):
    rows = []
    add = rows.append
    beam = gap = head = pierced = False
    comp = None
    written = {}
    for n in nodes:
        k = n[0]
        if k == 3 or k == 4:
            if k == 3:
                text = "G01 X%.3f Y%.3f" % (n[1], n[2])
            else:
                text = "%s X%.3f Y%.3f I%.3f J%.3f" % ("G03" if n[5] > 0 else "G02", n[1], n[2], n[3], n[4])
            if n[6]:
                if beam:
                    add("M08")
                    beam, gap = False, True
            elif gap:
                add("M07")
                beam, gap = True, False
            if pierced:
                text += " F%.3f" % speed
                pierced = False
            if n[7]:
                text += " (LEAD)"
            add(text)
        elif k == 2:
            if beam:
                add("M08")
            if comp:
                add("G40")
            beam = gap = False
            comp = None
            add("G00 X%.3f Y%.3f" % (n[1], n[2]))
        elif k == 0:
            if n[4]:
                add("(FLY CUT START)")
            if n[3] or not head:
                add("M10")
                head = True
            add("M07" if n[2] else "M07 (NO PIERCE)")
            beam, gap = True, False
            comp = ("G41", "G42", None)[n[1]]
            if comp:
                add(comp)
            pierced = True
        elif k == 1:
            if beam:
                add("M08")
            if comp:
                add("G40")
            if n[1] and head:
                add("M11")
                head = False
            if n[2]:
                add("(FLY CUT END)")
            beam = gap = pierced = False
            comp = None
        elif k == 6:
            add("T1 M06 (%s W%.3f)" % (n[1], n[2]))
            for uid, row in n[3]:
                if written.get(uid) != row:
                    written[uid] = row
                    add(row)
        elif k == 7:
            add("(LOOP %s SEQ%d BOUNDARY)" % (n[1], n[2]))
    return rows
)PY";

// The nodes as the tuples of the plain formatting.
py::list PlainNodes(const CutNodeList& nodes)
{
    py::list out;
    for (const ICutNodePtr& node : nodes) {
        switch (node->GetCutNodeType()) {
        case CUTNODE_CUT_LINE: {
            auto l = boost::dynamic_pointer_cast<CutLineNode>(node);
            const Point2D e = l->GetLine()->GetEndPoint();
            out.append(py::make_tuple(3, e.X(), e.Y(), 0.0, 0.0, 0.0, l->IsShutDown(), l->IsCutLead()));
            break;
        }
        case CUTNODE_CUT_ARC: {
            auto a = boost::dynamic_pointer_cast<CutArcNode>(node)->GetArc();
            const Point2D e = a->GetEndPoint(), s = a->GetStartPoint(), c = a->GetCenterPoint();
            auto n = boost::dynamic_pointer_cast<CutArcNode>(node);
            out.append(py::make_tuple(4, e.X(), e.Y(), c.X() - s.X(), c.Y() - s.Y(), a->GetSweepAngle(), n->IsShutDown(),
                                      n->IsCutLead()));
            break;
        }
        case CUTNODE_TRACE_LINE: {
            const Point2D e = boost::dynamic_pointer_cast<TraceLineNode>(node)->GetLine()->GetEndPoint();
            out.append(py::make_tuple(2, e.X(), e.Y()));
            break;
        }
        case CUTNODE_DO_PIERCE: {
            auto p = boost::dynamic_pointer_cast<DoPierceNode>(node);
            out.append(py::make_tuple(0, static_cast<int>(p->GetCutSide()), p->IsRealPierce(), p->IsDropHead(),
                                      p->IsStartFlyCut()));
            break;
        }
        case CUTNODE_UN_PIERCE: {
            auto u = boost::dynamic_pointer_cast<UnPierceNode>(node);
            out.append(py::make_tuple(1, u->IsRaiseHead(), u->IsEndFlyCut()));
            break;
        }
        case CUTNODE_SELECT_TOOL: {
            auto t = boost::dynamic_pointer_cast<SelectToolNode>(node);
            py::list conditions;
            for (const auto& [uid, row] : SampleTool().rows)
                conditions.append(py::make_tuple(uid, row));
            out.append(py::make_tuple(6, t->GetToolName(), t->GetToolWidth(), py::tuple(conditions)));
            break;
        }
        case CUTNODE_LOOP_INFO: {
            auto i = boost::dynamic_pointer_cast<LoopInfo_of_seq>(node);
            out.append(py::make_tuple(7, std::to_string(*i->GetPartIDs()->begin()), i->GetSequenceType()));
            break;
        }
        default: break;
        }
    }
    return out;
}

MachineItemPtr SampleDriverMachine(const std::filesystem::path& root)
{
    // QV_BENCH_SAMPLE_DRIVER names another folder of the sample (an older one, to compare).
    const char* other = std::getenv("QV_BENCH_SAMPLE_DRIVER");
    MachineItemPtr machine = PackedDriverMachine(other != nullptr && *other != '\0' ? other : QV_SAMPLE_DRIVER_DIR,
                                                 root / "sample.QVDri", "sample");
    machine->SetCondTypeList(SampleTool().types);
    return machine;
}

// QV_BENCH_NC_OUT names a file that gets the rows of the sheet (id and text a line), to compare
// the program of two builds.
void WriteRows(const NCCodeData& data)
{
    const char* path = std::getenv("QV_BENCH_NC_OUT");
    if (path == nullptr || *path == '\0')
        return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const NCRowPtr& row : *data.GetNCRowList())
        out << row->GetRowID() << ' ' << row->GetNCRow() << '\n';
    for (const NCSimItemPtr& item : data.GetNCSimItemList()->GetItems()) {
        out << "item";
        for (int id : item->GetRowIDs())
            out << ' ' << id;
        out << '\n';
    }
}

void BM_SampleDriverAgainstPlainPython(benchmark::State& state)
{
    static Setup setup;
    static const MachineItemPtr machine = SampleDriverMachine(setup.root);
    static const CutNodeListPtr nodes = SheetNodes();
    static const CutNodeListPtr none = boost::make_shared<CutNodeList>();
    double generated = 0, started = 0, plain = 0, own = 0, ownStarted = 0, ready = 0;
    Faults withNodes, without;
    size_t rows = 0, plainRows = 0;
    // The first generation of a program's run, its host started for it (the process, the
    // interpreter, the package unpacked, the driver's import); the rounds then find it warm.
    DriverHost::EndIdle();
    const double cold = GenerationSeconds(machine, nodes, [&](const NCCodeData& data) {
        if (!data.IsComplete())
            state.SkipWithError("the sample driver reported an error");
    });
    DriverHost::EndIdle();
    const double coldStart = GenerationSeconds(machine, none, [](const NCCodeData&) {});
    for (auto _ : state) {
        double ownSpent = 0;
        const double spent = GenerationSeconds(machine, nodes, [&](const NCCodeData& data) {
            if (!data.IsComplete())
                state.SkipWithError("the sample driver reported an error");
            rows = data.GetNCRowList()->size();
            WriteRows(data);
        }, &ownSpent, &withNodes, &ready);
        own += ownSpent;
        // The same without nodes: the driver's process, its interpreter's start, the driver's
        // import, InitDriver, header and tail.
        double ownStart = 0;
        const double start = GenerationSeconds(machine, none, [&](const NCCodeData& data) {
            if (!data.IsComplete())
                state.SkipWithError("the sample driver reported an error");
        }, &ownStart, &without);
        ownStarted += ownStart;
        state.SetIterationTime(spent);
        generated += spent;
        started += start;

        const EmbeddedInterpreter anchor;
        py::dict scope;
        py::exec(PlainFormatting, scope);
        py::list tuples = PlainNodes(*nodes);
        py::object format = scope["plain"];
        const auto plainStart = Bench::ProcessCpuClock::now();
        py::list written = format(tuples, 1000.0);
        const std::chrono::duration<double> plainSpent = Bench::ProcessCpuClock::now() - plainStart;
        plain += plainSpent.count();
        if (py::len(written) == 0)
            state.SkipWithError("the plain formatting wrote nothing");
        plainRows = py::len(written);
    }
    const double count = static_cast<double>(state.iterations()) * static_cast<double>(nodes->size());
    state.counters["cut_nodes"] = static_cast<double>(nodes->size());
    state.counters["rows"] = static_cast<double>(rows);
    // The program's header and tail (seven rows) are the driver's alone.
    state.counters["plain_rows"] = static_cast<double>(plainRows);
    // The calls of the nodes: the whole generation less the one without nodes.
    state.counters["us_per_node"] = (generated - started) / count * 1e6;
    state.counters["plain_us_per_node"] = plain / count * 1e6;
    state.counters["ratio"] = (generated - started) / plain;
    // What the user waits for from the click, every thread and process counted, the host warm.
    state.counters["ratio_with_start"] = generated / plain;
    state.counters["start_ms"] = started / static_cast<double>(state.iterations()) * 1e3;
    // What the copy that a warm host keeps ready spends before the click (not counted above).
    state.counters["ready_copy_ms"] = ready / static_cast<double>(state.iterations()) * 1e3;
    // The first generation, with its host's start, against a round's plain formatting; and that
    // start alone (a generation of no nodes on a host started for it).
    const double plainRound = plain / static_cast<double>(state.iterations());
    state.counters["ratio_first_generation"] = cold / plainRound;
    state.counters["cold_start_ms"] = coldStart * 1e3;
    // The program's own share of the calls of the nodes (its threads, not the driver's
    // process, less their share of the generation without nodes: the package unpacked, the
    // fork): the result's way back, the rows placed, the simulation items.
    state.counters["program_us_per_node"] = (own - ownStarted) / count * 1e6;
    // The page faults of a generation that the nodes add: the program's and the driver's process's.
    const double runs = static_cast<double>(state.iterations());
    state.counters["program_faults"] = (withNodes.own - without.own) / runs;
    state.counters["driver_faults"] = (withNodes.driver - without.driver) / runs;
}

// QV_BENCH_RANDOM_PATHS=N (with QV_BENCH_NC_OUT) writes the programs of N seeded random paths
// instead of timing anything, to compare what two builds write: every node kind, tools of
// condition values drawn from a pool (zero, negative zero, NaN among them), flags of every
// value, arcs of both directions, each arc begun where the head stands (the generation ends
// before an arc begun elsewhere).
CutNodeListPtr RandomPath(unsigned seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto coordinate = [&] { return static_cast<double>(pick(200000)) / 97.0 - 500.0; };
    const double values[] = {0.0, -0.0, std::nan(""), 1.5, -2.25, 1000.0, 1e-4, 123456.789};
    const ToolConditions& tool = SampleTool();
    auto nodes = boost::make_shared<CutNodeList>();
    // Where the head stands after the nodes so far, once a node has moved it.
    std::optional<Point2D> head;
    for (int k = 0; k < 300; ++k) {
        const Point2D a(coordinate(), coordinate()), b(coordinate(), coordinate());
        switch (pick(9)) {
        case 0:
            nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(a, b)));
            head = b;
            break;
        case 1: {
            auto conditions = boost::make_shared<ConditionNodeList>();
            for (const ConditionTypePtr& type : *tool.types)
                if (pick(4) != 0)
                    conditions->push_back(boost::make_shared<ConditionNode>(
                        type->GetID(), type->GetCondDataType() == BDT_DOUBLE ? std::to_string(values[pick(8)])
                                                                             : std::to_string(pick(3))));
            nodes->push_back(boost::make_shared<SelectToolNode>(pick(2) ? "Laser" : "Plasma", values[pick(8)], conditions));
            break;
        }
        case 2: {
            auto ids = boost::make_shared<IntegerList>();
            for (int n = pick(3); n >= 0; --n)
                ids->AddInt(pick(1000));
            nodes->push_back(boost::make_shared<LoopInfo_of_seq>(pick(2), ids, pick(4), pick(2) ? "" : "G1"));
            break;
        }
        case 3: {
            head = pick(2) ? a : b;
            auto pierce = boost::make_shared<DoPierceNode>(*head, pick(2));
            pierce->SetCutSide(static_cast<tagLoopCutSide>(pick(3)));
            pierce->SetDropHead(pick(2));
            pierce->SetStartFlyCut(pick(4) == 0);
            nodes->push_back(pierce);
            break;
        }
        case 4:
        case 5:
            nodes->push_back(boost::make_shared<CutLineNode>(a, b, LINE_SIDE_ON, pick(4) == 0, pick(4) == 0, 1));
            head = b;
            break;
        case 6: {
            const double radius = 0.5 + pick(100) / 7.0, start = pick(628) / 100.0;
            const Point2D centre =
                head ? Point2D(head->X() - radius * std::cos(start), head->Y() - radius * std::sin(start)) : a;
            auto arc = boost::make_shared<CutArcNode>(centre, radius, start, (pick(2) ? 1 : -1) * (0.1 + pick(600) / 100.0),
                                                      ARC_SIDE_ON, pick(4) == 0, pick(4) == 0, 1);
            head = arc->GetArc()->GetEndPoint();
            nodes->push_back(arc);
            break;
        }
        case 7: {
            head = a;
            auto unPierce = boost::make_shared<UnPierceNode>(a, pick(4) == 0);
            unPierce->SetRaiseHead(pick(2));
            nodes->push_back(unPierce);
            break;
        }
        default: nodes->push_back(boost::make_shared<ResetInstructionNode>()); break;
        }
    }
    return nodes;
}

void BM_SampleDriverRandomPaths(benchmark::State& state)
{
    static Setup setup;
    static const MachineItemPtr machine = SampleDriverMachine(setup.root);
    const char* path = std::getenv("QV_BENCH_NC_OUT");
    const long count = std::strtol(std::getenv("QV_BENCH_RANDOM_PATHS"), nullptr, 10);
    std::ofstream out(path != nullptr ? path : "/dev/null", std::ios::binary | std::ios::trunc);
    for (auto _ : state) {
        for (long seed = 0; seed < count; ++seed) {
            NCGenerator generator(nullptr, nullptr, ParamConfigPtr(), machine);
            const std::shared_ptr<NCCodeData> data = generator.GenerateNC(RandomPath(static_cast<unsigned>(seed)));
            out << "seed " << seed << (data->IsComplete() ? "" : " incomplete") << '\n';
            for (const NCRowPtr& row : *data->GetNCRowList())
                out << row->GetRowID() << ' ' << row->GetNCRow() << '\n';
            for (const NCSimItemPtr& item : data->GetNCSimItemList()->GetItems()) {
                out << "item";
                for (int id : item->GetRowIDs())
                    out << ' ' << id;
                out << '\n';
            }
        }
    }
}

const bool RandomPathsRegistered = std::getenv("QV_BENCH_RANDOM_PATHS") != nullptr &&
                                   benchmark::RegisterBenchmark("BM_SampleDriverRandomPaths", BM_SampleDriverRandomPaths)->Iterations(1);

// QV_BENCH_ITERATIONS sets another count of iterations (one, to count instructions under
// callgrind).
int64_t SampleIterations()
{
    const char* count = std::getenv("QV_BENCH_ITERATIONS");
    const long n = count != nullptr ? std::strtol(count, nullptr, 10) : 0;
    return n > 0 ? n : 20;
}

BENCHMARK(BM_SampleDriverAgainstPlainPython)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(SampleIterations());

} // namespace
