#pragma once
// Replaces the sequences that cut chosen holes of a part instance by one fly cut over them
// ("Apply", 15726), put where the first replaced sequence stood; with apply-to-others also in
// every other instance of the part, over its holes of the same loops (an instance none of
// whose such holes is sequenced keeps its sequences). The fly cut takes the vertical flag and
// the turning radius of the sequencing rule and starts at the corner of the holes nearest the
// first cut point of the first sequence it replaces.
//
// Replacing a sequence that also cuts loops outside its holes would leave those loops without
// a sequence: LoopLeftOut finds such a loop before anything is done, and the action refuses.
#include "cutsequence/editor/HoleSeqReplaceCommandBase.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class ReplaceAsFlyCutSequenceCommand : public HoleSeqReplaceCommandBase {
public:
    static constexpr int NameText = 15726;

    ReplaceAsFlyCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                   PartInstanceListPtr partInsts, LoopInstanceListPtr holes, bool applyToOthers);
    ~ReplaceAsFlyCutSequenceCommand() override;

    // The first loop that a sequence to be replaced cuts besides its own set of holes; empty
    // when there is none.
    LoopInstancePtr LoopLeftOut() const;

private:
    void MakeReplacements() override;
    // The chosen holes first, then (with apply-to-others) per other instance of their part,
    // in list order, its holes of the same loops.
    std::vector<LoopInstanceListPtr> HoleSets() const;

    PartInstanceListPtr m_pPartInsts;
    LoopInstanceListPtr m_pHoles;
    bool m_bApplyToOthers;
};

} // namespace Quorvant
