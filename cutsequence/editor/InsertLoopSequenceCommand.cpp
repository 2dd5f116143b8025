/*
 * Puts a ready-made sequence into the cut list in front of a reference and takes the same object
 * out again on undo.
 */
#include "cutsequence/editor/InsertLoopSequenceCommand.h"

namespace Quorvant {

InsertLoopSequenceCommand::InsertLoopSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                     ConfigDataPtr configData, ICutSequencePtr referenceSeq,
                                                     ICutSequencePtr newSeq)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pRefSeq(std::move(referenceSeq)), m_pNewSeq(std::move(newSeq))
{
}

InsertLoopSequenceCommand::~InsertLoopSequenceCommand() = default;

void InsertLoopSequenceCommand::Do()
{
    // The index is looked up on every run, not stored. With the reference at 3, the new sequence
    // takes 3 and the reference moves to 4.
    InsertSeq(m_pCutSeqs->GetCutSequenceIndex(m_pRefSeq), m_pNewSeq);
    ListChanged();
}

void InsertLoopSequenceCommand::UnDo()
{
    DeleteSeq(m_pNewSeq);
    ListChanged();
}

} // namespace Quorvant
