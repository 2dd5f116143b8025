/*
 * Holds one loop instance as a step of the cutting order and answers where its cut begins and ends
 * and which loop and part it covers. The loop instance does the geometric work, and the lead-out
 * flag decides which end point is reported.
 */
#include "cutsequence/LoopSequence.h"

#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

LoopSequence::LoopSequence(LoopInstancePtr loopInst) : m_loopInst(std::move(loopInst)) {}

IDataPtr LoopSequence::Clone() const
{
    auto copy = boost::make_shared<LoopSequence>();
    CloneInto(*copy);
    return copy;
}

void LoopSequence::CloneInto(LoopSequence& copy) const
{
    copy.CopyTracePtsFrom(*this);
    copy.SetTracePtState(GetTracePtState());
    // The copy gets a loop instance of its own, so moving it to another part instance leaves this
    // sequence's loop alone. A missing loop stays missing.
    copy.m_loopInst = m_loopInst ? boost::dynamic_pointer_cast<LoopInstance>(m_loopInst->Clone()) : LoopInstancePtr();
    copy.m_leadOutOff = m_leadOutOff;
}

Point2D LoopSequence::GetFirstCutPt() const
{
    return m_loopInst ? LoopInstManager::GetPiercePt(m_loopInst.get()) : Point2D();
}

Point2D LoopSequence::GetLastCutPt() const
{
    if (!m_loopInst)
        return Point2D();
    return m_leadOutOff ? m_loopInst->GetEndCutPt(1) : LoopInstManager::GetUnPiercePt(m_loopInst.get(), 1);
}

int LoopSequence::LoopHasBeenCut(const LoopInstance* l) const
{
    // Without a part instance on either side nothing matches (the id reads -1).
    if (!l || !m_loopInst || l->GetPartInstanceID() == -1)
        return 0;
    // Ids are compared, not pointers, so a clone of the loop instance still counts as the same
    // loop.
    return l->GetPartInstanceID() == m_loopInst->GetPartInstanceID() && l->GetLoopID() == m_loopInst->GetLoopID() ? 1 : 0;
}

LoopInstanceListPtr LoopSequence::GetLoopInstList() const
{
    auto list = boost::make_shared<LoopInstanceList>();
    if (m_loopInst)
        list->push_back(m_loopInst);
    return list;
}

PartInstanceListPtr LoopSequence::GetPartInsts() const
{
    auto list = boost::make_shared<PartInstanceList>();
    if (m_loopInst && m_loopInst->GetPartInstance())
        list->push_back(m_loopInst->GetPartInstance());
    return list;
}

} // namespace Quorvant
