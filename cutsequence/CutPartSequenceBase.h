#pragma once
// The base of every kind that cuts loops of parts.
#include "cutsequence/CutSequenceBase.h"
#include "cutsequence/ICutPartSequence.h"

namespace Quorvant {

class CutPartSequenceBase : public CutSequenceBase, public virtual ICutPartSequence {
public:
    CutPartSequenceBase(const CutPartSequenceBase& other) = default;
    CutPartSequenceBase& operator=(const CutPartSequenceBase& other) = default;
    ~CutPartSequenceBase() override = default;

    int IsCutPart() const override { return 1; }

protected:
    CutPartSequenceBase() = default;
};

using CutPartSequenceBasePtr = boost::shared_ptr<CutPartSequenceBase>;

} // namespace Quorvant
