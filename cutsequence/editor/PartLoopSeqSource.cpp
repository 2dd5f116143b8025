/*
 * Gathers the inputs of LoopSequenceManager::GenLoopSeq for one part and returns its result.
 * Generate first calls TakeLayout, which refreshes the topology and outer geometry shared between
 * calls, and then derives the start point, last loop and rectangle from the list and part it is
 * given.
 */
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

void PartLoopSeqSource::TakeLayout()
{
    // The first call finds m_stamp empty and so computes. m_items is emptied before it is handed
    // over to be filled, and the stamp is stored last, so that it stands only for results that
    // were completed.
    int64_t const stamp = m_pPartInsts->GetLatestModifyTimeStamp();
    if (m_stamp && *m_stamp == stamp)
        return;
    m_items.clear();
    m_pTop = PartPmtManager::CalcPartTopStruct(m_pPartInsts, *m_pRects, m_items);
    m_outerGeoms = PartPmtManager::CalcOutLoopGeom(m_pPartInsts);
    m_stamp = stamp;
}

CutSequenceListPtr PartLoopSeqSource::Generate(const CutSequenceList& list, const PartInstancePtr& part,
                                               const LoopInstanceListPtr& loops, const ConfigData& config)
{
    TakeLayout();
    // (0, 0) remains the start when the list is empty and the configuration lacks a material size
    // or a sequence item.
    Point2D start(0, 0);
    if (!list.empty())
        start = list.back()->GetLastCutPt();
    else if (config.GetMatSize() && config.GetSeqConfigItem())
        start = config.GetMatSize()->GetOuterRect().GetCornerPt(config.GetSeqConfigItem()->GetStartCorner());
    LoopInstanceListPtr const sequenced = list.GetSequencedLoopInstances();
    LoopInstancePtr const lastLoop = sequenced && !sequenced->empty() ? sequenced->back() : LoopInstancePtr();
    Rect2D const rect = part->GetAllLoopInstanceRect().first;

    // A part without an entry in the map is passed on as a null item rather than treated as an
    // error.
    auto const found = m_items.find(part->GetID());
    PartInstTopItem const* const item = found == m_items.end() ? nullptr : found->second.get();
    PartInstTopItemListPtr const layer = PartPmtManager::GetPartTopLayer(m_pTop, part->GetID());

    // The generator receives copies, so changes it makes to these two lists do not reach the
    // caller's loops or the list obtained above. A missing sequenced list becomes an empty one.
    auto const toCut = boost::make_shared<LoopInstanceList>(*loops);
    auto const sequencedNow = sequenced ? boost::make_shared<LoopInstanceList>(*sequenced)
                                        : boost::make_shared<LoopInstanceList>();
    return LoopSequenceManager::GenLoopSeq(start, lastLoop, rect, layer.get(), item, toCut, sequencedNow, m_outerGeoms,
                                           &config);
}

} // namespace Quorvant
