#include "cutsequence/editor/PartLoopSeqSource.h"

#include "cutsequence/LoopSequenceManager.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/PartInstance.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PartLoopSeqSource::PartLoopSeqSource(PartInstanceListPtr partInsts, const PartInstanceRectMap* rects)
    : m_pPartInsts(std::move(partInsts)), m_pRects(rects)
{
}

CutSequenceListPtr PartLoopSeqSource::Generate(const CutSequenceList& list, const PartInstancePtr& part,
                                               const LoopInstanceListPtr& loops, const ConfigData& config) const
{
    Point2D start(0, 0);
    if (!list.empty())
        start = list.back()->GetLastCutPt();
    else if (config.GetMatSize() && config.GetSeqConfigItem())
        start = config.GetMatSize()->GetOuterRect().GetCornerPt(config.GetSeqConfigItem()->GetStartCorner());
    LoopInstanceListPtr const sequenced = list.GetSequencedLoopInstances();
    LoopInstancePtr const lastLoop = sequenced && !sequenced->empty() ? sequenced->back() : LoopInstancePtr();
    Rect2D const rect = part->GetAllLoopInstanceRect().first;

    PartTopItemMap items;
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(m_pPartInsts, *m_pRects, items);
    auto const found = items.find(part->GetID());
    PartInstTopItem const* const item = found == items.end() ? nullptr : found->second.get();
    PartInstTopItemListPtr const layer = PartPmtManager::GetPartTopLayer(top, part->GetID());
    OuterLoopGeomMap const outerGeoms = PartPmtManager::CalcOutLoopGeom(m_pPartInsts);

    auto const toCut = boost::make_shared<LoopInstanceList>(*loops);
    auto const sequencedNow = sequenced ? boost::make_shared<LoopInstanceList>(*sequenced)
                                        : boost::make_shared<LoopInstanceList>();
    return LoopSequenceManager::GenLoopSeq(start, lastLoop, rect, layer.get(), item, toCut, sequencedNow, outerGeoms,
                                           &config);
}

} // namespace Quorvant
