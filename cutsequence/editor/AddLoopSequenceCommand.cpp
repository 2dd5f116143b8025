/*
 * Holds the finished sequences of one click and moves these same objects into the sheet's list and
 * out of it.
 */
#include "cutsequence/editor/AddLoopSequenceCommand.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// A null list is replaced by an empty one, so Do and UnDo can walk it without a test.
AddLoopSequenceCommand::AddLoopSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                               ConfigDataPtr configData, CutSequenceListPtr seqsToAdd)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pNewSeqs(seqsToAdd ? std::move(seqsToAdd) : boost::make_shared<CutSequenceList>())
{
}

AddLoopSequenceCommand::~AddLoopSequenceCommand() = default;

void AddLoopSequenceCommand::Do()
{
    for (ICutSequencePtr const& seq : *m_pNewSeqs)
        InsertSeq(-1, seq);
    ListChanged();
}

void AddLoopSequenceCommand::UnDo()
{
    DeleteSeqs(*m_pNewSeqs);
    ListChanged();
}

} // namespace Quorvant
