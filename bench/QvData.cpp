// The construction rate of a small data object (every object, relation and node draws an id
// under the process-wide progress mutex and reads the clock), on one thread and on four,
// against raw Mersenne Twister draws and the same draws under an uncontended plain mutex.
#include "basedata/QvData.h"
#include "utility/RandomGen.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <random>

using namespace Quorvant;

namespace {

class SmallData : public QvData {
public:
    double x = 0, y = 0;
};

void ConstructQvData(benchmark::State& state)
{
    if (state.thread_index() == 0)
        RandomGen::Initialize(5489);
    for (auto _ : state) {
        SmallData data;
        benchmark::DoNotOptimize(data.GetID());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ConstructQvData)->Threads(1)->Threads(4)->UseRealTime();

void RawDraw(benchmark::State& state)
{
    std::mt19937_64 engine(5489 + state.thread_index());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine() >> 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawDraw)->Threads(1)->Threads(4)->UseRealTime();

void DrawUnderPlainMutex(benchmark::State& state)
{
    // One engine and one mutex per thread: the lock is never contended.
    std::mt19937_64 engine(5489 + state.thread_index());
    std::mutex lock;
    for (auto _ : state) {
        std::lock_guard<std::mutex> guard(lock);
        benchmark::DoNotOptimize(engine() >> 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawUnderPlainMutex)->Threads(1)->Threads(4)->UseRealTime();

} // namespace
