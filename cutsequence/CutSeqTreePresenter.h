#pragma once
// The sequence pane's tree, without its window: the fill from a sequence list (the root
// "Sequence List", expanded; under it one collapsed node per kind that has sequences, in the
// order of SeqUnitKinds, each with "Instance n" nodes numbered from 1 within the kind) and the
// sequences of the selection (each selected node in selection order: a sequence node its
// sequence, the root or a kind node every sequence below it in tree order; each sequence
// once, and none that the list no longer holds).
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/ICutSeqTreeView.h"

namespace Quorvant {

class CutSeqTreePresenter {
public:
    explicit CutSeqTreePresenter(ICutSeqTreeView& view) : m_view(view) {}

    void InitSeqUnitTree(CutSequenceListPtr list);
    CutSequenceListPtr GetSelectedSeqUnits() const;
    const CutSequenceListPtr& GetSeqUnits() const { return m_list; }

private:
    void CollectBelow(ICutSeqTreeView::Node node, std::vector<int64_t>& ids) const;

    ICutSeqTreeView& m_view;
    CutSequenceListPtr m_list;
};

} // namespace Quorvant
