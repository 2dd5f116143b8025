#pragma once
// For the tests of the sequence pane:
//  - RecordingSeqPaneEditor: the editor as the pane sees it, recording the switches of action
//    and the selections handed over (with the action current at the hand-over);
//  - MakeSequence / ListOf: an empty sequence of a kind, and a list of them in the order given.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/ISeqPaneEditor.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/RemnantLineSequence.h"

#include <boost/make_shared.hpp>

#include <initializer_list>
#include <vector>

namespace Quorvant::Testing {

class RecordingSeqPaneEditor : public ISeqPaneEditor {
public:
    struct Selection {
        int action;
        CutSequenceListPtr seqs;
    };

    int GetCurrentActionType() override { return action; }
    void SetAction(int type) override
    {
        action = type;
        switches.push_back(type);
    }
    void SelectSeqUnits(const CutSequenceListPtr& selection) override { selections.push_back({action, selection}); }

    int action = -1;
    std::vector<int> switches;
    std::vector<Selection> selections;
};

inline ICutSequencePtr MakeSequence(CutSequenceType type)
{
    switch (type) {
    case CUTSEQ_LOOP_SEQUENCE:
        return boost::make_shared<LoopSequence>();
    case CUTSEQ_COM_CUT_SEQUENCE:
        return boost::make_shared<ComCutSequence>();
    case CUTSEQ_GRID_LOOP_SEQUENCE:
        return boost::make_shared<GridLoopSequence>();
    case CUTSEQ_BRIDGE_SEQUENCE:
        return boost::make_shared<BridgeSequence>();
    case CUTSEQ_CHAIN_CUT_SEQUENCE:
        return boost::make_shared<ChainCutSequence>();
    case CUTSEQ_GRID_CUT_SEQUENCE:
        return boost::make_shared<GridCutSequence>();
    case CUTSEQ_FLY_CUT_SEQUENCE:
        return boost::make_shared<FlyCutSequence>();
    case CUTSEQ_REMNANT_LINE_SEQUENCE:
        return boost::make_shared<RemnantLineSequence>();
    }
    return {};
}

inline CutSequenceListPtr ListOf(std::initializer_list<CutSequenceType> types)
{
    auto list = boost::make_shared<CutSequenceList>();
    for (CutSequenceType const type : types)
        list->push_back(MakeSequence(type));
    return list;
}

inline std::vector<int64_t> IdsOf(const CutSequenceListPtr& list)
{
    std::vector<int64_t> ids;
    if (list)
        for (const auto& seq : *list)
            ids.push_back(seq->GetID());
    return ids;
}

} // namespace Quorvant::Testing
