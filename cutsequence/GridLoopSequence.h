#pragma once
// One array-pattern loop instance cut by itself, with the avoidance data that its cutter
// hands to the rapid moves between the members of the array. Everything else as LoopSequence;
// copies share the avoidance data, Clone clones it when set.
#include "cutsequence/AvoidData.h"
#include "cutsequence/LoopSequence.h"

namespace Quorvant {

class GridLoopSequence : public LoopSequence {
public:
    GridLoopSequence() = default;
    explicit GridLoopSequence(LoopInstancePtr loopInst) : LoopSequence(std::move(loopInst)) {}
    GridLoopSequence(const GridLoopSequence& other) = default;
    GridLoopSequence& operator=(const GridLoopSequence& other) = default;
    ~GridLoopSequence() override = default;

    IDataPtr Clone() const override;

    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_GRID_LOOP_SEQUENCE; }

    AvoidDataPtr GetAvoidData() const { return m_avoidData; }
    void SetAvoidData(AvoidDataPtr avoidData) { m_avoidData = std::move(avoidData); }

private:
    AvoidDataPtr m_avoidData;
};

using GridLoopSequencePtr = boost::shared_ptr<GridLoopSequence>;

} // namespace Quorvant
