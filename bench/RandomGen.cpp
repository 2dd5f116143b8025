// The cost of one id draw (genrand64_int63 with its lock) against a raw std::mt19937_64
// draw, on one thread and with four threads contending for the generator.
#include "utility/RandomGen.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Quorvant;

static void IdDraw(benchmark::State& state)
{
    if (state.thread_index() == 0)
        RandomGen::Initialize(5489);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomGen::genrand64_int63());
}
BENCHMARK(IdDraw)->Threads(1)->Threads(4)->UseRealTime();

static void RawEngineDraw(benchmark::State& state)
{
    // One engine per thread: the raw draw takes no lock.
    std::mt19937_64 engine(5489 + state.thread_index());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine() >> 1);
}
BENCHMARK(RawEngineDraw)->Threads(1)->Threads(4)->UseRealTime();
