#pragma once
// Appends the loop sequences of one click of the add-loop action ("Add Loop Sequence", 15711):
// Do inserts each at the end of the list, in cutting order; UnDo takes each out again. Both
// end with ListChanged. The sequences are the command's own objects, so a redo puts back the
// same ids.
#include "cutsequence/editor/SequenceCommandBase.h"

namespace Quorvant {

class AddLoopSequenceCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15711;

    AddLoopSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                           CutSequenceListPtr seqsToAdd);
    ~AddLoopSequenceCommand() override;

    void Do() override;
    void UnDo() override;

    CutSequenceListPtr GetNewSeqs() const { return m_pNewSeqs; }

private:
    CutSequenceListPtr m_pNewSeqs;
};

} // namespace Quorvant
