#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"
#include "utility/RandomGen.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Testing {

namespace {

std::shared_ptr<HeadlessMessageSink> QuietSink(std::uint64_t seed)
{
    // Seeded before anything of the sheet draws an id.
    RandomGen::Initialize(seed);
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
