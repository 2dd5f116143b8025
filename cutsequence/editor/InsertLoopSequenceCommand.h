#pragma once
// Puts a new sequence in front of a reference sequence ("Insert Sequence", 15752). Do takes
// the reference's index when it runs, so the new sequence takes its place and the reference
// moves one back (appended when the reference has left the list); UnDo takes the new one out.
// Both end with ListChanged.
#include "cutsequence/editor/SequenceCommandBase.h"

namespace Quorvant {

class InsertLoopSequenceCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15752;

    InsertLoopSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                              ICutSequencePtr referenceSeq, ICutSequencePtr newSeq);
    ~InsertLoopSequenceCommand() override;

    void Do() override;
    void UnDo() override;

    ICutSequencePtr GetNewSeq() const { return m_pNewSeq; }

private:
    ICutSequencePtr m_pRefSeq;
    ICutSequencePtr m_pNewSeq;
};

} // namespace Quorvant
