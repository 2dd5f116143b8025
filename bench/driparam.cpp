// The cost of the script module's calls that NC generation makes for every cut node: a point
// getter, a list-field getter and a push onto a list, 10^6 calls from a Python loop each,
// against the same loop calling a plain Python function of the same arity (the floor of a call).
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

} // namespace

BENCHMARK(OneArgumentFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(PointGetter)->Unit(benchmark::kMillisecond);
BENCHMARK(ListFieldGetter)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoArgumentFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(PushBack)->Unit(benchmark::kMillisecond);
