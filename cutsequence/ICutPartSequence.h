#pragma once
// A cut sequence that cuts loops of part instances. Whether it cuts a loop instance is decided
// by the part-instance id and the pattern-loop id, never by object.
#include "cutsequence/ICutSequence.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class ICutPartSequence : public virtual ICutSequence {
public:
    ~ICutPartSequence() override = default;

    virtual int LoopHasBeenCut(const LoopInstance* loopInst) const = 0;
    // The loop instances that the sequence cuts.
    virtual LoopInstanceListPtr GetLoopInstList() const = 0;
    // The loop instance whose own lead-in and lead-out the sequence cuts; empty when none.
    virtual LoopInstancePtr GetLoopHasLead() const = 0;
    // The part instances that the sequence touches.
    virtual PartInstanceListPtr GetPartInsts() const = 0;
};

using ICutPartSequencePtr = boost::shared_ptr<ICutPartSequence>;

} // namespace Quorvant
