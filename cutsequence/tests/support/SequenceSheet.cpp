#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"
#include "utility/RandomGen.h"

#include <boost/make_shared.hpp>

#include <atomic>

namespace Quorvant::Testing {

namespace {

// The seed of the process's n-th sequence sheet (from 0): the first takes its seed as it is, every
// later one the seed mixed with n, so that no sheet draws again the ids of a sheet before it (or of
// what was made after that one in the same process) however the seeds repeat.
std::uint64_t SheetSeed(std::uint64_t seed, std::uint64_t n)
{
    if (n == 0)
        return seed;
    std::uint64_t z = seed ^ (n * 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::shared_ptr<HeadlessMessageSink> QuietSink(std::uint64_t seed)
{
    // Seeded before anything of the sheet draws an id.
    static std::atomic<std::uint64_t> sheetsMade{0};
    RandomGen::Initialize(SheetSeed(seed, sheetsMade++));
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    return sink;
}

} // namespace

SequenceSheet::SequenceSheet(std::uint64_t seed) : m_sink(QuietSink(seed)), m_scopedSink(m_sink) {}

SequenceSheet::~SequenceSheet() = default;

PartInstanceListPtr SequenceSheet::Instances()
{
    if (!m_instances)
        m_instances = m_layout.Instances(1);
    return m_instances;
}

void SequenceSheet::RebuildInstances()
{
    m_instances.reset();
}

LoopInstanceListPtr SequenceSheet::LoopsOf(const PartInstancePtr& instance)
{
    return LoopInstManager::GetLoopInstList(instance);
}

LoopInstancePtr SequenceSheet::LoopOf(const PartInstancePtr& instance, size_t loopIndex)
{
    return LoopsOf(instance)->at(loopIndex);
}

LoopSequencePtr SequenceSheet::SequenceOf(const LoopInstancePtr& loopInst, int64_t id)
{
    IPatternLoopPtr const loop = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    LoopSequencePtr const sequence = loop && loop->GetLoopType() == LOOP_ARRAY
                                         ? boost::make_shared<GridLoopSequence>(loopInst)
                                         : boost::make_shared<LoopSequence>(loopInst);
    if (id != -1)
        sequence->SetID(id);
    return sequence;
}

RemnantLineSequencePtr SequenceSheet::RemnantSequence(std::vector<Point2D> const& points, int64_t id)
{
    auto sequence = boost::make_shared<RemnantLineSequence>();
    for (size_t i = 0; i + 1 < points.size(); ++i)
        sequence->GetCutLines()->push_back(boost::make_shared<Line2D>(points[i], points[i + 1]));
    if (id != -1)
        sequence->SetID(id);
    return sequence;
}

CutSequenceListPtr SequenceSheet::SequenceAll(int64_t firstID)
{
    auto list = boost::make_shared<CutSequenceList>();
    int64_t id = firstID;
    PartInstanceListPtr const instances = Instances();
    for (const PartInstancePtr& instance : *instances) {
        LoopInstanceListPtr const loops = LoopsOf(instance);
        for (const LoopInstancePtr& loopInst : *loops)
            list->push_back(SequenceOf(loopInst, id++));
    }
    return list;
}

void SequenceSheet::PlaceHolePlates(int count, std::uint64_t seed)
{
    HoleGrid holes;
    holes.width = 6;
    holes.columns = 3;
    holes.spacing = 12;
    m_layout.PlaceNested(SheetFixture::HolePlatePart(40, 30, holes), count, 2.0, seed);
    RebuildInstances();
}

} // namespace Quorvant::Testing
