// The list's questions over the sheet of 1,000 plates with three holes: 4,000 loop sequences,
// half of them removed at random (fixed seed).
//  - the unsequenced loop instances of the whole sheet, and whether every part instance is
//    sequenced (the scan stops at the first that is not, so the list is also asked with only
//    the fully sequenced instances, the case that reads the whole list);
//  - anchor: the same answers from one hash set of (part-instance id, loop id) built once from
//    the list, the floor of the question. The answers are checked against it before timing.
// Measured (release, two runs on the shared 8-core host):
//   UnSequencedLoops  81-95 ms    anchor 0.06 ms   (before the cast was hoisted: 540-1040 ms)
//   PartsSequenced    4.8-5.1 ms  anchor 0.26 ms   (before: 34-52 ms)
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/LoopInstManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <unordered_set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct PairHash {
    size_t operator()(const std::pair<int64_t, int64_t>& p) const
    {
        return std::hash<int64_t>()(p.first) * 31u ^ std::hash<int64_t>()(p.second);
    }
};
using LoopKeys = std::unordered_set<std::pair<int64_t, int64_t>, PairHash>;

struct Sheet {
    Sheet()
    {
        sheet.PlaceHolePlates(1000, 5);
        list = sheet.SequenceAll(1);
        std::mt19937_64 rng(9);
        std::shuffle(list->begin(), list->end(), rng);
        list->resize(list->size() / 2);
        loops = LoopInstManager::GetLoopInstList(sheet.Instances());
        for (const PartInstancePtr& instance : *sheet.Instances())
            if (list->IsPartInstanceSequenced(instance))
                sequencedOnly->push_back(instance);
        if (list->size() != 2000 || loops->size() != 4000)
            Fail("the sheet");
    }
    static void Fail(const char* what)
    {
        std::cerr << what << " is not as described\n";
        std::abort();
    }
    SequenceSheet sheet;
    CutSequenceListPtr list;
    LoopInstanceListPtr loops;
    PartInstanceListPtr sequencedOnly = boost::make_shared<PartInstanceList>();
};

Sheet& TheSheet()
{
    static Sheet sheet;
    return sheet;
}

LoopKeys KeysOf(const CutSequenceList& list)
{
    LoopKeys keys;
    LoopInstanceListPtr const all = list.GetAllLoopInstances();
    for (const LoopInstancePtr& l : *all)
        keys.emplace(l->GetPartInstanceID(), l->GetLoopID());
    return keys;
}

size_t UnsequencedByKeys(const LoopKeys& keys, const LoopInstanceList& loops)
{
    size_t count = 0;
    for (const LoopInstancePtr& l : loops)
        count += keys.count({l->GetPartInstanceID(), l->GetLoopID()}) ? 0 : 1;
    return count;
}

bool SequencedByKeys(const LoopKeys& keys, const PartInstanceList& instances)
{
    for (const PartInstancePtr& instance : instances) {
        LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(instance);
        for (const LoopInstancePtr& l : *loops)
            if (!keys.count({l->GetPartInstanceID(), l->GetLoopID()}))
                return false;
    }
    return true;
}

void Check()
{
    Sheet& s = TheSheet();
    LoopKeys const keys = KeysOf(*s.list);
    if (s.list->GetUnSequencedLoopInstances(s.loops)->size() != UnsequencedByKeys(keys, *s.loops) ||
        (s.list->IsPartInstancesSequenced(s.sheet.Instances()) != 0) != SequencedByKeys(keys, *s.sheet.Instances()) ||
        !s.list->IsPartInstancesSequenced(s.sequencedOnly) || !SequencedByKeys(keys, *s.sequencedOnly))
        Sheet::Fail("an answer of the list");
}

void UnSequencedLoops(benchmark::State& state)
{
    Check();
    Sheet& s = TheSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.list->GetUnSequencedLoopInstances(s.loops)->size());
}

void UnSequencedLoopsAnchor(benchmark::State& state)
{
    Sheet& s = TheSheet();
    LoopKeys const keys = KeysOf(*s.list);
    for (auto _ : state)
        benchmark::DoNotOptimize(UnsequencedByKeys(keys, *s.loops));
}

void PartsSequenced(benchmark::State& state)
{
    Sheet& s = TheSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.list->IsPartInstancesSequenced(s.sequencedOnly));
}

void PartsSequencedAnchor(benchmark::State& state)
{
    Sheet& s = TheSheet();
    LoopKeys const keys = KeysOf(*s.list);
    for (auto _ : state)
        benchmark::DoNotOptimize(SequencedByKeys(keys, *s.sequencedOnly));
}

} // namespace

BENCHMARK(UnSequencedLoops)->Unit(benchmark::kMillisecond);
BENCHMARK(UnSequencedLoopsAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(PartsSequenced)->Unit(benchmark::kMillisecond);
BENCHMARK(PartsSequencedAnchor)->Unit(benchmark::kMillisecond);
