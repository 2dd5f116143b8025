#pragma once
// One loop instance cut by itself, with its lead-in and, unless switched off, its lead-out.
// Copies keep the id and share the trace list and the loop instance; Clone gives new ids to
// the sequence and to a clone of the loop instance, which still names the same part instance
// and loop. Without a loop instance every answer is neutral: the point (0, 0), empty lists,
// nothing cut.
#include "cutsequence/CutPartSequenceBase.h"

namespace Quorvant {

class LoopSequence : public CutPartSequenceBase {
public:
    LoopSequence() = default;
    explicit LoopSequence(LoopInstancePtr loopInst);
    LoopSequence(const LoopSequence& other) = default;
    LoopSequence& operator=(const LoopSequence& other) = default;
    ~LoopSequence() override = default;

    IDataPtr Clone() const override;

    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_LOOP_SEQUENCE; }
    // The pierce point of the loop instance.
    Point2D GetFirstCutPt() const override;
    // The end-cut point with the lead-out off, else the end of the lead-out.
    Point2D GetLastCutPt() const override;

    // 1 when l stands for the same loop of the same part instance as this sequence's loop.
    int LoopHasBeenCut(const LoopInstance* l) const override;
    // A new one-element list on each call.
    LoopInstanceListPtr GetLoopInstList() const override;
    LoopInstancePtr GetLoopHasLead() const override { return m_loopInst; }
    // A new list of the loop instance's part instance on each call.
    PartInstanceListPtr GetPartInsts() const override;

    LoopInstancePtr GetLoopInst() const { return m_loopInst; }
    void SetLoopInst(LoopInstancePtr loopInst) { m_loopInst = std::move(loopInst); }
    void LeadOutOff(int off) { m_leadOutOff = off; }
    int LeadOutOff() const { return m_leadOutOff; }

protected:
    // The deep copy of this sequence's fields into a new sequence: the trace points copied,
    // the state, a clone of the loop instance, the lead-out flag.
    void CloneInto(LoopSequence& copy) const;

private:
    LoopInstancePtr m_loopInst;
    int m_leadOutOff = 0;
};

using LoopSequencePtr = boost::shared_ptr<LoopSequence>;

} // namespace Quorvant
