#include "cutsequence/editor/SequenceLoopPicker.h"

#include "partlayout/model/BoxDistanceBound.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>

namespace Quorvant {

SequenceLoopPicker::SequenceLoopPicker(CutSequenceListPtr cutSeqs) : m_pCutSequences(std::move(cutSeqs))
{
    m_pCandidates = m_pCutSequences ? m_pCutSequences->GetAllLoopInstances() : boost::make_shared<LoopInstanceList>();
    m_rects.resize(m_pCandidates->size());
    m_hasRect.resize(m_pCandidates->size(), false);
    for (size_t i = 0; i < m_pCandidates->size(); ++i)
        if (LoopInstance const* loop = m_pCandidates->at(i).get(); loop && loop->GetCacheData()) {
            m_rects[i] = loop->GetCacheData()->GetOuterRect();
            m_hasRect[i] = true;
        }
}

LoopInstancePtr SequenceLoopPicker::ClosestLoop(const Point2D& pt) const
{
    // The loop of the nearest rectangle first, so that the pass after it measures only the
    // loops whose rectangles are at least as near as the nearest loop so far.
    size_t const count = m_pCandidates->size();
    m_bounds.resize(count);
    size_t first = count;
    for (size_t i = 0; i < count; ++i) {
        m_bounds[i] = m_hasRect[i] ? BoxDistanceBound(m_rects[i], pt) : 0.0;
        if (m_pCandidates->at(i) && (first == count || m_bounds[i] < m_bounds[first]))
            first = i;
    }
    if (first == count)
        return LoopInstancePtr();
    size_t best = first;
    double bestDistance = m_pCandidates->at(first)->DistanceTo(pt);
    for (size_t i = 0; i < count; ++i) {
        if (i == first || !m_pCandidates->at(i) || m_bounds[i] > bestDistance)
            continue;
        double const d = m_pCandidates->at(i)->DistanceTo(pt);
        if (d < bestDistance || (d == bestDistance && i < best)) {
            bestDistance = d;
            best = i;
        }
    }
    return m_pCandidates->at(best);
}

ICutPartSequencePtr SequenceLoopPicker::SequenceOf(const LoopInstance* loopInst)
{
    if (!loopInst || !m_pCutSequences || loopInst->GetPartInstanceID() == -1)
        return ICutPartSequencePtr();
    RebuildIfChanged();
    auto const it = m_byLoop.find({loopInst->GetPartInstanceID(), loopInst->GetLoopID()});
    if (it != m_byLoop.end() && it->second->LoopHasBeenCut(loopInst))
        return it->second;
    // A sequence changed inside since the map was made: the list's own answer.
    return m_pCutSequences->GetCutSequenceByLoopInstance(loopInst);
}

void SequenceLoopPicker::RebuildIfChanged()
{
    // The list's own stamp and its sequences by identity (a sequence replaced, inserted,
    // removed or moved); changes inside a sequence are caught at the lookup.
    std::int64_t const stamp = m_pCutSequences->QvData::GetLatestModifyTimeStamp();
    bool same = stamp == m_stamp && m_pCutSequences->size() == m_members.size();
    for (size_t i = 0; same && i < m_members.size(); ++i)
        same = (*m_pCutSequences)[i].get() == m_members[i];
    if (same)
        return;
    m_stamp = stamp;
    m_members.clear();
    m_byLoop.clear();
    for (ICutSequencePtr const& sequence : *m_pCutSequences) {
        m_members.push_back(sequence.get());
        auto part = boost::dynamic_pointer_cast<ICutPartSequence>(sequence);
        LoopInstanceListPtr const loops = part ? part->GetLoopInstList() : LoopInstanceListPtr();
        if (!loops)
            continue;
        for (LoopInstancePtr const& loop : *loops)
            if (loop && loop->GetPartInstanceID() != -1)
                m_byLoop.emplace(std::make_pair(loop->GetPartInstanceID(), loop->GetLoopID()), part);
    }
}

} // namespace Quorvant
