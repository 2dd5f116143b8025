#pragma once
// Deletes sequences from the list ("Delete Sequence", 15751): Do takes them out in their
// order; UnDo puts each back at the index it had when the command was built. Both end with
// ListChanged. The targets are kept once per sequence and only with sequences of the list.
#include "cutsequence/editor/SequenceCommandBase.h"

#include <vector>

namespace Quorvant {

class DeleteCutSequenceCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15751;

    DeleteCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                             const CutSequenceListPtr& seqsToDelete);
    ~DeleteCutSequenceCommand() override;

    void Do() override;
    void UnDo() override;

    CutSequenceListPtr GetDeletedSeqs() const { return m_pDelSeqs; }

private:
    CutSequenceListPtr m_pDelSeqs;
    std::vector<int> m_indices;
};

} // namespace Quorvant
