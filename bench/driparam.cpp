// The cost of the script module's calls that NC generation makes for every cut node: a point
// getter, a list-field getter and a push onto a list, 10^6 calls from a Python loop each,
// against the same loop calling a plain Python function of the same arity (the floor of a call);
// and a tool's condition list of five values read as a driver reads it, 10^5 times: whole
// (a slice of the list object) or element by element through the flat functions.
#include "postprocessor/EmbeddedInterpreter.h"

#include <benchmark/benchmark.h>
#include <pybind11/embed.h>

namespace py = pybind11;

// CPython keeps memory at finalisation on purpose.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int Calls = 1000000;

py::dict& Scope()
{
    // The NC generator's own interpreter (isolated, with "_DriParam" imported).
    static Quorvant::EmbeddedInterpreter interpreter;
    static py::dict scope = [] {
        py::dict s;
        s["__builtins__"] = py::module_::import("builtins");
        py::exec(R"(
import _DriParam as d
p = d.new_PtParam()
sec = d.new_NCSection()
rows = d.NCSection_strNCRowList_get(sec)
def one(a): return None
def two(a, b): return None
def run_get(n, f, a):
    for _ in range(n):
        f(a)
def run_push(n, f, a):
    for _ in range(n):
        f(a, "G01 X10.000 Y20.000")
    d.StrVector_clear(a)
conds = d.new_CondInfoList()
d.CondInfoList_dValList_set(conds, d.new_DoubleVector([0.5, 0.2, 2500.0, 3.0, 1.0]))
def whole(c):
    return d.CondInfoList_dValList_get(c)[:]
def by_element(c, size=d.DoubleVector_size, item=d.DoubleVector___getitem__):
    v = d.CondInfoList_dValList_get(c)
    return [item(v, i) for i in range(size(v))]
)",
                 s);
        return s;
    }();
    return scope;
}

void Loop(benchmark::State& state, const char* runner, const char* function, const char* argument)
{
    py::dict& s = Scope();
    py::object run = s[runner];
    py::object f = py::eval(function, s);
    py::object a = s[argument];
    for (auto _ : state)
        run(Calls, f, a);
    state.SetItemsProcessed(state.iterations() * Calls);
}

void PointGetter(benchmark::State& state) { Loop(state, "run_get", "d.PtParam_dX_get", "p"); }
void ListFieldGetter(benchmark::State& state) { Loop(state, "run_get", "d.NCSection_strNCRowList_get", "sec"); }
void OneArgumentFloor(benchmark::State& state) { Loop(state, "run_get", "one", "p"); }
void PushBack(benchmark::State& state) { Loop(state, "run_push", "d.StrVector_push_back", "rows"); }
void TwoArgumentFloor(benchmark::State& state) { Loop(state, "run_push", "two", "rows"); }

void ConditionList(benchmark::State& state, const char* reader)
{
    constexpr int Reads = 100000;
    py::dict& s = Scope();
    py::object run = s["run_get"];
    py::object f = s[reader];
    py::object a = s["conds"];
    if (py::len(f(a)) != 5)
        state.SkipWithError("the list does not read back");
    for (auto _ : state)
        run(Reads, f, a);
    state.SetItemsProcessed(state.iterations() * Reads);
}
void ConditionListWhole(benchmark::State& state) { ConditionList(state, "whole"); }
void ConditionListByElement(benchmark::State& state) { ConditionList(state, "by_element"); }

} // namespace

BENCHMARK(OneArgumentFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(PointGetter)->Unit(benchmark::kMillisecond);
BENCHMARK(ListFieldGetter)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoArgumentFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(PushBack)->Unit(benchmark::kMillisecond);
BENCHMARK(ConditionListWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(ConditionListByElement)->Unit(benchmark::kMillisecond);
