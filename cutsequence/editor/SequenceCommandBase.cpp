#include "cutsequence/editor/SequenceCommandBase.h"

#include "basedata/DataText.h"
#include "cutsequence/editor/SeqListEdit.h"

namespace Quorvant {

SequenceCommandBase::SequenceCommandBase(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData)
    : CommandBase(std::string(), std::move(editorData)), m_pCutSeqs(std::move(cutSeqs)),
      m_pConfigData(std::move(configData))
{
}

SequenceCommandBase::SequenceCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs,
                                         ConfigDataPtr configData)
    : CommandBase(DataText::TranslateString(nameTextID), std::move(editorData)), m_pCutSeqs(std::move(cutSeqs)),
      m_pConfigData(std::move(configData))
{
}

void SequenceCommandBase::ListChanged()
{
    m_pCutSeqs->SetModified(1);
    m_pCutSeqs->NotifyAllObserver(-1);
}

void SequenceCommandBase::DeleteSeq(const ICutSequencePtr& seq)
{
    SeqListEdit::Delete(m_pCutSeqs, m_pConfigData.get(), seq);
}

void SequenceCommandBase::InsertSeq(int index, const ICutSequencePtr& seq)
{
    SeqListEdit::Insert(m_pCutSeqs, m_pConfigData.get(), index, seq);
}

} // namespace Quorvant
