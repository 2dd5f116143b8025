#pragma once
// The base of the sequence editor's undoable commands: the sheet's sequence list and the rules
// in force (ConfigData), besides the name, editor data and id of every command.
//
// A command that changes which sequences the list holds, or their order, ends Do and UnDo with
// ListChanged, so the list is saved and the views that follow it (the sequence pane) refill.
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"
#include "uilib/CommandBase.h"

#include <vector>

namespace Quorvant {

class SequenceCommandBase : public CommandBase {
public:
    SequenceCommandBase(const SequenceCommandBase&) = default;
    SequenceCommandBase& operator=(const SequenceCommandBase&) = default;
    ~SequenceCommandBase() override = default;

    CutSequenceListPtr GetCutSequences() const { return m_pCutSeqs; }
    ConfigDataPtr GetConfigData() const { return m_pConfigData; }

protected:
    // The derived constructor sets the name (m_strCommandName).
    SequenceCommandBase(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData);
    // The name is the translation of the string id.
    SequenceCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData);

    // The list marked modified (flag and stamp), then its observers told with -1.
    void ListChanged();

    // Through SeqListEdit with the rules of this command.
    void DeleteSeq(const ICutSequencePtr& seq);
    void InsertSeq(int index, const ICutSequencePtr& seq);
    void DeleteSeqs(const CutSequenceList& seqs);
    // The index of each sequence in the list now (-1 for one it does not hold).
    std::vector<int> IndicesOf(const CutSequenceList& seqs) const;
    // Each sequence back at its index, in ascending order of the indices, so that together
    // they land where they stood when the indices were taken.
    void InsertSeqsAt(const CutSequenceList& seqs, const std::vector<int>& indices);

    CutSequenceListPtr m_pCutSeqs;
    ConfigDataPtr m_pConfigData;
};

} // namespace Quorvant
