#include "cutsequence/editor/AddResetPtCommand.h"

namespace Quorvant {

AddResetPtCommand::AddResetPtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                     ChainCutSequencePtr chain, const Point2D& pt)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pChainSeq(std::move(chain)), m_pt(pt)
{
}

AddResetPtCommand::~AddResetPtCommand() = default;

void AddResetPtCommand::Do()
{
    if (!m_pChainSeq || !m_pChainSeq->GetResetPtList())
        return;
    m_pChainSeq->GetResetPtList()->push_back(m_pt);
    Changed();
}

void AddResetPtCommand::UnDo()
{
    boost::shared_ptr<Point2DList> const points =
        m_pChainSeq ? m_pChainSeq->GetResetPtList() : boost::shared_ptr<Point2DList>();
    if (!points)
        return;
    for (auto it = points->rbegin(); it != points->rend(); ++it) {
        if (it->IsEqual(m_pt, 1e-4)) {
            points->erase(std::next(it).base());
            Changed();
            return;
        }
    }
}

void AddResetPtCommand::Changed()
{
    m_pChainSeq->SetModified(1);
    m_pCutSeqs->SetModified(1);
}

} // namespace Quorvant
