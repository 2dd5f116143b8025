#pragma once
// Copies the sequences of a part instance's holes to every other instance of the part
// ("Replace Hole Sequence", 15713): per other instance whose holes have sequences, those
// sequences are replaced by copies of the source block, in its order, from where the first of
// them stood. Loop and grid-loop sequences are copied onto the hole of the same loop, fly cuts
// onto the holes of the same loops (keeping their start corner).
//
// The action asks RefusalText before anything is done. Besides the checks of the block, it
// refuses a source sequence of a kind that cannot be copied, and a sequence to be replaced
// that also cuts loops outside its instance's holes: either would leave loops without a
// sequence.
#include "cutsequence/editor/HoleSeqReplaceCommandBase.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class ReplaceHoleCutSequenceCommand : public HoleSeqReplaceCommandBase {
public:
    static constexpr int NameText = 15713;

    ReplaceHoleCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                  PartInstanceListPtr partInsts, PartInstancePtr source, PartInstanceListPtr others);
    ~ReplaceHoleCutSequenceCommand() override;

    // The texts of the refusals of our own.
    static constexpr int NoInnerLoopText = 15927;
    static constexpr int UncopyableText = 15929;

    // Why the holes' sequences of the instance cannot be copied to the others: the text of the
    // first refusal (no inner loop, none sequenced, the sequences not one after the other, no
    // other instance, a kind that does not copy, a sequence to be replaced that cuts loops
    // outside its instance's holes); 0 when the copy may go ahead.
    static int RefusalText(const CutSequenceList& cutSeqs, const PartInstancePtr& source, const PartInstanceList& others);

    // Whether a kind copies: loop, grid-loop and fly-cut sequences.
    static bool IsCopyable(const ICutSequencePtr& seq);

private:
    void MakeReplacements() override;
    // The copy of the source sequence onto the holes; empty for a kind that does not copy.
    static ICutSequencePtr CopyOnto(const ICutSequencePtr& seq, LoopInstanceList& holes);

    PartInstanceListPtr m_pPartInsts;
    PartInstancePtr m_pSource;
    PartInstanceListPtr m_pOthers;
};

} // namespace Quorvant
