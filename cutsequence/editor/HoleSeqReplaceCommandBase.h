#pragma once
// The base of the commands that replace the sequences of a part instance's holes by new ones:
// each replacement records the new sequences and the replaced ones by their former index.
//
// The first Do makes the replacements (the derived MakeReplacements, through Replace: the
// replaced sequences out, the new ones in from the smallest of their indices onward); a later
// Do replays the records in order; UnDo takes them back from the last: the new sequences out,
// the replaced ones back at their indices. Do and UnDo end with ListChanged.
#include "cutsequence/editor/SequenceCommandBase.h"
#include "partlayout/model/LoopInstanceList.h"

#include <map>
#include <vector>

namespace Quorvant {

class HoleSeqReplaceCommandBase : public SequenceCommandBase {
public:
    using SeqsByIndex = std::map<int, ICutSequencePtr>;
    using Seqs = std::vector<ICutSequencePtr>;
    // The refusal when a sequence to be replaced also cuts loops outside its holes.
    static constexpr int LoopsLeftOutText = 15928;

    void Do() final;
    void UnDo() final;

    // The first loop instance that a sequence of the map cuts besides the holes; empty when
    // every loop it cuts is one of them.
    static LoopInstancePtr LoopOutside(const SeqsByIndex& seqs, const LoopInstanceList& holes);

protected:
    using SequenceCommandBase::SequenceCommandBase;

    virtual void MakeReplacements() = 0;
    // Recorded and carried out; nothing when there is nothing to replace.
    void Replace(const Seqs& newSeqs, const SeqsByIndex& replaced);

private:
    struct Replacement {
        Seqs newSeqs;
        SeqsByIndex replaced;
    };
    void Apply(const Replacement& replacement);

    std::vector<Replacement> m_replacements;
    bool m_made = false;
};

} // namespace Quorvant
